// Splits the time of a coding among its steps (codec.h, StepTimes), when the
// caller asks for them.  The steps of one-pass coding alternate MCU by MCU,
// so the clock runs in laps: each lap ends where the next begins, one clock
// reading a step boundary.
#pragma once

#include <algorithm>
#include <chrono>

#include "codec.h"

namespace jpeg_example {

class StepClock {
 public:
  explicit StepClock(StepTimes* times) : times_(times) { start(); }
  // Begins a lap that no step is charged for so far (after work of no step).
  void start() {
    if (times_) last_ = std::chrono::steady_clock::now();
  }
  // Charges the time since the lap began to `step`, less the clock reading
  // that each lap holds, and begins the next lap.
  void lap(double StepTimes::*step) {
    if (!times_) return;
    const auto now = std::chrono::steady_clock::now();
    times_->*step += std::max(0.0, std::chrono::duration<double>(now - last_).count() - readingSeconds());
    last_ = now;
  }

 private:
  // One clock reading, measured once: with laps of an MCU (under a
  // microsecond) the readings would otherwise add some percent to the steps.
  static double readingSeconds() {
    static const double seconds = [] {
      constexpr int kReadings = 1000;
      const auto first = std::chrono::steady_clock::now();
      auto last = first;
      for (int i = 0; i < kReadings; ++i) last = std::chrono::steady_clock::now();
      return std::chrono::duration<double>(last - first).count() / kReadings;
    }();
    return seconds;
  }

  StepTimes* times_;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace jpeg_example
