#include "frame/entry_point.h"

#include "frame/dispatch.h"
#include "zyrcore.h"

// Zero until the entry point runs at load; written once, then only read.
extern "C" {
int32_t zyr_variantIndex = 0;
}

int zyr::frame::entryPoint(void*, uint32_t reason, void*) {
  if (reason == kProcessAttach) zyr_variantIndex = variantFor(zyrGetEnabledCpuFeatures());
  return 1;
}
