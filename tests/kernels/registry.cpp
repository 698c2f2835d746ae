#include "registry.h"

#include <algorithm>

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

std::vector<int> edgeWidths(int elementBytes, int most) {
  constexpr int kWidestVectorBytes = 64;
  std::vector<int> v;
  for (int lanes = 1; lanes <= 4 * kWidestVectorBytes / elementBytes; lanes *= 2)
    for (int w : {lanes - 1, lanes, lanes + 1})
      if (w >= 1 && w <= most) v.push_back(w);
  v.push_back(most);
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

}  // namespace zyr::kernels
