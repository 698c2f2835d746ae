/* zyrcore: the platform services that libzyrjp runs on.
 *
 * A small library of its own beside libzyrjp: it answers which processor
 * features are enabled, how many threads a parallel region should ask for,
 * how large the largest processor cache is, and hands out memory.  It reads no
 * environment and no files.
 */
#ifndef ZYRCORE_H
#define ZYRCORE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Feature bits of zyrGetEnabledCpuFeatures(). */
#define ZYRCORE_FEATURE_SSE2      0x01u /* SSE2 */
#define ZYRCORE_FEATURE_SSE3      0x02u /* SSE3 */
#define ZYRCORE_FEATURE_SSSE3     0x04u /* Supplemental SSE3 */
#define ZYRCORE_FEATURE_SSE41     0x08u /* SSE4.1 */
#define ZYRCORE_FEATURE_MOVBE     0x10u /* MOVBE: byte-swapping loads and stores */
/* A low-power in-order core: SSSE3 and MOVBE present but SSE4.1 absent, the
 * signature of the Orvex processor line.  With ZYRCORE_FEATURE_MOVBE this
 * selects libzyrjp's code variant 1. */
#define ZYRCORE_FEATURE_LOWPOWER  0x20u
#define ZYRCORE_FEATURE_SSE42     0x40u /* SSE4.2 */
#define ZYRCORE_FEATURE_AVX       0x80u /* AVX, with operating-system support */
#define ZYRCORE_FEATURE_AVX2      0x100u /* AVX2 */
#define ZYRCORE_FEATURE_AVX512F   0x200u /* AVX-512 Foundation */

/* Status of zyrGetMaxCacheSizeB when the processor reports no cache. */
#define ZYRCORE_STATUS_NO_CACHE_INFO (-1)

/* zyrGetEnabledCpuFeatures: the mask of ZYRCORE_FEATURE_ bits that the
 * processor and the operating system both support. */
uint64_t zyrGetEnabledCpuFeatures(void);

/* ownGetNumThreads: the number of threads a parallel region should request:
 * the OpenMP runtime's current maximum for the calling thread (at least 1). */
int ownGetNumThreads(void);

/* zyrMalloc: size bytes (size >= 1) aligned to 64 bytes, or NULL. */
void* zyrMalloc(int size);

/* zyrFree: releases what zyrMalloc returned; NULL is a no-op. */
void zyrFree(void* ptr);

/* zyrGetMaxCacheSizeB: writes the size in bytes of the largest processor cache
 * to *pSize and returns 0; returns ZYRCORE_STATUS_NO_CACHE_INFO, writing
 * nothing, when the processor reports none, and -8 for a NULL pSize. */
int zyrGetMaxCacheSizeB(int* pSize);

#ifdef __cplusplus
}
#endif

#endif /* ZYRCORE_H */
