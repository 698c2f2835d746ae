/* zyrjp/mcu.h: JPEG MCU conversion with level shift. */
#ifndef ZYRJP_MCU_H
#define ZYRJP_MCU_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_MCU_H */
