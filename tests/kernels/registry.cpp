/*
 * Keeps all entered kernels in one function-local list, built on first use so that constants in
 * other files can enter theirs during static initialisation, whichever file comes first.
 */
#include "registry.h"

namespace zyr::kernels {
namespace {

std::vector<Entry>& table() {
  static std::vector<Entry> all;
  return all;
}

}  // namespace

bool enter(Entry entry) {
  table().push_back(std::move(entry));
  return true;
}

const std::vector<Entry>& entries() { return table(); }

std::vector<int> span(int lo, int hi) {
  std::vector<int> v;
  for (int i = lo; i <= hi; ++i) v.push_back(i);
  return v;
}

}  // namespace zyr::kernels
