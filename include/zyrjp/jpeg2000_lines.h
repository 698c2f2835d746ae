/* zyrjp/jpeg2000_lines.h: JPEG 2000 (ITU-T T.800) wavelet transforms of rows, columns and single lifting steps.
 *
 * Plain C99.  Conventions as in zyrjp.h.
 */
#ifndef ZYRJP_JPEG2000_LINES_H
#define ZYRJP_JPEG2000_LINES_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_JPEG2000_LINES_H */
