// The JPEG XR fast bit writer against the plain one on random field
// sequences from every start state and alignment: the same bytes, pointer,
// buffer and count.
#include <gtest/gtest.h>

#include <vector>

#include "jpegxr/bit_writer.h"
#include "jpegxr/coder_fixtures.h"
#include "registry.h"

namespace zyr::test::jxr {
namespace {

using jpegxr::FastWriter;
using jpegxr::PlainWriter;
using jpegxr::StreamState;
using kernels::enter;

void checkBitWriterFastAndPlainGiveTheSameStream() {
  Rng rng(7);
  for (int trial = 0; trial < 2000; ++trial) {
    const uint32_t n0 = static_cast<uint32_t>(rng.uniform(0, 32));
    const uint32_t buf0 = static_cast<uint32_t>(rng.uniform(0, UINT32_MAX)) & pendingMask(n0);
    const int offset = static_cast<int>(rng.uniform(0, 3));  // any alignment
    std::vector<uint8_t> a(600, 0), b(600, 0);
    PlainWriter plain({a.data() + offset, buf0, n0});
    FastWriter fast({b.data() + offset, buf0, n0});
    Bits want = n0 ? writtenBits(nullptr, nullptr, buf0, n0) : Bits();
    const int fields = static_cast<int>(rng.uniform(0, 120));
    for (int f = 0; f < fields; ++f) {
      const uint32_t n = static_cast<uint32_t>(rng.uniform(0, 32));
      // Values with junk above their n bits: both writers mask.
      const uint32_t v = static_cast<uint32_t>(rng.uniform(0, UINT32_MAX));
      plain.put(v, n);
      fast.put(v, n);
      append(want, jpegxr::lowBits(v, n), n);
    }
    const StreamState p = plain.finish(), q = fast.finish();
    ASSERT_EQ(p.p - a.data(), q.p - b.data());
    ASSERT_EQ(p.buf, q.buf);
    ASSERT_EQ(p.n, q.n);
    ASSERT_EQ(a, b);
    ASSERT_LE(p.n, 16u);
    ASSERT_EQ(writtenBits(a.data() + offset, p.p, p.buf, p.n), want);
  }
}

const bool kEntered = enter({"BitWriter", "FastAndPlainGiveTheSameStream", checkBitWriterFastAndPlainGiveTheSameStream, {}});

}  // namespace
}  // namespace zyr::test::jxr
