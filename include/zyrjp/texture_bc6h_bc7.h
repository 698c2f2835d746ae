/* zyrjp/texture_bc6h_bc7.h: texture block formats BC6H and BC7.
 *
 * Plain C99.  Conventions as in zyrjp.h.
 */
#ifndef ZYRJP_TEXTURE_BC6H_BC7_H
#define ZYRJP_TEXTURE_BC6H_BC7_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_TEXTURE_BC6H_BC7_H */
