/* zyrjp/texture.h: texture block compression: DXT1, DXT3, DXT5, YCoCg-DXT5, BC4 and BC5.
 *
 * Plain C99.  Conventions as in zyrjp.h.
 */
#ifndef ZYRJP_TEXTURE_H
#define ZYRJP_TEXTURE_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_TEXTURE_H */
