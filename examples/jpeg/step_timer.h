// Splits the time of a coding among its steps (codec.h, StepTimes), when the
// caller asks for them.  The steps of one-pass coding alternate MCU by MCU,
// so the clock runs in laps: each lap ends where the next begins, one clock
// reading a step boundary.
#pragma once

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
  // Charges the time since the lap began to `step`, and begins the next lap.
  void lap(double StepTimes::*step) {
    if (!times_) return;
    const auto now = std::chrono::steady_clock::now();
    times_->*step += std::chrono::duration<double>(now - last_).count();
    last_ = now;
  }

 private:
  StepTimes* times_;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace jpeg_example
