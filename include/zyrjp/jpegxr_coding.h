/* zyrjp/jpegxr_coding.h: JPEG XR (ITU-T T.832) adaptive VLC coding of coefficient blocks and flexbits.
 *
 * Plain C99.  Conventions as in zyrjp.h.
 */
#ifndef ZYRJP_JPEGXR_CODING_H
#define ZYRJP_JPEGXR_CODING_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_JPEGXR_CODING_H */
