/* zyrjp/jpeg2000_coder.h: JPEG 2000 (ITU-T T.800) code-block coding with the MQ coder.
 *
 * Plain C99.  Conventions as in zyrjp.h.
 */
#ifndef ZYRJP_JPEG2000_CODER_H
#define ZYRJP_JPEG2000_CODER_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_JPEG2000_CODER_H */
