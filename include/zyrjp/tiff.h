/* zyrjp/tiff.h: TIFF PackBits rows and 16-bit byte planes. */
#ifndef ZYRJP_TIFF_H
#define ZYRJP_TIFF_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_TIFF_H */
