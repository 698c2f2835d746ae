/* zyrjp/jpeg2000_transform.h: JPEG 2000 (ITU-T T.800) wavelet filters over whole tiles and the component transforms.
 *
 * Plain C99.  Conventions as in zyrjp.h.
 */
#ifndef ZYRJP_JPEG2000_TRANSFORM_H
#define ZYRJP_JPEG2000_TRANSFORM_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Wavelet terms used by every function below (ITU-T T.800 Annex F).
 *
 * A line (a row, or a column) of n samples has a phase: 0 when its first
 * sample sits at an even coordinate of the image's reference grid (a low-pass
 * position), 1 when it sits at an odd one (a high-pass position).  Such a line
 * holds (n + 1 - phase) / 2 low-pass samples, rounded down, and the rest
 * high-pass samples.  Transformed lines keep the low band first.  The four
 * bands of a two-dimensional level are named by the horizontal filter first:
 * LL, HL (high-pass along rows, low-pass along columns), LH and HH.
 *
 * The 5/3 filter is exact integer lifting with floor shifts.  The 9/7 filter
 * is computed in one of several number forms, which each function states:
 * single-precision float; Q16, Q15 or Q14 fixed point; or float lifting
 * between integer conversions that clamp to the 32-bit range ("clamped
 * float"). */

/* A tile region on the image's reference grid: the coordinates of its first
 * (top-left) sample, and its size in samples.  The tile transforms read only
 * the lowest bits of x and y (the phases of the rows and columns) and the
 * size. */
typedef struct {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
} TileRect;

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_JPEG2000_TRANSFORM_H */
