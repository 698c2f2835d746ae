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

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_JPEG2000_TRANSFORM_H */
