// A reference 9/7 lifting of one integer line by position, written apart from
// the library's row code: every lifting value lives at its own position of
// the extended line, and a caller's choice names the number form of each.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "jpeg2000/transform/number_forms.h"

namespace zyr::test {

enum class Kind { kD1, kS1, kD2, kLow, kHigh, kEven, kOdd };
enum class Form { kQ16, kQ16Unfused, kQ15, kQ15Wrapping };
// The form of the value of `kind` at line position `position`.
using FormChoice = std::function<Form(Kind kind, int position)>;

// Line positions i from first to end-1; phase p: i is a low position when
// i + p is even.
template <class T>
struct PositionalLine {
  int first;
  std::vector<int64_t> v;
  bool has(int i) const { return i >= first && i < first + static_cast<int>(v.size()); }
};

template <class T>
struct Reference97 {
  using Q16 = j2k::Q16Form<T>;
  using Q15 = j2k::Q15Form;
  int phase;
  FormChoice form;
  bool isLow(int i) const { return ((i + phase) & 1) == 0; }

  // Forward: x[first .. first + size - 1] in; low[k], high[k] for k < n out.
  void forward(const std::vector<T>& x, int first, int n, std::vector<T>& low, std::vector<T>& high) const {
    std::map<int, T> d1, s1, d2;
    const auto X = [&](int i) { return x[i - first]; };
    const int end = first + static_cast<int>(x.size());
    for (int i = first + 1; i + 1 < end; ++i)
      if (!isLow(i)) d1[i] = form(Kind::kD1, i) == Form::kQ15 ? Q15::alpha(X(i), X(i - 1), X(i + 1)) : Q16::alpha(X(i), X(i - 1), X(i + 1));
    for (int i = first; i < end; ++i)
      if (isLow(i) && d1.count(i - 1) && d1.count(i + 1))
        s1[i] = form(Kind::kS1, i) == Form::kQ15 ? Q15::beta(X(i), d1[i - 1], d1[i + 1]) : Q16::beta(X(i), d1[i - 1], d1[i + 1]);
    for (auto& [i, v] : d1)
      if (s1.count(i - 1) && s1.count(i + 1))
        d2[i] = form(Kind::kD2, i) == Form::kQ15 ? Q15::gamma(v, s1[i - 1], s1[i + 1]) : Q16::gamma(v, s1[i - 1], s1[i + 1]);
    low.assign(n, 0);
    high.assign(n, 0);
    for (int k = 0; k < n; ++k) {
      const int i = 2 * k + phase, h = 2 * k + 1 - phase;
      const Form lf = form(Kind::kLow, i);
      low[k] = lf == Form::kQ15          ? Q15::low(s1.at(i), d2.at(i - 1), d2.at(i + 1))
               : lf == Form::kQ16Unfused ? Q16::lowUnfused(s1.at(i), d2.at(i - 1), d2.at(i + 1))
                                         : Q16::lowFused(s1.at(i), d2.at(i - 1), d2.at(i + 1));
      high[k] = form(Kind::kHigh, h) == Form::kQ15 ? Q15::high(d2.at(h)) : Q16::high(d2.at(h));
    }
  }

  // Inverse: bands with their borders (lowFirst, highFirst: the band index of
  // element 0), x[0 .. 2n-1] out.
  std::vector<T> inverse(const std::vector<T>& low, int lowFirst, const std::vector<T>& high, int highFirst,
                         int n) const {
    std::map<int, T> band, s1, d1, even, odd;
    for (size_t j = 0; j < low.size(); ++j) band[2 * (static_cast<int>(j) + lowFirst) + phase] = low[j];
    for (size_t j = 0; j < high.size(); ++j) band[2 * (static_cast<int>(j) + highFirst) + 1 - phase] = high[j];
    for (auto& [i, v] : band)
      if (isLow(i) && band.count(i - 1) && band.count(i + 1))
        s1[i] = form(Kind::kS1, i) == Form::kQ15 ? Q15::s1(v, band[i - 1], band[i + 1])
                                                 : Q16::s1(v, band[i - 1], band[i + 1]);
    for (auto& [i, v] : band)
      if (!isLow(i) && s1.count(i - 1) && s1.count(i + 1)) {
        const Form f = form(Kind::kD1, i);
        d1[i] = f == Form::kQ15           ? Q15::d1(v, s1[i - 1], s1[i + 1])
                : f == Form::kQ15Wrapping ? Q15::d1<Q15::subWrapping>(v, s1[i - 1], s1[i + 1])
                                          : Q16::d1(v, s1[i - 1], s1[i + 1]);
      }
    for (auto& [i, v] : s1)
      if (d1.count(i - 1) && d1.count(i + 1))
        even[i] = form(Kind::kEven, i) == Form::kQ15 ? Q15::even(v, d1[i - 1], d1[i + 1]) : Q16::even(v, d1[i - 1], d1[i + 1]);
    for (auto& [i, v] : d1)
      if (even.count(i - 1) && even.count(i + 1))
        odd[i] = form(Kind::kOdd, i) == Form::kQ15 ? Q15::odd(v, even[i - 1], even[i + 1]) : Q16::odd(v, even[i - 1], even[i + 1]);
    std::vector<T> x(2 * n);
    for (int i = 0; i < 2 * n; ++i) x[i] = isLow(i) ? even.at(i) : odd.at(i);
    return x;
  }
};

}  // namespace zyr::test
