/* zyrjp/huffman.h: JPEG Huffman and lossless coding. */
#ifndef ZYRJP_HUFFMAN_H
#define ZYRJP_HUFFMAN_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_HUFFMAN_H */
