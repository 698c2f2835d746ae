// Baseline block encoding (T.81 F.1.2): the byte-buffer encoder with its
// fast path, and the Direct encoder that writes at a bit position.
#include <cstddef>

#include "common/scalar.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/huffman/baseline_coding.h"
#include "jpeg/huffman/baseline_symbols.h"
#include "jpeg/huffman/bit_writer.h"
#include "jpeg/huffman/huffman_state.h"
#include "jpeg/huffman/huffman_tables.h"

namespace zyr {
namespace {

using huffman::BitWriter;
using huffman::BlockBitWriter;
using huffman::EncodeTable;

int32_t magnitudeOf(int32_t v) { return v < 0 ? -v : v; }

// huffman::category without a branch on 0: the bit length of m is that of
// 2m + 1 less one (m below 2^31).
inline int categoryOf(uint32_t m) { return 31 - __builtin_clz(2 * m + 1); }

// Byte offsets of the bit writer's fields in an EncodeHuffmanState.
constexpr int kAccumulatorOffset = 0;
constexpr int kPendingBitsOffset = 8;
static_assert(offsetof(huffman::EncodeStateHead, accumulator) == kAccumulatorOffset &&
              offsetof(huffman::EncodeStateHead, pendingBits) == kPendingBitsOffset);

// Codes the symbols of the pending coefficients of the block pSrc (bits of
// the zig-zag mask, lowest first; `next` the position after the one coded
// last) into the 64-bit word of a BlockBitWriter (its low `count` bits
// pending) for as long as each has a run below 16, a code, and an item that
// fits beside the bits held, and `left` (1 or more) is not used up: one is
// taken per two symbols coded.  Stops at the first symbol that cannot be
// coded here, leaving it pending, when `left` reaches 0, or when none is
// left.  Every AC value of the block must lie within kSymbolTables' reach,
// which gives its category and extra bits by the value.  With x86-64 one
// loop of two symbols, 27 instructions per symbol, 26 with BMI2 (the
// compiler's form of it has some ten more, most of them register copies);
// elsewhere every symbol is left to the caller's careful step.
[[gnu::always_inline]] inline void appendSymbols(const int16_t* pSrc, const uint8_t* acCodes,
                                                 uint64_t& pending, uint64_t& next, uint64_t& word, int& count,
                                                 uint64_t& left) {
#if defined(__x86_64__)
  constexpr uint64_t kWordBits = 64;
  uint64_t free = kWordBits - static_cast<uint64_t>(count);  // bits the word takes before it must be emitted
  uint64_t k, t, item, length, size;
  // Shifts by a register: with BMI2 (the AVX2 and AVX-512 builds) in one
  // instruction and any register; else the counts go through CL, so the
  // category is held there.  The clear of the lowest bit is a subtraction
  // and an AND on every build: BMI1's one instruction for it made the whole
  // encoder 3% slower on the processor it was measured on.
#if defined(__BMI2__)
#define ZYR_SHIFT_CODE "shlx %[s], %[t], %[t]\n\t"
#define ZYR_SHIFT_WORD "shlx %[length], %[word], %[word]\n\t"
#define ZYR_SIZE_REG "=&r"
#else
#define ZYR_SHIFT_CODE "shl %%cl, %[t]\n\t"
#define ZYR_SHIFT_WORD "mov %k[length], %%ecx\n\tshl %%cl, %[word]\n\t"
#define ZYR_SIZE_REG "=&c"
#endif
#define ZYR_CLEAR_LOWEST "lea -1(%[pending]), %[t]\n\tand %[t], %[pending]\n\t"
  // One symbol at zig-zag position K, the one coded before it at PREV (so
  // that the run is K - PREV - 1, its 16 x run folded into the table's
  // address); it leaves a clear of the lowest pending bit whose flags tell
  // whether any is left.  FAIL is taken when it cannot be coded here, SPILL
  // when it does not fit.  The pair of symbols alternates two registers for
  // the position, so that no move carries it from one symbol to the next;
  // `next` is the second one, and each exit sets it one past the position
  // coded last.
#define ZYR_SYMBOL(K, PREV, FAIL, SPILL) \
      "tzcnt %[pending], %[" K "]\n\t" \
      "mov %[" K "], %[t]\n\t" \
      "sub %[" PREV "], %[t]\n\t"  /* the run + 1 */ \
      "cmp $16, %[t]\n\t" \
      "ja " FAIL "\n\t" \
      "movzbl %c[zigzag](%[tables],%[" K "]), %k[item]\n\t" \
      "movswq (%[src],%[item],2), %[item]\n\t"  /* the value v */ \
      "movzbl %c[category](%[tables],%[item]), %k[s]\n\t"  /* its category s */ \
      "movzwl %c[extra](%[tables],%[item],2), %k[item]\n\t"  /* its extra bits */ \
      "shl $4, %[t]\n\t" \
      "add %[s], %[t]\n\t"  /* the symbol 16 x run + s, plus 16 */ \
      "movzwl 2-4*16(%[ac],%[t],4), %k[length]\n\t" \
      "movzwl -4*16(%[ac],%[t],4), %k[t]\n\t" \
      "test %k[length], %k[length]\n\t" \
      "jz " FAIL "\n\t"  /* no code */ \
      ZYR_SHIFT_CODE \
      "or %[t], %[item]\n\t"  /* code << s | extra bits */ \
      "add %k[s], %k[length]\n\t" \
      "sub %[length], %[free]\n\t" \
      "jb " SPILL "\n\t"  /* does not fit */ \
      ZYR_SHIFT_WORD \
      "or %[item], %[word]\n\t" \
      ZYR_CLEAR_LOWEST
  asm("dec %[next]\n"  /* the position coded last */
      "1:\n\t"
      ZYR_SYMBOL("k", "next", "7f", "4f")
      "jz 6f\n\t"
      ZYR_SYMBOL("next", "k", "6f", "3f")
      "jz 7f\n\t"
      "dec %[left]\n\t"
      "jnz 1b\n\t"
      "jmp 7f\n"
      "3:\n\t"  /* the second symbol did not fit */
      "add %[length], %[free]\n"
      "6:\n\t"  /* the first symbol coded last */
      "lea 1(%[k]), %[next]\n\t"
      "jmp 9f\n"
      "4:\n\t"  /* the first symbol did not fit */
      "add %[length], %[free]\n"
      "7:\n\t"  /* the second symbol, or the one before the pair, coded last */
      "inc %[next]\n"
      "9:"
      : [pending] "+r"(pending), [next] "+r"(next), [left] "+r"(left), [word] "+r"(word), [free] "+r"(free), [k] "=&r"(k),
        [t] "=&r"(t), [item] "=&r"(item), [length] "=&r"(length), [s] ZYR_SIZE_REG(size)
      : [src] "r"(pSrc), [tables] "r"(&huffman::kSymbolTables), [ac] "r"(acCodes),
        [extra] "i"(offsetof(huffman::SymbolTables, extraByValue) + 2 * (huffman::kTableReach - 1)),
        [zigzag] "i"(offsetof(huffman::SymbolTables, zigzagToNatural)),
        [category] "i"(offsetof(huffman::SymbolTables, categoryByValue) + huffman::kTableReach - 1),
        "m"(*reinterpret_cast<const int16_t(*)[64]>(pSrc)),
        "m"(*reinterpret_cast<const uint8_t(*)[huffman::kEncodeSpecBytes]>(acCodes))
      : "cc");
#undef ZYR_SHIFT_CODE
#undef ZYR_SHIFT_WORD
#undef ZYR_CLEAR_LOWEST
#undef ZYR_SIZE_REG
#undef ZYR_SYMBOL
  count = static_cast<int>(kWordBits - free);
#else
  (void)pSrc, (void)acCodes, (void)pending, (void)next, (void)word, (void)count, (void)left;
#endif
}

// AC symbols coded between two emissions of the whole bytes held (an even
// number: appendSymbols counts pairs).  Each
// emission costs some 20 instructions, while the loop's test for room fails
// (a mispredicted branch) far less often the fewer bits it starts with.
constexpr uint64_t kSymbolsBeforeFinish = 6;
constexpr uint64_t kPairsBeforeFinish = kSymbolsBeforeFinish / 2;
static_assert(kSymbolsBeforeFinish % 2 == 0);

// The fast form: the non-zero mask of all coefficients found at once, then
// one step per non-zero coefficient, each symbol's code and extra bits
// appended as one item.  Returns 0, -64 for a symbol without a code (the AC
// value -32768 included), or kDecline from a writer short of room.

template <class Room>
[[gnu::always_inline]] inline zyrStatusCode encodeBlock(const int16_t* pSrc, int16_t* pLastDC,
                                                        const EncodeHuffmanSpec* pDcTable,
                                                        const EncodeHuffmanSpec* pAcTable, BlockBitWriter<Room>& out) {
  const EncodeTable dc(pDcTable), ac(pAcTable);
  huffman::BaselineSymbols sym;
  huffman::findSymbols(pSrc, &sym);
  const int32_t dcValue = loadAt<int16_t>(pSrc, 0);
  const int32_t diff = dcValue - *pLastDC;
  *pLastDC = static_cast<int16_t>(dcValue);
  // The difference's parts from the value tables when they reach it (as
  // good as always), else computed.
  int dcCategory;
  uint32_t dcExtra;
  if (const uint32_t at = static_cast<uint32_t>(diff + huffman::kTableReach - 1); at < huffman::kTableValues) [[likely]] {
    dcCategory = huffman::kSymbolTables.categoryByValue[at];
    dcExtra = huffman::kSymbolTables.extraByValue[at];
  } else {
    dcCategory = categoryOf(static_cast<uint32_t>(magnitudeOf(diff)));
    dcExtra = huffman::extraBits(diff, dcCategory);
  }
  const uint32_t dcEntry = dc.entry(static_cast<uint32_t>(dcCategory));
  if (huffman::entryLength(dcEntry) == 0) return zyrStatusBadHuffmanTable;
  // At most 7 bits are held at the start of a block (the library leaves no
  // more, and the Direct encoder keeps a part byte), so the DC item of up to
  // 32 bits fits.
  out.append((uint64_t{huffman::entryCode(dcEntry)} << dcCategory) | dcExtra,
             static_cast<int>(huffman::entryLength(dcEntry)) + dcCategory);
  if (sym.wide) [[unlikely]] {
    for (int n = 1; n < 64; ++n)  // no AC symbol codes -32768
      if (loadAt<int16_t>(pSrc, n) == -32768) return zyrStatusBadHuffmanTable;
  }
  // The whole bytes held out now, so that the AC symbols start with at most
  // 7 bits held: most blocks' AC bits then fit beside them, and the fast
  // loop's test for room rarely fails (a branch mispredicted when it does).
  if (const zyrStatusCode st = out.finish()) return st;

  // The non-zero AC coefficients by bit scans, lowest first: clearing the
  // lowest bit is the one step that carries from symbol to symbol (a shift
  // by the run would chain the scan, the add and the shift).  The common
  // symbols go through appendSymbols, kSymbolsBeforeFinish at a time (a
  // count its exit predicts well), the whole bytes held emitted after each
  // group; each symbol it leaves (a run of 16 or more, a symbol without a
  // code, an item that does not fit, every symbol of a block beyond the
  // tables' reach) is coded here.
  uint64_t pending = sym.nonzero & ~uint64_t{1};
  uint64_t next = 1;  // the zig-zag position after the coefficient coded last
  const uint8_t* const acCodes = reinterpret_cast<const uint8_t*>(pAcTable);
  uint64_t left = kPairsBeforeFinish;
  while (pending) {
    if (!sym.wide) appendSymbols(pSrc, acCodes, pending, next, out.word(), out.pendingCount(), left);
    if (!pending) break;
    if (left == 0) {
      if (const zyrStatusCode st = out.finish()) return st;
      left = kPairsBeforeFinish;
      continue;
    }
    const uint64_t k = static_cast<uint32_t>(__builtin_ctzll(pending));
    pending &= pending - 1;
    uint64_t run = k - next;
    next = k + 1;
    if (run >= huffman::kZeroRunLength) [[unlikely]] {
      const uint32_t zeroRun = ac.entry(huffman::kZeroRun16);
      if (huffman::entryLength(zeroRun) == 0) return zyrStatusBadHuffmanTable;
      do {
        if (const zyrStatusCode st =
                out.put(huffman::entryCode(zeroRun), static_cast<int>(huffman::entryLength(zeroRun))))
          return st;
        run -= huffman::kZeroRunLength;
      } while (run >= huffman::kZeroRunLength);
    }
    const int32_t v = loadAt<int16_t>(pSrc, huffman::kSymbolTables.zigzagToNatural[k]);
    const int size = categoryOf(static_cast<uint32_t>(magnitudeOf(v)));  // below 16: -32768 is refused above
    const uint32_t entry = ac.entry(16 * run + static_cast<uint32_t>(size));
    if (huffman::entryLength(entry) == 0) return zyrStatusBadHuffmanTable;
    if (const zyrStatusCode st = out.put((uint64_t{huffman::entryCode(entry)} << size) | huffman::extraBits(v, size),
                                         static_cast<int>(huffman::entryLength(entry)) + size))
      return st;
  }
  if (next != 64) {  // the last coefficient is not at zig-zag 63
    const uint32_t eob = ac.entry(huffman::kEndOfBlock);
    if (huffman::entryLength(eob) == 0) return zyrStatusBadHuffmanTable;
    if (const zyrStatusCode st = out.put(huffman::entryCode(eob), static_cast<int>(huffman::entryLength(eob))))
      return st;
  }
  return out.finish();
}

}  // namespace

// The general form, symbol by symbol through the bit writer of the state.
zyrStatusCode ownzj_EncodeHuffman8x8_General(const int16_t* pSrc, uint8_t* pDst, int dstLen, int* pDstCurrPos,
                                             int16_t* pLastDC, const EncodeHuffmanSpec* pDcTable,
                                             const EncodeHuffmanSpec* pAcTable, EncodeHuffmanState* pEncHuffState) {
  auto h = huffman::loadState(pEncHuffState);
  BitWriter out(pDst, dstLen, *pDstCurrPos, h.accumulator, h.pendingBits);
  const EncodeTable dc(pDcTable), ac(pAcTable);
  const auto run = [&]() -> zyrStatusCode {
    const int32_t dcValue = loadAt<int16_t>(pSrc, 0);
    const int32_t diff = dcValue - *pLastDC;
    *pLastDC = static_cast<int16_t>(dcValue);
    const int dcCategory = huffman::category(static_cast<uint32_t>(magnitudeOf(diff)));
    if (const zyrStatusCode st =
            out.putSymbol(dc.entry(static_cast<uint32_t>(dcCategory)), huffman::extraBits(diff, dcCategory), dcCategory))
      return st;
    int zeros = 0;
    for (int k = 1; k < 64; ++k) {
      const int32_t v = loadAt<int16_t>(pSrc, jpeg::kZigzagToNatural[k]);
      if (v == 0) {
        ++zeros;
        continue;
      }
      for (; zeros >= huffman::kZeroRunLength; zeros -= huffman::kZeroRunLength)
        if (const zyrStatusCode st = out.putSymbol(ac.entry(huffman::kZeroRun16), 0, 0)) return st;
      const int size = huffman::category(static_cast<uint32_t>(magnitudeOf(v)));
      if (size > huffman::kMaxAcCategory) return zyrStatusBadHuffmanTable;  // no AC symbol codes -32768
      if (const zyrStatusCode st =
              out.putSymbol(ac.entry(static_cast<uint32_t>(zeros * 16 + size)), huffman::extraBits(v, size), size))
        return st;
      zeros = 0;
    }
    return zeros ? out.putSymbol(ac.entry(huffman::kEndOfBlock), 0, 0) : zyrStatusOk;
  };
  const zyrStatusCode st = run();
  *pDstCurrPos = out.pos;
  h.accumulator = out.accumulator;
  h.pendingBits = out.pending;
  huffman::storeState(pEncHuffState, h);
  return st;
}

namespace {

// The exported call with its arguments checked in order, the flush, and a
// state whose pending count the library never leaves; reached only when the
// fast path's one chain of tests fails.
[[gnu::noinline, gnu::cold]] zyrStatusCode checkedEncode(const int16_t* pSrc, uint8_t* pDst, int dstLen,
                                                         int* pDstCurrPos, int16_t* pLastDC,
                                                         const EncodeHuffmanSpec* pDcTable,
                                                         const EncodeHuffmanSpec* pAcTable,
                                                         EncodeHuffmanState* pEncHuffState, int bFlushState) {
  if (const auto failure = check::inOrder(check::pointer(pDst), check::length(dstLen),
                                          check::pointers(pDstCurrPos, pEncHuffState)))
    return failure;
  if (const auto failure = huffman::checkPosition(*pDstCurrPos, dstLen)) return failure;
  if (bFlushState) return ownzj_FlushEncodeHuffmanState(pDst, dstLen, pDstCurrPos, pEncHuffState);
  if (const auto failure = check::pointers(pSrc, pLastDC, pDcTable, pAcTable)) return failure;
  return ownzj_EncodeHuffman8x8_General(pSrc, pDst, dstLen, pDstCurrPos, pLastDC, pDcTable, pAcTable, pEncHuffState);
}

}  // namespace

zyrStatusCode zyriEncodeHuffman8x8_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int dstLen, int* pDstCurrPos,
                                                 int16_t* pLastDC, const EncodeHuffmanSpec* pDcTable,
                                                 const EncodeHuffmanSpec* pAcTable, EncodeHuffmanState* pEncHuffState,
                                                 int bFlushState) {
  uint8_t* const state = reinterpret_cast<uint8_t*>(pEncHuffState);
  // Every check passing is one chain of tests; which one failed, and so the
  // status, is checkedEncode's to find.
  const bool plain = pDst && dstLen >= 1 && pDstCurrPos && pEncHuffState && !bFlushState && pSrc && pLastDC &&
                     pDcTable && pAcTable && huffman::checkPosition(*pDstCurrPos, dstLen) == zyrStatusOk &&
                     static_cast<uint32_t>(loadUnaligned<int32_t>(state + kPendingBitsOffset)) <=
                         huffman::kMaxWriterPending;  // as the library leaves it
  if (__builtin_expect(!plain, 0))
    return checkedEncode(pSrc, pDst, dstLen, pDstCurrPos, pLastDC, pDcTable, pAcTable, pEncHuffState, bFlushState);

  // Fast path on copies of the predictor, position and state; the bytes it
  // writes lie at and after the position, and the general path writes the
  // same ones when it declines.  Only the accumulator and its bit count take
  // part, read and written as single fields (a store that the next call's
  // loads cover exactly).
  const uint64_t accumulator = loadUnaligned<uint64_t>(state + kAccumulatorOffset);
  const int32_t pendingCount = loadUnaligned<int32_t>(state + kPendingBitsOffset);
  const int32_t start = *pDstCurrPos;
  BlockBitWriter<huffman::BoundedRoom> out(pDst, dstLen, start, accumulator >> (huffman::kWriterTop - pendingCount),
                                           pendingCount);
  int16_t lastDC = *pLastDC;
  if (encodeBlock(pSrc, &lastDC, pDcTable, pAcTable, out) == zyrStatusOk) {
    // Once a byte is emitted the general writer's bits above 31 are 0.
    const int32_t end = out.position(pDst);
    const uint64_t kept = end > start ? huffman::kLow32 : ~uint64_t{0};
    storeUnaligned<uint64_t>(state + kAccumulatorOffset, out.writerAccumulator() & kept);
    storeUnaligned<int32_t>(state + kPendingBitsOffset, out.count());
    *pDstCurrPos = end;
    *pLastDC = lastDC;
    return zyrStatusOk;
  }
  return ownzj_EncodeHuffman8x8_General(pSrc, pDst, dstLen, pDstCurrPos, pLastDC, pDcTable, pAcTable, pEncHuffState);
}

zyrStatusCode zyriEncodeHuffman8x8_Direct_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int* pDstBitsLen,
                                                        int16_t* pLastDC, const EncodeHuffmanSpec* pDcTable,
                                                        const EncodeHuffmanSpec* pAcTable) {
  if (const auto failure = check::pointers(pSrc, pDst, pDstBitsLen, pLastDC, pDcTable, pAcTable)) return failure;
  if (*pDstBitsLen < 0) return zyrStatusParameterOutOfRange;
  const int32_t start = *pDstBitsLen / 8, kept = *pDstBitsLen % 8;
  const uint32_t keptBits = kept ? static_cast<uint32_t>(pDst[start] >> (8 - kept)) : 0;
  BlockBitWriter<huffman::CallerRoom> out(pDst, 0, start, keptBits, kept);
  if (const zyrStatusCode st = encodeBlock(pSrc, pLastDC, pDcTable, pAcTable, out))
    return st;
  const int partial = out.count();
  const int32_t end = out.position(pDst);
  if (partial) pDst[end] = static_cast<uint8_t>(out.heldBits() << (8 - partial));  // completed by the next call
  *pDstBitsLen = addWrapI32(mulWrapI32(end, 8), partial);
  return zyrStatusOk;
}

}  // namespace zyr
