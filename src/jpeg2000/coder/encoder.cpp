// The code-block encoder: creation and release of its state, the load that
// runs every coding pass of a block into the symbol lists, and the distortion
// query.
#include <climits>
#include <cmath>

#include "common/allocation.h"
#include "common/array.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg2000/coder/encoder_passes.h"
#include "jpeg2000/coder/encoder_state.h"

namespace zyr {

using j2k::EncodePassCoder;

namespace {

// A size in bytes as ownAlloc takes it; sizes that do not fit give 0, which
// allocates nothing.
int allocationBytes(int64_t bytes) { return bytes > 0 && bytes <= INT_MAX ? static_cast<int>(bytes) : 0; }

// Also takes a half-built state: InitAlloc zeroes both structures, so a part not yet allocated is
// a null pointer. The lists go before pc, and the state goes last, because the pointers live
// inside them.
void releaseParts(EncodeState_JPEG2K* state) {
  EncodePassCoder* pc = state->pPassCoder;
  ownFree(state->pContextRows);
  if (pc) {
    ownFree(pc->pDecisions);
    ownFree(pc->pContexts);
  }
  ownFree(pc);
  ownFree(state);
}

// The bit length of the largest magnitude of the block.
int magnitudeBits(const int32_t* src, int srcStep, RegionSize size) {
  // ORing all magnitudes keeps the top bit of the largest one, which is all the bit length needs:
  // 5 and 9 give 13, and both 9 and 13 have 4 bits.
  uint32_t any = 0;
  const auto* base = reinterpret_cast<const uint8_t*>(src);
  for (int y = 0; y < size.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(base + static_cast<ptrdiff_t>(y) * srcStep);
    for (int x = 0; x < size.width; ++x) any |= row[x];
  }
  any &= 0x7FFFFFFF;
  // The zero case is split off because __builtin_clz(0) is undefined.
  return any ? 32 - __builtin_clz(any) : 0;
}

}  // namespace

zyrStatusCode zyriEncodeInitAlloc_JPEG2K(EncodeState_JPEG2K** ppState, RegionSize maxSize) {
  if (const auto failure = check::inOrder(check::pointer(ppState), check::size(maxSize))) return failure;
  *ppState = nullptr;
  // 64-bit sizes: a wrapped 32-bit product would give a short list.
  const int64_t listBytes =
      j2k::sizeProduct(j2k::sizeProduct(maxSize.width, j2k::kSymbolsPerStripeColumn), (int64_t{maxSize.height} + 3) / 4);
  const int64_t rowBytes = j2k::contextBytes(maxSize.width, maxSize.height);

  auto* state = static_cast<EncodeState_JPEG2K*>(ownAlloc(static_cast<int>(sizeof(EncodeState_JPEG2K))));
  zyrsZero_8u(reinterpret_cast<uint8_t*>(state), static_cast<int>(sizeof(EncodeState_JPEG2K)));
  if (!state) return zyrStatusOutOfMemory;
  auto* pc = static_cast<EncodePassCoder*>(ownAlloc(static_cast<int>(sizeof(EncodePassCoder))));
  zyrsZero_8u(reinterpret_cast<uint8_t*>(pc), static_cast<int>(sizeof(EncodePassCoder)));
  state->pPassCoder = pc;
  // Each allocation is tried only if the one before it succeeded, so a non-null pContextRows
  // proves that all the parts exist and one test is enough.
  if (pc) {
    pc->pDecisions = static_cast<uint8_t*>(ownAlloc(allocationBytes(listBytes)));
    pc->pContexts = pc->pDecisions ? static_cast<uint8_t*>(ownAlloc(allocationBytes(listBytes))) : nullptr;
    if (pc->pContexts) state->pContextRows = static_cast<uint32_t*>(ownAlloc(allocationBytes(rowBytes)));
  }
  if (!state->pContextRows) {
    releaseParts(state);
    return zyrStatusOutOfMemory;
  }
  state->maxWidth = maxSize.width;
  state->maxHeight = maxSize.height;
  // The tag is written last, so only a complete state passes isEncodeState.
  for (int i = 0; i < 4; ++i) state->tag[i] = j2k::kEncodeTag[i];
  *ppState = state;
  return zyrStatusOk;
}

zyrStatusCode zyriEncodeFree_JPEG2K(EncodeState_JPEG2K* pState) {
  if (!pState) return zyrStatusNullPointer;
  releaseParts(pState);
  return zyrStatusOk;
}

// Validates, clears the context rows, runs every pass from the top plane down to lowestPlane, and
// leaves the pass coder set to store pass 0. Samples are sign-magnitude and srcStep counts bytes.
zyrStatusCode zyriEncodeLoadCodeBlock_JPEG2K_32s_C1R(const int32_t* pSrc, int srcStep, RegionSize size,
                                                     EncodeState_JPEG2K* pState, int subband, int magnitudePlanes,
                                                     int termType, int /*reserved*/, int flags, int* pSfBits,
                                                     int* pNOfPasses, int* pNOfTermPasses) {
  if (!pState) return zyrStatusNullPointer;
  if (!j2k::isEncodeState(pState)) return zyrStatusWrongObject;
  if (const auto failure = check::inOrder(
          check::pointers(pSfBits, pNOfPasses, pNOfTermPasses), size.height >= 1 ? zyrStatusOk : zyrStatusBadSize,
          size.width >= 1 ? zyrStatusOk : zyrStatusBadSize, check::pointer(pSrc), check::step(srcStep)))
    return failure;
  // The rows, lists and per-pass arrays are sized for maxSize and 31 planes.
  if (size.width > pState->maxWidth || size.height > pState->maxHeight) return zyrStatusBadSize;
  if (magnitudePlanes > j2k::kMaxPlanes) return zyrStatusParameterOutOfRange;

  const uint32_t mode = static_cast<uint32_t>(flags);
  EncodePassCoder& pc = *pState->pPassCoder;
  const int64_t stride = j2k::contextStride(size.width);
  const ptrdiff_t strideWords = static_cast<ptrdiff_t>(stride / 4);
  const int64_t wordRows = j2k::contextWordRows(size.height);
  // The two extra words per row are the borders left and right of the block; flags from an earlier
  // block would otherwise leak into this one's contexts.
  for (int64_t j = 0; j < wordRows; ++j)
    zyrsZero_8u(reinterpret_cast<uint8_t*>(pState->pContextRows + j * strideWords), (size.width + 2) * 4);

  pc.nPasses = pc.symbolCount = pc.symbolStart = pc.storePass = 0;
  pc.mq.start();
  pc.mq.contexts = j2k::kInitialContexts;
  pc.mqPending = 0;
  pc.raw.start();
  pc.termType = termType;
  pc.termEveryPass = static_cast<int32_t>(mode & j2k::kTermAll);
  pc.resetContexts = static_cast<int32_t>(mode & j2k::kReset);

  const int sfBits = magnitudeBits(pSrc, srcStep, size);
  *pSfBits = sfBits;

  pState->lowestPlaneTables = static_cast<int32_t>(mode & j2k::kLowestPlaneDist);
  pState->passDist[0] = 0;
  pState->lowestPlane = j2k::kMaxPlanes - magnitudePlanes;
  // The tables count in units of 2^(2p) / 8192, and 8192 is 2^13, with p taken relative to
  // lowestPlane. For sfBits 31 and 10 magnitude planes, lowestPlane is 21 and the exponent starts
  // at 2 * 9 - 13 = 5.
  pState->distExponent = 2 * ((sfBits - 1) - pState->lowestPlane) - 13;

  const int top = sfBits - 1, lowest = pState->lowestPlane;
  // An all-zero block has top = -1, and one whose magnitudes all lie below the lowest coded plane
  // also ends up here without passes.
  if (top >= lowest) {
    j2k::EncoderPasses passes(pSrc, srcStep, size.width, size.height, pState->pContextRows, strideWords,
                              j2k::zeroCodingTable(subband), (mode & j2k::kCausal) != 0, pc.pDecisions, pc.pContexts);
    const auto tables = [&](int p) -> const j2k::DistortionTables& {
      return pState->lowestPlaneTables && p == lowest ? j2k::kDistortionLowestPlane : j2k::kDistortion;
    };
    // Stores the exponent current at the time of the call, so distExponent may drop only after the
    // last pass of a plane. The entry behind the newest pass is kept at zero.
    const auto record = [&](j2k::PassRecord r, j2k::PassMode m) {
      const int k = pc.nPasses++;
      pc.modeOfPass[k] = m;
      pc.symbolsOfPass[k] = r.symbols;
      pState->passDist[k] = r.distortion;
      pState->passDistShift[k] = pState->distExponent;
      pState->passDist[k + 1] = 0;
    };
    const bool segSymbol = (mode & j2k::kSegSymbol) != 0;
    // On the top plane nothing is significant yet, so the other two passes would have no
    // candidates.
    record(passes.cleanup(top, tables(top), segSymbol), j2k::kMqPass);
    // One plane down, a unit is worth a quarter, hence 2 off the exponent.
    pState->distExponent -= 2;
    for (int p = top - 1; p >= lowest; --p) {
      // The first four planes stay MQ-coded. With sfBits 10 these are planes 9 to 6, and from
      // plane 5 down significance and refinement are raw while cleanup remains MQ.
      if ((mode & j2k::kBypass) && p < sfBits - 4) {
        record(passes.significance<true>(p, tables(p)), j2k::kRawPass);
        record(passes.refinement<true>(p, tables(p)), j2k::kRawPass);
      } else {
        record(passes.significance<false>(p, tables(p)), j2k::kMqPass);
        record(passes.refinement<false>(p, tables(p)), j2k::kMqPass);
      }
      record(passes.cleanup(p, tables(p), segSymbol), j2k::kMqPass);
      pState->distExponent -= 2;
    }
    pc.symbolCount = passes.symbolCount();
  }
  *pNOfPasses = pc.nPasses;
  *pNOfTermPasses = j2k::segmentCount(pc);

  pc.symbolStart = pc.storePass = pc.storedBytes = 0;
  // The per-pass arrays have a valid entry 0 only if a pass was recorded.
  if (pc.nPasses > 0) {
    pc.pPassDecisions = pc.pDecisions;
    pc.pPassContexts = pc.pContexts;
    pc.passSymbols = pc.symbolsOfPass[0];
    pc.passPos = pc.passBytes = 0;
    pc.passMode = pc.modeOfPass[0];
  }
  return zyrStatusOk;
}

// Gives the distortion reduction of passes 0 to passNum together, not of that pass alone.
zyrStatusCode zyriEncodeGetDist_JPEG2K(const EncodeState_JPEG2K* pState, int passNum, double* pDist) {
  if (!pState) return zyrStatusNullPointer;
  if (!j2k::isEncodeState(pState)) return zyrStatusWrongObject;
  if (!pDist) return zyrStatusNullPointer;
  if (passNum < 0 || passNum >= pState->pPassCoder->nPasses) return zyrStatusPassOutOfRange;
  double sum = 0;
  // Passes of different planes have different exponents, so each is scaled before it is added:
  // 6144 with exponent -13, that of the lowest plane, counts as 0.75.
  for (int k = 0; k <= passNum; ++k)
    sum += std::ldexp(static_cast<double>(pState->passDist[k]), pState->passDistShift[k]);
  *pDist = sum;
  return zyrStatusOk;
}

}  // namespace zyr
