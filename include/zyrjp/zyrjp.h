/* zyrjp.h: libzyrjp, image-coding primitives with a plain C interface.
 *
 * Each function does one operation on caller memory and returns a status:
 * colour conversion and chroma sampling, MCU conversion, DCT and quantisation,
 * Huffman and lossless coding for JPEG (ITU-T T.81), and PackBits rows for TIFF.
 * The library parses no file format, does no input or output, and keeps no
 * state between calls except in objects the caller owns.
 *
 * Conventions of every function:
 *  - Arguments are checked one after another and the first failure is
 *    returned before anything is written.  Each function's comment gives its
 *    order.
 *  - A row step is the distance in bytes between the starts of two rows.
 *    No pointer or step needs any alignment.
 *  - Any number of threads may call the library at once on different data.
 *    The whole-image functions split rows over the OpenMP threads above 8192
 *    pixels; their results never depend on the thread count.
 */
#ifndef ZYRJP_H
#define ZYRJP_H

#include "zyrjp/types.h"
#include "zyrjp/version.h"
#include "zyrjp/dct.h"
#include "zyrjp/huffman.h"
#include "zyrjp/color.h"
#include "zyrjp/mcu.h"
#include "zyrjp/jpeg2000_transform.h"
#include "zyrjp/jpeg2000_lines.h"
#include "zyrjp/jpeg2000_coder.h"
#include "zyrjp/jpegxr_transform.h"
#include "zyrjp/jpegxr_coding.h"
#include "zyrjp/texture.h"
#include "zyrjp/texture_bc6h_bc7.h"
#include "zyrjp/tiff.h"

#endif /* ZYRJP_H */
