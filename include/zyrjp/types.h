/* zyrjp/types.h: the types shared by every family of libzyrjp.
 *
 * Plain C99.  Every exported function except zyrjGetLibVersion returns a
 * zyrStatusCode: 0 for success, a negative value for an error (a failed
 * argument check writes nothing), a positive value for a warning after which
 * the work has been done.
 */
#ifndef ZYRJP_TYPES_H
#define ZYRJP_TYPES_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t zyrStatusCode;

enum {
  zyrStatusOk = 0,
  /* Odd width or height in a 4:2:0 or 4:2:2 whole-image conversion: the even
   * part was converted. */
  zyrStatusOddSizeWarning = 35,
  /* A divisor was 0 in a reversed division (a raw quantiser 0 becomes the
   * reciprocal 65535). */
  zyrStatusDivisionByZeroWarning = 6,
  /* A decoded run of zero coefficients moves past the end of the block. */
  zyrStatusRunPastBlockEnd = -2,
  /* A scan parameter, predictor, precision, point transform, quality factor or
   * stream position is out of range. */
  zyrStatusParameterOutOfRange = -5,
  /* A width, height or length is below 1 or below what the function needs. */
  zyrStatusBadSize = -6,
  /* A JPEG XR coding limit was exceeded. */
  zyrStatusValueOutOfRange = -7,
  /* A required pointer is NULL, or a Huffman ...InitAlloc got no memory. */
  zyrStatusNullPointer = -8,
  /* A JPEG 2000 ...InitAlloc got no memory. */
  zyrStatusOutOfMemory = -9,
  /* A row step is below 1 (or otherwise unusable, as each function says). */
  zyrStatusBadStep = -14,
  /* A coder object of the wrong kind. */
  zyrStatusWrongObject = -17,
  /* The Huffman bit-stream buffer ran out, on reading or on writing. */
  zyrStatusStreamExhausted = -62,
  /* Undecodable or uncodable Huffman data. */
  zyrStatusBadHuffmanData = -63,
  /* Inconsistent Huffman table, or a value to encode has no code. */
  zyrStatusBadHuffmanTable = -64,
  /* Corrupt JPEG 2000 code-block data, found by the progressive or the
   * one-shot code-block decoder. */
  zyrStatusCorruptCodeBlock = -112,
  /* A pass number out of range in a JPEG 2000 encoder query. */
  zyrStatusPassOutOfRange = -113,
  /* A PackBits row does not fit its source or destination. */
  zyrStatusRowOverflow = -124,
  /* No code-block is attached to the JPEG 2000 progressive decoder. */
  zyrStatusNotAttached = -180,
  /* A BC7 mode number above 7. */
  zyrStatusBadMode = -9999
};

/* A region: width then height, in samples or pixels.  Passed by value. */
typedef struct {
  int32_t width;
  int32_t height;
} RegionSize;

/* The version record returned by zyrjGetLibVersion. */
typedef struct {
  int32_t major;
  int32_t minor;
  int32_t patch;
  int32_t revision;
  char cpuCode[4];         /* code of the variant in use, NUL-padded: "q5" or "q6" */
  const char* name;        /* "zyrJP SSSE3 (q5)" or "zyrJP Orvex (q6)" */
  const char* versionText; /* "7.1.0 (r36264)" */
  const char* buildDate;   /* "Jul 23 2012" */
} zyrLibVersion;

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_TYPES_H */
