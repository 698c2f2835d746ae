/* zyrjp/color.h: JPEG colour conversion and chroma sampling. */
#ifndef ZYRJP_COLOR_H
#define ZYRJP_COLOR_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Conversions to YCbCr, YCCK and luminance ---- */

/* ---- Chroma down-sampling ---- */

/* ---- Conversions from YCbCr and YCCK ---- */

/* ---- Chroma up-sampling ---- */

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_COLOR_H */
