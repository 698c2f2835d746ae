// Storing: the symbol lists of a loaded block through the MQ coder and the
// raw packer into the caller's buffers, resumable at any full buffer, with
// every pass's rate and byte count; and the rate and segment-length queries.
#include "frame/implementations.h"
#include "jpeg2000/coder/encoder_state.h"

namespace zyr {

using j2k::EncodePassCoder;

namespace {

// Room that lets a decision write its bytes (two at most) without the queue.
constexpr int kDirectRoom = 2;

// The caller's buffer of one call: the write position and the room left.
struct Output {
  uint8_t* at;
  int room;
  void advance(int n) {
    at += n;
    room -= n;
  }
};

class Storer {
 public:
  Storer(EncodePassCoder& pc, Output& out) : pc_(pc), out_(out) {}

  // Codes the remaining decisions of the current MQ pass; returns the
  // decisions left (0 also when bytes of the last ones stay queued).
  int mqPass() {
    j2k::MqEncoder& mq = pc_.mq;
    deliver(mq.drain(out_.at, out_.room));
    // While two bytes of room remain, a decision's bytes (at most two) go
    // straight into the buffer, with the registers in locals.
    if (pc_.passPos < pc_.passSymbols && out_.room >= kDirectRoom && mq.queueRead == mq.queueWrite) {
      j2k::MqRegisters r = mq.r;
      j2k::Contexts ctx = mq.contexts;
      uint8_t* at = out_.at;
      uint8_t* const last = out_.at + out_.room - (kDirectRoom - 1);
      int32_t discard = mq.discardFirst;
      auto direct = [&](uint32_t b) {
        if (discard)
          discard = 0;
        else
          *at++ = static_cast<uint8_t>(b);
      };
      const uint8_t* decisions = pc_.pPassDecisions;
      const uint8_t* contexts = pc_.pPassContexts;
      int32_t pos = pc_.passPos;
      const int32_t end = pc_.passSymbols;
      while (pos < end && at < last) {
        r.encode(ctx, decisions[pos] != 0, contexts[pos], direct);
        ++pos;
      }
      pc_.passPos = pos;
      pc_.mqPending = 1;
      mq.r = r;
      mq.contexts = ctx;
      mq.discardFirst = discard;
      mq.queueRead = mq.queueWrite = 0;
      deliver(static_cast<int>(at - out_.at));
    }
    while (out_.room > 0 && pc_.passPos < pc_.passSymbols) {
      mq.queueWrite = mq.queueRead = 0;
      mq.encode(pc_.pPassDecisions[pc_.passPos] != 0, pc_.pPassContexts[pc_.passPos]);
      ++pc_.passPos;
      pc_.mqPending = 1;
      deliver(mq.drain(out_.at, out_.room));
    }
    return pc_.passSymbols - pc_.passPos;
  }

  // Terminates the MQ segment: 0 once it is complete and the coder has
  // restarted; otherwise bytes wait in the queue (or there was no room), and
  // the next mqPass delivers them.
  int mqFlush() {
    j2k::MqEncoder& mq = pc_.mq;
    if (out_.room == 0) return 1;
    deliver(mq.drain(out_.at, out_.room));
    if (pc_.mqPending) mq.terminate(pc_.termType);
    pc_.mqPending = 0;
    int n = mq.queueWrite - mq.queueRead;
    mq.dropFirst(n);
    if (n == 0) {
      mq.start();
      return 0;
    }
    return n;
  }

  // Packs the remaining decisions of the current raw pass; returns the
  // decisions left.
  int rawPass() {
    while (pc_.passPos < pc_.passSymbols && out_.room > 0) {
      uint8_t byte;
      if (pc_.raw.add(pc_.pPassDecisions[pc_.passPos++] & 1u, byte)) {
        *out_.at = byte;
        deliver(1);
      }
    }
    return pc_.passSymbols - pc_.passPos;
  }

  void rawTerminate() {
    if (pc_.raw.holdsBits()) {
      *out_.at = pc_.raw.paddedByte();
      deliver(1);
    }
    pc_.raw.start();
  }

  // Codes the current pass and terminates its segment; true once complete.
  bool codeAndTerminate() {
    if (pc_.passMode == j2k::kMqPass) {
      for (;;) {
        if (mqPass() > 0) return false;
        if (mqFlush() == 0) return true;
        if (out_.room == 0) return false;
      }
    }
    if (rawPass() > 0 || out_.room == 0) return false;
    rawTerminate();
    return true;
  }

  // Codes the current pass without terminating; true once it has no
  // decision left.
  bool codeOnly() { return (pc_.passMode == j2k::kMqPass ? mqPass() : rawPass()) == 0; }

  void endPass() {
    const int k = pc_.storePass;
    pc_.storedBytes += pc_.passBytes;
    pc_.rateOfPass[k] = pc_.storedBytes + bytesToClose();
    if (pc_.rateOfPass[k] == pc_.storedBytes)
      for (int j = k; j >= 1 && pc_.rateOfPass[j] < pc_.rateOfPass[j - 1]; --j)
        pc_.rateOfPass[j - 1] = pc_.rateOfPass[j];
    pc_.bytesOfPass[k] = pc_.passBytes;
    pc_.symbolStart += pc_.symbolsOfPass[k];
    pc_.storePass = k + 1;
    if (pc_.storePass < pc_.nPasses) {
      pc_.pPassDecisions = pc_.pDecisions + pc_.symbolStart;
      pc_.pPassContexts = pc_.pContexts + pc_.symbolStart;
      pc_.passSymbols = pc_.symbolsOfPass[k + 1];
      pc_.passMode = pc_.modeOfPass[k + 1];
    }
    pc_.passPos = 0;
    pc_.passBytes = 0;
    if (pc_.resetContexts) pc_.mq.contexts = j2k::kInitialContexts;
  }

 private:
  void deliver(int n) {
    out_.advance(n);
    pc_.passBytes += n;
  }

  // Bytes a decoder still needs to reach the end of a pass that has not been
  // terminated: the partial raw byte, or what a flush of the MQ coder would
  // add (one fewer before the first byte, which is never delivered).
  int bytesToClose() const {
    if (pc_.passMode == j2k::kRawPass) return pc_.raw.holdsBits() ? 1 : 0;
    if (!pc_.mqPending) return 0;
    const j2k::MqRegisters& r = pc_.mq.r;
    const int limit = r.pendingByte >= 0xFE ? 5 : 4;
    const int e = r.CT < limit ? 5 : 4;
    return r.bytesFormed == 0 ? e - 1 : e;
  }

  EncodePassCoder& pc_;
  Output& out_;
};

}  // namespace

zyrStatusCode zyriEncodeStoreBits_JPEG2K_1u(uint8_t* pDst, int* pDstLen, EncodeState_JPEG2K* pState,
                                            int* pIsNotFinish) {
  if (!pState) return zyrStatusNullPointer;
  if (!j2k::isEncodeState(pState)) return zyrStatusWrongObject;
  if (!pDst || !pDstLen || !pIsNotFinish) return zyrStatusNullPointer;
  if (*pDstLen < 1) return zyrStatusBadSize;
  EncodePassCoder& pc = *pState->pPassCoder;
  if (pc.nPasses == 0) {
    *pDstLen = 0;
    *pIsNotFinish = 0;
    return zyrStatusOk;
  }
  Output out{pDst, *pDstLen};
  Storer storer(pc, out);
  if (pc.termEveryPass) {
    while (pc.storePass < pc.nPasses && out.room > 0) {
      if (!storer.codeAndTerminate()) break;
      storer.endPass();
    }
  } else {
    while (pc.storePass < pc.nPasses - 1 && out.room > 0) {
      const bool endsSegment = pc.modeOfPass[pc.storePass] != pc.modeOfPass[pc.storePass + 1];
      if (!(endsSegment ? storer.codeAndTerminate() : storer.codeOnly())) break;
      storer.endPass();
    }
    while (pc.storePass == pc.nPasses - 1 && out.room > 0) {
      if (!storer.codeAndTerminate()) break;
      storer.endPass();
    }
  }
  const int written = *pDstLen - out.room;
  *pDstLen = written;
  // A rate that ends on a byte 0xFF can drop it: the decoder supplies 0xFF
  // past the end.
  const int64_t total = int64_t{pc.storedBytes} + pc.passBytes, before = total - written;
  for (int j = 0; j < pc.storePass; ++j) {
    const int64_t r = pc.rateOfPass[j];
    if (r > before && r <= total && pDst[r - 1 - before] == 0xFF) pc.rateOfPass[j] = static_cast<int32_t>(r - 1);
  }
  *pIsNotFinish = pc.storePass < pc.nPasses ? 1 : 0;
  return zyrStatusOk;
}

zyrStatusCode zyriEncodeGetRate_JPEG2K(const EncodeState_JPEG2K* pState, int passNum, int* pRate) {
  if (!pState) return zyrStatusNullPointer;
  if (!j2k::isEncodeState(pState)) return zyrStatusWrongObject;
  if (!pRate) return zyrStatusNullPointer;
  const EncodePassCoder& pc = *pState->pPassCoder;
  if (passNum < 0 || passNum >= pc.nPasses) return zyrStatusPassOutOfRange;
  *pRate = pc.rateOfPass[passNum];
  return zyrStatusOk;
}

zyrStatusCode zyriEncodeGetTermPassLen_JPEG2K(const EncodeState_JPEG2K* pState, int termPassNum, int* pTermPassLen) {
  if (!pState) return zyrStatusNullPointer;
  if (!j2k::isEncodeState(pState)) return zyrStatusWrongObject;
  if (!pTermPassLen) return zyrStatusNullPointer;
  const EncodePassCoder& pc = *pState->pPassCoder;
  if (termPassNum < 0 || termPassNum >= j2k::segmentCount(pc)) return zyrStatusPassOutOfRange;
  if (pc.termEveryPass) {
    *pTermPassLen = pc.bytesOfPass[termPassNum];
    return zyrStatusOk;
  }
  int length = 0, segment = 0;
  for (int k = 0; k < pc.nPasses; ++k) {
    if (k > 0 && pc.modeOfPass[k] != pc.modeOfPass[k - 1]) ++segment;
    if (segment == termPassNum) length += pc.bytesOfPass[k];
  }
  *pTermPassLen = length;
  return zyrStatusOk;
}

}  // namespace zyr
