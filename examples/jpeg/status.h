// Every library call returns a zyrStatusCode: 0 for success, a negative value
// for an error, a positive value for a warning after which the work was done.
// The example checks each one and turns a failure into a message naming the
// call, so that a bad file or a bad setting ends in an error, never in
// silently wrong output.
#pragma once

#include <string>

#include <zyrjp/zyrjp.h>

namespace jpeg_example {

class Status {
 public:
  // Records the first failure; returns true while all is well.
  // Called once a block or a row, so the message is built out of line.
  bool check(zyrStatusCode status, const char* call) {
    if (status < 0) [[unlikely]] record(status, call);
    return ok_;
  }
  bool fail(const std::string& message) {
    if (ok_) message_ = message;
    ok_ = false;
    return false;
  }
  bool ok() const { return ok_; }
  const std::string& message() const { return message_; }

 private:
  [[gnu::noinline, gnu::cold]] void record(zyrStatusCode status, const char* call) {
    if (!ok_) return;
    ok_ = false;
    message_ = std::string(call) + " failed with status " + std::to_string(status);
  }

  bool ok_ = true;
  std::string message_;
};

// ZYR_CALL(status, zyriFoo(...)): evaluates to the status check of the call,
// naming it in the message.
#define ZYR_CALL(status, call) (status).check((call), #call)

}  // namespace jpeg_example
