// The code-block encoder's state: what a load leaves for storing (the symbol
// lists and per-pass records), the coders that storing drives, and the
// distortion bookkeeping.
#pragma once

#include <cstdint>

#include "jpeg2000/coder/coding_model.h"
#include "jpeg2000/coder/mq_encoder.h"
#include "zyrjp/jpeg2000_coder.h"

namespace zyr::j2k {

inline constexpr char kEncodeTag[4] = {'D', 'S', 'M', 'L'};
inline constexpr int kPassSlots = 110;
inline constexpr int kDistSlots = 109;
// Symbols per column of a stripe the lists are sized for.
inline constexpr int64_t kSymbolsPerStripeColumn = 1090;

enum PassMode : int32_t { kMqPass = 0, kRawPass = 1 };

struct EncodePassCoder {
  MqEncoder mq;
  RawPacker raw;
  // The pass being stored.
  const uint8_t* pPassDecisions;
  const uint8_t* pPassContexts;
  int32_t passSymbols, passPos, passBytes;
  int32_t mqPending;  // an MQ decision was coded since the last termination
  int32_t termType;
  int32_t passMode;
  // What the load recorded.
  uint8_t* pContexts;
  uint8_t* pDecisions;
  int32_t nPasses;
  int32_t symbolsOfPass[kPassSlots];
  int32_t bytesOfPass[kPassSlots];
  int32_t modeOfPass[kPassSlots];
  int32_t rateOfPass[kPassSlots];
  int32_t storedBytes, symbolCount, symbolStart, storePass;
  int32_t resetContexts, termEveryPass;
};

// Number of codeword segments of the recorded passes.
inline int segmentCount(const EncodePassCoder& pc) {
  if (pc.termEveryPass) return pc.nPasses;
  int n = 1;
  for (int k = 0; k + 1 < pc.nPasses; ++k) n += pc.modeOfPass[k] != pc.modeOfPass[k + 1];
  return n;
}

}  // namespace zyr::j2k

struct EncodeState_JPEG2K {
  char tag[4];
  zyr::j2k::EncodePassCoder* pPassCoder;
  int32_t passDist[zyr::j2k::kDistSlots];
  int32_t passDistShift[zyr::j2k::kDistSlots];
  int32_t distExponent;
  int32_t lowestPlaneTables;
  int32_t lowestPlane;
  uint32_t* pContextRows;
  // The largest block the lists and rows were sized for.
  int32_t maxWidth, maxHeight;
};

namespace zyr::j2k {
inline bool isEncodeState(const EncodeState_JPEG2K* s) {
  return s->tag[0] == kEncodeTag[0] && s->tag[1] == kEncodeTag[1] && s->tag[2] == kEncodeTag[2] &&
         s->tag[3] == kEncodeTag[3];
}
}  // namespace zyr::j2k
