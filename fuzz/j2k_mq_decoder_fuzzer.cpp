// The MQ decoder and the raw bit reader on any bytes, flush against a guard
// page.  Input: one byte that picks the context sequence, then the segment.
// Decisions run far past the data (on the 1-extended code string); the
// registers must keep their invariants and the readers must stay inside.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "jpeg2000/coder/mq_decoder.h"

using zyr::fuzz::require;

namespace {
constexpr int kDecisions = 4096;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint32_t pick = data[0];
  const uint8_t* seg = data + 1;
  const int32_t len = static_cast<int32_t>(size - 1);

  zyr::j2k::MqDecoder mq{};
  zyr::j2k::Contexts ctx = zyr::j2k::kInitialContexts;
  mq.start(seg, len);
  uint32_t x = pick | 1;
  for (int i = 0; i < kDecisions; ++i) {
    x = x * 1103515245u + 12345u;
    mq.decode(ctx, static_cast<int>((x >> 16) % zyr::j2k::kContexts));
    require(mq.A >= 0x8000 && mq.A <= 0xFFFF);
    require(mq.CT >= 0 && mq.CT <= 8);
    require(mq.position >= 0 && mq.position <= len);
  }
  const int corrupt = mq.checkTermination();
  require(corrupt == 0 || corrupt == 1);
  require(mq.position <= len);

  zyr::j2k::RawReader raw{};
  raw.start(seg, len);
  for (int i = 0; i < kDecisions; ++i) require(raw.read() <= 1);
  require(raw.checkTermination() <= 1);
  return 0;
}
