/* zyrjp/jpegxr_transform.h: JPEG XR (ITU-T T.832) photo core transform.
 *
 * Plain C99.  Conventions as in zyrjp.h.
 */
#ifndef ZYRJP_JPEGXR_TRANSFORM_H
#define ZYRJP_JPEGXR_TRANSFORM_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_JPEGXR_TRANSFORM_H */
