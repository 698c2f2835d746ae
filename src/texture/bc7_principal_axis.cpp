// The principal axis of a subset's colours: the Golub-Reinsch singular value
// decomposition (Householder bidiagonalisation, then implicitly shifted QR
// sweeps), of which only the singular values and the right singular vectors
// are formed.  Every array element is a float; all arithmetic is in double,
// each value rounded to float where it is stored.
#include <cmath>

#include "common/array.h"
#include "texture/bc7_encoder.h"

namespace zyr {

namespace {

constexpr int kMaxColumns = 4;
constexpr int kMaxSweeps = 30;
// Elements at most this fraction of the norm of the bidiagonal form count as 0.
constexpr double kNegligible = 1.1920928955078125e-07;  // 2^-23

// sqrt(a^2 + b^2) without overflow or destructive underflow.
double hypotenuse(double a, double b) {
  const double x = std::fabs(a), y = std::fabs(b);
  if (x > y) return x * std::sqrt(1.0 + (y / x) * (y / x));
  if (y == 0) return 0;
  return y * std::sqrt(1.0 + (x / y) * (x / y));
}

// |a| with the sign of b (b = 0 counts as positive).
double withSign(double a, double b) { return b >= 0 ? std::fabs(a) : -std::fabs(a); }

// Applies the reflection of row `pivot` (elements from `first` on, scaled by
// 1/h) to each following row of the matrix.
void ownzj_HouseholderStep_32f(float* a, int step, int rows, int columns, int pivot, int first, double h) {
  for (int j = pivot + 1; j < rows; ++j) {
    float* row = a + j * step;
    const float* v = a + pivot * step;
    double s = 0;
    for (int k = first; k < columns; ++k) s += static_cast<double>(row[k]) * v[k];
    s /= h;
    for (int k = first; k < columns; ++k) row[k] = static_cast<float>(row[k] + s * v[k]);
  }
}

}  // namespace

void ownzj_PrincipalAxis_32f(int columns, int rows, float* matrix, int matrixStep, float* singularValues,
                             float* vectors, int vectorStep) {
  const int n = columns, m = rows;
  float* w = singularValues;
  float superdiagonal[kMaxColumns];
  zyrsZero_32f(superdiagonal, kMaxColumns);
  zyrsZero_32f(w, n);
  float* e = superdiagonal;
  const auto a = [&](int r, int c) -> float& { return matrix[r * matrixStep + c]; };
  const auto v = [&](int r, int c) -> float& { return vectors[r * vectorStep + c]; };

  // Householder reduction to bidiagonal form.
  double g = 0, scale = 0, anorm = 0;
  int l = 0;
  for (int i = 0; i < n; ++i) {
    l = i + 1;
    e[i] = static_cast<float>(scale * g);
    g = scale = 0;
    if (i < m) {
      for (int k = i; k < m; ++k) scale += std::fabs(static_cast<double>(a(k, i)));
      if (scale != 0) {
        double s = 0;
        for (int k = i; k < m; ++k) {
          a(k, i) = static_cast<float>(a(k, i) / scale);
          s += static_cast<double>(a(k, i)) * a(k, i);
        }
        const double f = a(i, i);
        g = -withSign(std::sqrt(s), f);
        const double h = f * g - s;
        a(i, i) = static_cast<float>(f - g);
        for (int j = l; j < n; ++j) {
          double t = 0;
          for (int k = i; k < m; ++k) t += static_cast<double>(a(k, i)) * a(k, j);
          const double ratio = t / h;
          for (int k = i; k < m; ++k) a(k, j) = static_cast<float>(a(k, j) + ratio * a(k, i));
        }
        for (int k = i; k < m; ++k) a(k, i) = static_cast<float>(a(k, i) * scale);
      }
    }
    w[i] = static_cast<float>(scale * g);
    g = scale = 0;
    if (i < m && i != n - 1) {
      for (int k = l; k < n; ++k) scale += std::fabs(static_cast<double>(a(i, k)));
      if (scale != 0) {
        double s = 0;
        for (int k = l; k < n; ++k) {
          a(i, k) = static_cast<float>(a(i, k) / scale);
          s += static_cast<double>(a(i, k)) * a(i, k);
        }
        const double f = a(i, l);
        g = -withSign(std::sqrt(s), f);
        const double h = f * g - s;
        a(i, l) = static_cast<float>(f - g);
        ownzj_HouseholderStep_32f(matrix, matrixStep, m, n, i, l, h);
        for (int k = l; k < n; ++k) a(i, k) = static_cast<float>(a(i, k) * scale);
      }
    }
    anorm = std::fmax(anorm, std::fabs(static_cast<double>(w[i])) + std::fabs(static_cast<double>(e[i])));
  }

  // The right-hand reflections accumulated into V (held transposed below:
  // column i of V is vector row i).
  float vt[kMaxColumns][kMaxColumns];
  for (int i = n - 1; i >= 0; --i) {
    if (i < n - 1) {
      if (g != 0) {
        for (int j = l; j < n; ++j) vt[i][j] = static_cast<float>((a(i, j) / static_cast<double>(a(i, l))) / g);
        for (int j = l; j < n; ++j) {
          double s = 0;
          for (int k = l; k < n; ++k) s += static_cast<double>(a(i, k)) * vt[j][k];
          for (int k = l; k < n; ++k) vt[j][k] = static_cast<float>(vt[j][k] + s * vt[i][k]);
        }
      }
      for (int j = l; j < n; ++j) vt[j][i] = vt[i][j] = 0;
    }
    vt[i][i] = 1;
    g = e[i];
    l = i;
  }

  // Diagonalisation of the bidiagonal form, each value from the last down.
  const double tol = anorm * kNegligible;
  bool converging = true;
  for (int k = n - 1; k >= 0 && converging; --k) {
    for (int sweep = 0;; ++sweep) {
      bool cancel = true;
      int lo = k;
      for (; lo >= 0; --lo) {
        if (std::fabs(static_cast<double>(e[lo])) <= tol) {
          cancel = false;
          break;
        }
        if (std::fabs(static_cast<double>(w[lo - 1])) <= tol) break;
      }
      if (cancel) {
        // w[lo - 1] is negligible: cancel e[lo] by rotations.
        double c = 0, s = 1;
        for (int i = lo; i <= k; ++i) {
          const double f = s * e[i];
          e[i] = static_cast<float>(c * e[i]);
          if (std::fabs(f) + tol == tol) break;
          const double gg = w[i];
          double h = hypotenuse(f, gg);
          w[i] = static_cast<float>(h);
          h = 1.0 / h;
          c = gg * h;
          s = -f * h;
        }
      }
      const double z = w[k];
      if (lo == k) {
        if (z < 0) {
          w[k] = static_cast<float>(-z);
          for (int j = 0; j < n; ++j) vt[k][j] = -vt[k][j];
        }
        break;
      }
      if (sweep == kMaxSweeps) {
        converging = false;
        break;
      }
      // Shift from the trailing 2x2 block, then one QR sweep.
      double x = w[lo];
      const int nm = k - 1;
      double y = w[nm];
      double gg = e[nm];
      double h = e[k];
      double f = ((y - z) * (y + z) + (gg - h) * (gg + h)) / (2.0 * h * y);
      gg = hypotenuse(f, 1.0);
      f = ((x - z) * (x + z) + h * ((y / (f + withSign(gg, f))) - h)) / x;
      double c = 1, s = 1;
      for (int j = lo; j <= nm; ++j) {
        const int i = j + 1;
        gg = e[i];
        y = w[i];
        h = s * gg;
        gg = c * gg;
        double zz = hypotenuse(f, h);
        e[j] = static_cast<float>(zz);
        c = f / zz;
        s = h / zz;
        f = x * c + gg * s;
        gg = gg * c - x * s;
        h = y * s;
        y *= c;
        for (int jj = 0; jj < n; ++jj) {
          const double vx = vt[j][jj], vz = vt[i][jj];
          vt[j][jj] = static_cast<float>(vx * c + vz * s);
          vt[i][jj] = static_cast<float>(vz * c - vx * s);
        }
        zz = hypotenuse(f, h);
        w[j] = static_cast<float>(zz);
        if (zz != 0) {
          zz = 1.0 / zz;
          c = f * zz;
          s = h * zz;
        }
        f = c * gg + s * y;
        x = c * y - s * gg;
      }
      e[lo] = 0;
      e[k] = static_cast<float>(f);
      w[k] = static_cast<float>(x);
    }
  }

  // Largest value first; of equal values the first stays in front.
  for (int i = 0; i < n; ++i) {
    int largest = i;
    for (int j = i + 1; j < n; ++j)
      if (w[j] > w[largest]) largest = j;
    if (largest != i) {
      std::swap(w[i], w[largest]);
      for (int c = 0; c < n; ++c) std::swap(vt[i][c], vt[largest][c]);
    }
  }
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < n; ++c) v(i, c) = vt[i][c];
}

}  // namespace zyr
