// Checks of plane-pointer arrays passed as C arrays (T* const p[N]), which
// arrive as pointers: every entry in order.  A null array fails too (and is
// never read), so the check can sit in an eager check list after the
// array's own null test.
#pragma once

#include "zyrjp/types.h"

namespace zyr::check {

template <class T>
constexpr zyrStatusCode planeEntries(T* const* p, int count) {
  if (!p) return zyrStatusNullPointer;
  for (int i = 0; i < count; ++i)
    if (!p[i]) return zyrStatusNullPointer;
  return zyrStatusOk;
}

}  // namespace zyr::check
