// Argument checks.  An implementation lists its checks in its contract's order;
// inOrder returns the first failure, or zyrStatusOk:
//
//   if (const auto failure = check::inOrder(check::pointer(pSrc), check::step(srcStep),
//                                           check::size(roiSize)))
//     return failure;
#pragma once

#include <initializer_list>

#include "zyrjp/types.h"

namespace zyr::check {

constexpr zyrStatusCode inOrder(std::initializer_list<zyrStatusCode> results) {
  for (const zyrStatusCode r : results)
    if (r != zyrStatusOk) return r;
  return zyrStatusOk;
}
template <class... Results>
constexpr zyrStatusCode inOrder(Results... results) {
  return inOrder({static_cast<zyrStatusCode>(results)...});
}

constexpr zyrStatusCode pointer(const void* p) { return p ? zyrStatusOk : zyrStatusNullPointer; }

template <class... Pointers>
constexpr zyrStatusCode pointers(const Pointers*... ps) {
  return inOrder(pointer(ps)...);
}

// Every entry of a plane-pointer array, after the array itself.
template <class T, int N>
constexpr zyrStatusCode planes(T* const (&p)[N]) {
  for (int i = 0; i < N; ++i)
    if (!p[i]) return zyrStatusNullPointer;
  return zyrStatusOk;
}

constexpr zyrStatusCode step(int s) { return s >= 1 ? zyrStatusOk : zyrStatusBadStep; }

constexpr zyrStatusCode size(RegionSize r) {
  return r.width >= 1 && r.height >= 1 ? zyrStatusOk : zyrStatusBadSize;
}

constexpr zyrStatusCode length(int n) { return n >= 1 ? zyrStatusOk : zyrStatusBadSize; }

}  // namespace zyr::check
