// The kernel registry: every vector kernel is entered once, beside its plain
// form, with the inputs it is fed and the grid of widths and pointer offsets
// it must hold on.  The runner (runner.cpp) turns every entry into one
// GoogleTest case, and `--bench` times the same entries.
//
//   const bool kEntered = zyr::kernels::enter({"LevelShift", "Add128Rows", check, bench});
//
// A check compares the fast form with the plain one by GoogleTest assertions,
// on seeded random inputs (support/random.h), with every output padded by junk
// bytes that must stay as they were (buffers.h).  A bench adds rows to the
// table: one fast and one plain call on the same data.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zyr::kernels {

// The widths (elements or blocks) and byte offsets from a 64-byte boundary
// that an entry is checked at.
struct Grid {
  std::vector<int> widths;
  std::vector<int> offsets;
};

// lo, lo + 1, ..., hi.
std::vector<int> span(int lo, int hi);

// The table that --bench fills: one row per label, the fast and the plain form
// timed on the same data.
class BenchTable {
 public:
  virtual ~BenchTable() = default;
  virtual void row(const std::string& label, const std::function<void()>& fast,
                   const std::function<void()>& plain) = 0;
};

struct Entry {
  std::string family;
  std::string name;
  std::function<void()> check;
  std::function<void(BenchTable&)> bench;  // may be empty
};

// Enters a kernel; returns true so that a file can enter its kernels in the
// initialiser of a constant.
bool enter(Entry entry);
const std::vector<Entry>& entries();

}  // namespace zyr::kernels
