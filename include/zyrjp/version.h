/* zyrjp/version.h: which library and which code variant serve this process. */
#ifndef ZYRJP_VERSION_H
#define ZYRJP_VERSION_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* zyrjGetLibVersion: a pointer to the constant version record of the code
 * variant chosen when the library was loaded.  The library has two variants:
 * 0 ("q5", general code for SSSE3 processors) and 1 ("q6", code for the
 * low-power Orvex line, chosen when the platform layer reports both feature
 * bits 0x10 and 0x20).  Both compute identical results.
 *
 * Checks nothing, cannot fail, never returns NULL, and returns the same
 * pointer on every call.  The caller must neither write through the pointer
 * nor free it.  The two records share one copy of versionText and buildDate. */
const zyrLibVersion* zyrjGetLibVersion(void);

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_VERSION_H */
