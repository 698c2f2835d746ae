// The kernel runner.  Every registered entry is one GoogleTest case,
// KernelFamily.Name; the random seed is printed first and replayed with
// --seed=N or ZYR_TEST_SEED=N.
//
//   test_kernels_v3 [--seed=N] [gtest flags]     check every entry
//   test_kernels_v3 --bench [substring]          time the entries whose
//                                                Family.Name holds substring
#include <gtest/gtest.h>
#include <x86intrin.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "registry.h"
#include "support/random.h"

namespace {

using zyr::kernels::Entry;

// The entry is borrowed, not owned: it must still exist when RUN_ALL_TESTS runs the body, long
// after the registration loop in main has ended.
class EntryTest : public ::testing::Test {
 public:
  explicit EntryTest(const Entry* entry) : entry_(entry) {}
  void TestBody() override { entry_->check(); }

 private:
  const Entry* entry_;
};

struct Timing {
  double ns;
  double ticks;
};

// Best of several rounds, each long enough to swamp the clock's granularity.
Timing timeCall(const std::function<void()>& fn) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kRoundTime = std::chrono::milliseconds(20);
  constexpr int kRounds = 5;
  // Calibration doubles the batch until it lasts at least 5 ms, a quarter of a round, then
  // multiplies it by four. A 1 us call stops at 8192 calls (about 8 ms) and is timed at 32768
  // calls a round.
  long calls = 1;
  for (;;) {
    const auto start = Clock::now();
    for (long i = 0; i < calls; ++i) fn();
    if (Clock::now() - start >= kRoundTime / 4) break;
    calls *= 2;
  }
  calls *= 4;
  Timing best{1e300, 1e300};
  for (int round = 0; round < kRounds; ++round) {
    const auto start = Clock::now();
    // The tick reads sit inside the two clock reads, so the clock's own cost stays out of the tick
    // count.
    const unsigned long long ticks = __rdtsc();
    for (long i = 0; i < calls; ++i) fn();
    const double t = static_cast<double>(__rdtsc() - ticks) / calls;
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls;
    // Both figures come from the round with the lowest ns, so ticks is that round's value and not
    // a minimum of its own.
    if (ns < best.ns) best = {ns, t};
  }
  return best;
}

class PrintedTable : public zyr::kernels::BenchTable {
 public:
  explicit PrintedTable(std::string entry) : entry_(std::move(entry)) {}
  void row(const std::string& label, const std::function<void()>& fast, const std::function<void()>& plain) override {
    const Timing f = timeCall(fast), p = timeCall(plain);
    std::printf("%-56s %-20s %12.1f %10.1f %12.1f %10.1f %8.2f\n", entry_.c_str(), label.c_str(), f.ns, f.ticks, p.ns,
                p.ticks, p.ns / f.ns);
  }

 private:
  std::string entry_;
};

int bench(const char* filter) {
  std::printf("%-56s %-20s %12s %10s %12s %10s %8s\n", "entry", "case", "fast ns", "ticks", "plain ns", "ticks",
              "plain/fast");
  for (const Entry& e : zyr::kernels::entries()) {
    const std::string name = e.family + "." + e.name;
    // Entries with an empty bench function are skipped; a null filter keeps all the others.
    if (!e.bench || (filter && name.find(filter) == std::string::npos)) continue;
    PrintedTable table(name);
    e.bench(table);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool benchMode = false;
  const char* filter = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--seed=", 7) == 0) {
      // The final 1 overwrites a value already in the environment, so the flag wins. This has to
      // happen before testSeed() is called below.
      setenv("ZYR_TEST_SEED", argv[i] + 7, 1);
    } else if (std::strcmp(argv[i], "--bench") == 0) {
      benchMode = true;
      // A following argument that starts with '-' is not taken as the filter: "--bench --seed=5"
      // times everything and still sets the seed.
      if (i + 1 < argc && argv[i + 1][0] != '-') filter = argv[++i];
    }
  }
  zyr::test::testSeed();  // prints the seed before any entry runs
  if (benchMode) return bench(filter);

  ::testing::InitGoogleTest(&argc, argv);
  // Cases must be registered before RUN_ALL_TESTS. The factory captures the entry by reference and
  // GoogleTest deletes the EntryTest it returns.
  for (const Entry& e : zyr::kernels::entries()) {
    ::testing::RegisterTest(e.family.c_str(), e.name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                            [&e]() -> ::testing::Test* { return new EntryTest(&e); });
  }
  return RUN_ALL_TESTS();
}
