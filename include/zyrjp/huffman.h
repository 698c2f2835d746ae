/* zyrjp/huffman.h: JPEG Huffman and lossless coding. */
#ifndef ZYRJP_HUFFMAN_H
#define ZYRJP_HUFFMAN_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Huffman tables and bit-stream states ---- */

/* ---- Baseline block coding ---- */

/* ---- Baseline statistics and optimal tables ---- */

/* ---- Lossless prediction and difference coding ---- */

/* ---- Progressive coding and statistics ---- */

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_HUFFMAN_H */
