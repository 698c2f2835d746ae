// Reversed division val / x of 16-bit elements: worked values, the exact and
// estimated rules, head and tail layout, the parallel split, checks.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/array.h"
#include "common/reversed_division.h"
#include "support/guarded_buffer.h"
#include "support/random.h"
#include "support/threads.h"

namespace {

using zyr::test::Flush;
using zyr::test::GuardedBuffer;
using zyr::test::kJunk;

// Twice v / x is an odd integer: the quotient lies halfway between two.
bool halfway(uint32_t v, uint32_t x) { return x && (2 * v) % x == 0 && (2 * v / x) % 2 == 1; }

uint16_t nearest(uint32_t v, uint32_t x) {
  const uint32_t q = v / x, rest = v % x;
  return static_cast<uint16_t>(2 * rest > x || (2 * rest == x && (q & 1)) ? q + 1 : q);
}

// Divides `divisors` into a guarded destination `offset` bytes past a 16-byte
// boundary; returns the quotients and the status.
struct Quotients {
  std::vector<uint16_t> out;
  zyrStatusCode status;
};
Quotients divide(const std::vector<uint16_t>& divisors, uint16_t v, int offset = 0, bool inPlace = false) {
  const int len = static_cast<int>(divisors.size());
  const std::size_t bytes = 2 * divisors.size();
  GuardedBuffer src(bytes + 16, Flush::kStart), dst(bytes + offset, Flush::kStart);
  uint16_t* d = reinterpret_cast<uint16_t*>(dst.data() + offset);
  const uint16_t* s = reinterpret_cast<const uint16_t*>(src.data() + offset % 2 * 7);  // odd or even source
  std::memcpy(const_cast<uint16_t*>(s), divisors.data(), bytes);
  Quotients r;
  if (inPlace) {
    std::memcpy(d, divisors.data(), bytes);
    r.status = zyr::zyrsDivCRev_16u_I(v, d, len);
  } else {
    r.status = zyr::zyrsDivCRev_16u(s, v, d, len);
  }
  r.out.resize(divisors.size());
  std::memcpy(r.out.data(), d, bytes);
  for (int i = 0; i < offset; ++i) EXPECT_EQ(dst.data()[i], kJunk);
  return r;
}

TEST(DivCRev, QuantisationTableDivisorsAreExact) {
  std::vector<uint16_t> x(255);
  for (int i = 0; i < 255; ++i) x[i] = static_cast<uint16_t>(i + 1);
  for (int offset : {0, 2, 6, 1}) {
    const Quotients r = divide(x, 32768, offset);
    EXPECT_EQ(r.status, zyrStatusOk);
    for (int i = 0; i < 255; ++i) EXPECT_EQ(r.out[i], nearest(32768, x[i])) << "x " << x[i];
    EXPECT_EQ(r.out[0], 32768);
  }
  // The library's own call: 64 quantisers in place.
  std::vector<uint16_t> table(64);
  for (int i = 0; i < 64; ++i) table[i] = static_cast<uint16_t>(4 * i + 1);
  const Quotients r = divide(table, 32768, 0, true);
  EXPECT_EQ(r.status, zyrStatusOk);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(r.out[i], nearest(32768, table[i]));
}

TEST(DivCRev, ZeroDivisorGives65535AndWarns) {
  std::vector<uint16_t> x = {3, 0, 5, 7, 9, 11, 13, 15, 0, 2, 4, 0, 1};
  for (int offset : {0, 4, 1}) {
    const Quotients r = divide(x, 1000, offset);
    EXPECT_EQ(r.status, zyrStatusDivisionByZeroWarning);
    for (std::size_t i = 0; i < x.size(); ++i)
      EXPECT_EQ(r.out[i], x[i] ? nearest(1000, x[i]) : 65535) << i;
  }
  EXPECT_EQ(divide({0}, 1).status, zyrStatusDivisionByZeroWarning);
  EXPECT_EQ(divide({0}, 1).out[0], 65535);
}

TEST(DivCRev, ZeroConstantWritesZerosAndWarnsOnlyForAZeroDivisor) {
  const Quotients withZero = divide({5, 0, 7, 0, 1, 2, 3, 4, 5, 6}, 0, 2);
  EXPECT_EQ(withZero.status, zyrStatusDivisionByZeroWarning);
  EXPECT_EQ(withZero.out, std::vector<uint16_t>(10, 0));
  const Quotients without = divide({5, 9, 7, 1}, 0, 1);
  EXPECT_EQ(without.status, zyrStatusOk);
  EXPECT_EQ(without.out, std::vector<uint16_t>(4, 0));
}

// 65535 / 2 lies halfway: the exact rule gives the even 32768, the vector body
// 32767.  Which elements take which rule follows from the destination address.
TEST(DivCRev, HalfwayQuotientFollowsTheRuleOfItsPosition) {
  EXPECT_EQ(zyr::scalar::divCRevExact(65535, 2), 32768);
  EXPECT_EQ(zyr::scalar::divCRevEstimated(65535, 2), 32767);
  struct Case {
    int offset, len;
    int head;  // elements before the body
  };
  for (const Case c : {Case{0, 1, 0}, Case{0, 7, 0}, Case{0, 8, 0}, Case{0, 21, 0}, Case{2, 21, 7},
                       Case{14, 21, 1}, Case{6, 9, 5}, Case{1, 20, 0}, Case{3, 20, 7}, Case{4, 3, 3}}) {
    const Quotients r = divide(std::vector<uint16_t>(c.len, 2), 65535, c.offset);
    const int body = (c.len - c.head) / 8 * 8;
    for (int i = 0; i < c.len; ++i) {
      const bool vector = i >= c.head && i < c.head + body;
      EXPECT_EQ(r.out[i], vector ? 32767 : 32768) << "offset " << c.offset << " len " << c.len << " i " << i;
    }
  }
}

TEST(DivCRev, UnitDivisorGivesTheConstant) {
  for (uint16_t v : {1, 2, 32767, 32768, 40000, 65535}) {
    const Quotients r = divide(std::vector<uint16_t>(19, 1), v, 2);
    EXPECT_EQ(r.out, std::vector<uint16_t>(19, v)) << v;
    EXPECT_EQ(zyr::scalar::divCRevEstimated(v, 1), v);
  }
}

// Every quotient that is not halfway is exact under both rules, here for every
// divisor and a spread of constants through the vector body.
TEST(DivCRev, NonHalfwayQuotientsAreExactForEveryDivisor) {
  std::vector<uint16_t> x(65535);
  for (int i = 0; i < 65535; ++i) x[i] = static_cast<uint16_t>(i + 1);
  std::vector<uint32_t> constants = {1, 2, 3, 255, 256, 1000, 32767, 32768, 32769, 65534, 65535};
  zyr::test::Rng rng(21);
  for (int k = 0; k < 40; ++k) constants.push_back(static_cast<uint32_t>(rng.uniform(1, 65535)));
  for (uint32_t v : constants) {
    std::vector<uint16_t> out(x.size());
    zyr::ownzyrsDivCRev_16u(x.data(), static_cast<uint16_t>(v), out.data(), 65535);
    for (uint32_t d = 1; d <= 65535; ++d) {
      if (halfway(v, d)) continue;
      ASSERT_EQ(out[d - 1], nearest(v, d)) << v << " / " << d;
      ASSERT_EQ(zyr::scalar::divCRevExact(static_cast<uint16_t>(v), static_cast<uint16_t>(d)), nearest(v, d));
    }
  }
}

// From 2048 elements the array is split over two threads: thread 1 starts at
// element len / 2, so its own head divides exactly.  With 65535 / 2 the exact
// elements show where the split fell; at 2047 and on one thread there is none.
TEST(DivCRev, ParallelFormSplitsLongArraysInTwo) {
  struct Case {
    int len, threads;
    std::vector<std::pair<int, int>> exact;  // [first, last) ranges of exact elements
  };
  const std::vector<Case> cases = {
      {2047, 2, {{2040, 2047}}},
      {2050, 1, {{2048, 2050}}},
      {2050, 2, {{1024, 1032}, {2048, 2050}}},
      {2050, 7, {{1024, 1032}, {2048, 2050}}},
      {4097, 2, {{2048, 2048}, {4096, 4097}}},
  };
  for (const Case& c : cases) {
    zyr::test::withThreads(c.threads, [&] {
      const Quotients r = divide(std::vector<uint16_t>(c.len, 2), 65535, 0);
      EXPECT_EQ(r.status, zyrStatusOk);
      for (int i = 0; i < c.len; ++i) {
        bool exact = false;
        for (auto [a, b] : c.exact) exact |= i >= a && i < b;
        ASSERT_EQ(r.out[i], exact ? 32768 : 32767) << "len " << c.len << " threads " << c.threads << " i " << i;
      }
    });
  }
}

// Each thread reports its own zero divisors; the status is the same at every
// thread count, and so is every quotient that is not halfway.
TEST(DivCRev, ThreadsGiveTheSameResults) {
  zyr::test::Rng rng(23);
  for (int len : {2047, 2048, 2049, 9001}) {
    for (int zeroAt : {-1, 0, len / 2 + 3, len - 1}) {
      std::vector<uint16_t> x(len);
      for (auto& e : x) e = static_cast<uint16_t>(rng.uniform(1, 65535));
      if (zeroAt >= 0) x[zeroAt] = 0;
      const uint16_t v = 54321;
      for (int threads : zyr::test::kThreadCounts) {
        zyr::test::withThreads(threads, [&] {
          const Quotients r = divide(x, v, 4);
          EXPECT_EQ(r.status, zeroAt >= 0 ? zyrStatusDivisionByZeroWarning : zyrStatusOk);
          for (int i = 0; i < len; ++i)
            if (!halfway(v, x[i])) ASSERT_EQ(r.out[i], x[i] ? nearest(v, x[i]) : 65535) << i;
        });
      }
      // The parallel form alone: its zero indicator.
      std::vector<uint16_t> out(len);
      zyr::test::withThreads(2, [&] {
        EXPECT_EQ(zyr::ownzyrsDivCRev_16u_omp(x.data(), v, out.data(), len) != 0, zeroAt >= 0);
      });
    }
  }
}

struct CheckCase {
  bool nullSrc, nullDst;
  int len;
  zyrStatusCode want;
};
const CheckCase kChecks[] = {
    {true, false, 8, zyrStatusNullPointer},  {true, true, 0, zyrStatusNullPointer},
    {false, true, 8, zyrStatusNullPointer},  {false, true, -1, zyrStatusNullPointer},
    {false, false, 0, zyrStatusBadSize},     {false, false, -5, zyrStatusBadSize},
};

TEST(DivCRev, ChecksInOrderWriteNothing) {
  for (const CheckCase& c : kChecks) {
    GuardedBuffer src(16), dst(16);
    std::memset(src.data(), 0, 16);  // zero divisors would warn if anything ran
    EXPECT_EQ(zyr::zyrsDivCRev_16u(c.nullSrc ? nullptr : src.as<uint16_t>(), 7,
                                   c.nullDst ? nullptr : dst.as<uint16_t>(), c.len),
              c.want);
    EXPECT_EQ(dst.bytes(), std::vector<uint8_t>(16, kJunk));
    if (c.nullSrc != c.nullDst) continue;  // the in-place form has one pointer
    EXPECT_EQ(zyr::zyrsDivCRev_16u_I(7, c.nullDst ? nullptr : dst.as<uint16_t>(), c.len), c.want);
    EXPECT_EQ(dst.bytes(), std::vector<uint8_t>(16, kJunk));
  }
}

}  // namespace
