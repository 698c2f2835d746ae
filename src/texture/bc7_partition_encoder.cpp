// The full encoding of one BC7 partition: the estimate quantised to the
// mode's precision (p-bit included), indices with the anchor rule, every
// endpoint channel refined by halving-step and alternating searches and an
// exhaustive window, the p-bits by majority vote, and the packed block.
//
// All errors are sums of squared byte differences, exact integers (held as
// int32, which gives the same values as the doubles of the format's rule).
// The error returned, by which the search ranks candidates, is measured
// before the p-bit vote; the error of the block as written (after the vote
// has settled the endpoints' lowest bits) is measured as well, for the
// caller to report.
#include <algorithm>
#include <cstring>

#include "texture/bc7_encoder.h"

namespace zyr {

namespace {

using texture::bc7::fitTexel;
using texture::bc7::kNoError;
using texture::bc7::kMaxSubsets;
using texture::bc7::Palette;

// Endpoints at the mode's precision with the p-bit: subset, end, R, G, B, A.
using Endpoints = uint8_t[kMaxSubsets][2][4];

struct Setup {
  int mode;
  const BC7ModeInfo& info;
  int subsets;
  uint32_t map;
  texture::bc7::IndexWidths widths;
  Setup(int m, int partition, int indexSelection)
      : mode(m),
        info(kBC7ModeInfo[m]),
        subsets(texture::bc7::subsetsOf(m)),
        map(texture::bc7::subsetMap(m, partition)),
        widths(texture::bc7::indexWidths(m, indexSelection)) {}
  int subsetOf(int texel) const { return texture::bc7::subsetOf(map, texel); }
};

using texture::bc7::quantize;
using texture::bc7::unquantize;

}  // namespace

// The palette of one subset from its endpoints e0, e1 at p-bit precision.
void ownzj_BuildPalette_BC7(int mode, int indexSelection, const uint8_t (*endpoints)[4], Palette* palette) {
  const BC7ModeInfo& info = kBC7ModeInfo[mode];
  uint32_t e[2] = {};
  for (int end = 0; end < 2; ++end)
    for (int c = 0; c < 4; ++c) e[end] |= uint32_t{unquantize(endpoints[end][c], info.colourBitsWithP[c])} << (8 * c);
  texture::bc7::fillPalette(e[0], e[1], texture::bc7::indexWidths(mode, indexSelection), palette);
}

namespace {

// The members of one subset, in raster order.
struct Members {
  uint32_t texel[16];
  int count = 0;
};

// The error of a subset with the given endpoints; a sum that exceeds `bound`
// stops early (the trial is then not better than the bound).
int32_t subsetError(const Setup& s, int indexSelection, const Members& members, const uint8_t (*endpoints)[4],
                    int32_t bound) {
  Palette palette;
  ownzj_BuildPalette_BC7(s.mode, indexSelection, endpoints, &palette);
  int32_t sum = 0;
  for (int i = 0; i < members.count; ++i) {
    sum += fitTexel(members.texel[i], palette).error;
    if (sum > bound) break;
  }
  return sum;
}

struct Indices {
  uint8_t colour[16], alpha[16];
  int32_t subsetError[kMaxSubsets];
};

}  // namespace

// Indices of every texel and the error of every subset, with the anchor rule:
// a subset whose anchor index has its top bit set exchanges its endpoints
// and inverts its indices (colour and alpha apart when they have two sets).
void ownzj_AssignIndices_BC7(int mode, const uint8_t (*block)[4], int partition, int indexSelection,
                             Endpoints endpoints, uint8_t* colourIndices, uint8_t* alphaIndices,
                             int32_t* subsetErrors) {
  const Setup s(mode, partition, indexSelection);
  Palette palette[kMaxSubsets];
  for (int k = 0; k < s.subsets; ++k) {
    ownzj_BuildPalette_BC7(mode, indexSelection, endpoints[k], &palette[k]);
    subsetErrors[k] = 0;
  }
  for (int t = 0; t < 16; ++t) {
    const int k = s.subsetOf(t);
    const auto fit = fitTexel(texture::bc7::texelWord(block[t]), palette[k]);
    colourIndices[t] = static_cast<uint8_t>(fit.colourIndex);
    if (s.widths.alpha) alphaIndices[t] = static_cast<uint8_t>(fit.alphaIndex);
    subsetErrors[k] += fit.error;
  }
  const auto& anchors = texture::bc7::kAnchorsBySubsets[s.subsets - 1][partition];
  const int n = 1 << s.widths.colour;
  const int swapChannels = s.widths.alpha ? 3 : 4;
  for (int k = 0; k < s.subsets; ++k) {
    if (colourIndices[anchors.texel[k]] & (n / 2)) {
      for (int c = 0; c < swapChannels; ++c) std::swap(endpoints[k][0][c], endpoints[k][1][c]);
      for (int t = 0; t < 16; ++t)
        if (s.subsetOf(t) == k) colourIndices[t] = static_cast<uint8_t>(n - 1 - colourIndices[t]);
    }
  }
  if (s.widths.alpha) {
    const int m = 1 << s.widths.alpha;
    if (alphaIndices[0] & (m / 2)) {
      std::swap(endpoints[0][0][3], endpoints[0][1][3]);
      for (int t = 0; t < 16; ++t) alphaIndices[t] = static_cast<uint8_t>(m - 1 - alphaIndices[t]);
    }
  }
}

namespace {

struct StepResult {
  int32_t error;
  int value;
};

// Halving-step search of channel c of endpoint `end`, from the best error b.
StepResult stepSearch(const Setup& s, int indexSelection, const Members& members, uint8_t (*endpoints)[4], int end,
                      int c, int32_t best) {
  const int p = s.info.colourBitsWithP[c];
  const uint8_t original = endpoints[end][c];
  int v = original;
  for (int step = 1 << (p - 1); step >= 1; step >>= 1) {
    int moved = 0;
    for (const int offset : {-step, step}) {
      const int candidate = v + offset;
      if (candidate < 0 || candidate >= (1 << p)) continue;
      endpoints[end][c] = static_cast<uint8_t>(candidate);
      const int32_t e = subsetError(s, indexSelection, members, endpoints, best);
      if (e < best) {
        best = e;
        moved = offset;
      }
    }
    endpoints[end][c] = original;
    v += moved;
  }
  endpoints[end][c] = original;
  return {best, v};
}

// Exhaustive search of the value pairs within 5 of the current ones, in an
// order that keeps the two values' order (the top value is never tried for e1).
void ownzj_SearchEndpointWindow_BC7(const Setup& s, const Members& members, int indexSelection, int c, int32_t* error,
                                    uint8_t (*endpoints)[4]) {
  if (*error == 0) return;
  const int p = s.info.colourBitsWithP[c];
  if (p == 0) return;
  const int top = (1 << p) - 1;
  const int e0 = endpoints[0][c], e1 = endpoints[1][c];
  const int lo0 = std::max(e0 - 5, 0), hi0 = std::min(e0 + 5, top);
  const int lo1 = std::max(e1 - 5, 0), hi1 = std::min(e1 + 5, top);
  int32_t best = *error;
  int best0 = -1, best1 = -1;
  const auto trial = [&](int t0, int t1) {
    endpoints[0][c] = static_cast<uint8_t>(t0);
    endpoints[1][c] = static_cast<uint8_t>(t1);
    const int32_t e = subsetError(s, indexSelection, members, endpoints, best);
    if (e < best) {
      best = e;
      best0 = t0;
      best1 = t1;
    }
  };
  if (e0 > e1) {
    for (int t1 = lo1; t1 < hi1; ++t1)
      for (int t0 = std::max(t1, lo0); t0 <= hi0; ++t0) trial(t0, t1);
  } else {
    for (int t0 = lo0; t0 <= hi0; ++t0)
      for (int t1 = std::max(t0, lo1); t1 < hi1; ++t1) trial(t0, t1);
  }
  endpoints[0][c] = static_cast<uint8_t>(e0);
  endpoints[1][c] = static_cast<uint8_t>(e1);
  if (best < *error) {
    endpoints[0][c] = static_cast<uint8_t>(best0);
    endpoints[1][c] = static_cast<uint8_t>(best1);
    *error = best;
  }
}

// Step searches of both endpoints of channel c, then alternating ones while
// they improve.
void refineChannel(const Setup& s, int indexSelection, const Members& members, uint8_t (*endpoints)[4], int c,
                   int32_t& current) {
  const StepResult a = stepSearch(s, indexSelection, members, endpoints, 0, c, current);
  const StepResult b = stepSearch(s, indexSelection, members, endpoints, 1, c, current);
  int next;
  if (b.error <= a.error) {
    if (!(b.error < current)) return;
    endpoints[1][c] = static_cast<uint8_t>(b.value);
    current = b.error;
    next = 0;
  } else {
    if (!(a.error < current)) return;
    endpoints[0][c] = static_cast<uint8_t>(a.value);
    current = a.error;
    next = 1;
  }
  for (;;) {
    const StepResult r = stepSearch(s, indexSelection, members, endpoints, next, c, current);
    if (!(r.error < current)) return;
    endpoints[next][c] = static_cast<uint8_t>(r.value);
    current = r.error;
    next ^= 1;
  }
}

// The error of a packed block's content: each texel against the palette
// entry its indices name.
int32_t writtenError(const Setup& s, int indexSelection, const uint8_t (*block)[4], Endpoints endpoints,
                     const Indices& indices) {
  Palette palette[kMaxSubsets];
  for (int k = 0; k < s.subsets; ++k) ownzj_BuildPalette_BC7(s.mode, indexSelection, endpoints[k], &palette[k]);
  int32_t total = 0;
  for (int t = 0; t < 16; ++t) {
    const Palette& p = palette[s.subsetOf(t)];
    uint32_t decoded = p.entry[indices.colour[t]];
    if (s.widths.alpha) decoded = (decoded & 0x00FFFFFFu) | (p.entry[indices.alpha[t]] & 0xFF000000u);
    total += texture::bc7::distance<0, 4>(texture::bc7::texelWord(block[t]), decoded);
  }
  return total;
}

}  // namespace

double ownzj_EncodePartition_BC7(int mode, const uint8_t (*block)[4], int partition, int rotation, int indexSelection,
                                 const BC7EndpointEstimate* estimate, uint8_t* out, int32_t* written) {
  const Setup s(mode, partition, indexSelection);

  Endpoints initial = {};
  for (int k = 0; k < s.subsets; ++k)
    for (int end = 0; end < 2; ++end)
      for (int c = 0; c < 4; ++c) initial[k][end][c] = quantize(estimate->endpoint[k][end][c], s.info.colourBitsWithP[c]);
  Indices first = {};
  ownzj_AssignIndices_BC7(mode, block, partition, indexSelection, initial, first.colour, first.alpha, first.subsetError);

  Endpoints refined;
  std::memcpy(refined, initial, sizeof refined);
  for (int k = 0; k < s.subsets; ++k) {
    Members members;
    for (int t = 0; t < 16; ++t)
      if (s.subsetOf(t) == k) members.texel[members.count++] = texture::bc7::texelWord(block[t]);
    int32_t current = first.subsetError[k];
    for (int c = 0; c < 4; ++c)
      if (s.info.colourBitsWithP[c] != 0) refineChannel(s, indexSelection, members, refined[k], c, current);
    for (int c = 0; c < 4; ++c) ownzj_SearchEndpointWindow_BC7(s, members, indexSelection, c, &current, refined[k]);
  }
  Indices second = {};
  ownzj_AssignIndices_BC7(mode, block, partition, indexSelection, refined, second.colour, second.alpha,
                          second.subsetError);

  // Subsets added from the last to the first.
  int32_t initialTotal = 0, refinedTotal = 0;
  for (int k = s.subsets - 1; k >= 0; --k) {
    initialTotal += first.subsetError[k];
    refinedTotal += second.subsetError[k];
  }
  const bool useRefined = initialTotal > refinedTotal;
  uint8_t(*chosen)[2][4] = useRefined ? refined : initial;
  const Indices& indices = useRefined ? second : first;

  // p-bits by majority over the lowest bits of the endpoints that share each.
  int32_t pBits[6] = {};
  if (s.info.pBitCount > 0) {
    int count[6] = {}, ones[6] = {};
    for (int c = 0; c < 4; ++c) {
      if (s.info.colourBits[c] == s.info.colourBitsWithP[c]) continue;
      for (int k = 0; k < s.subsets; ++k)
        for (int end = 0; end < 2; ++end) {
          const int i = ((2 * k + end) * s.info.pBitCount) / (2 * s.subsets);
          ++count[i];
          ones[i] += chosen[k][end][c] & 1;
        }
    }
    for (int i = 0; i < s.info.pBitCount; ++i) pBits[i] = ones[i] > (count[i] >> 1) ? 1 : 0;
    // The endpoints as written: each channel with a p-bit takes its vote.
    for (int c = 0; c < 4; ++c) {
      if (s.info.colourBits[c] == s.info.colourBitsWithP[c]) continue;
      for (int k = 0; k < s.subsets; ++k)
        for (int end = 0; end < 2; ++end) {
          const int i = ((2 * k + end) * s.info.pBitCount) / (2 * s.subsets);
          chosen[k][end][c] = static_cast<uint8_t>((chosen[k][end][c] & ~1) | pBits[i]);
        }
    }
  }

  uint8_t packed[6][4] = {};
  for (int k = 0; k < s.subsets; ++k)
    for (int end = 0; end < 2; ++end)
      for (int c = 0; c < 4; ++c) {
        const bool hasP = s.info.colourBits[c] != s.info.colourBitsWithP[c];
        packed[2 * k + end][c] = s.info.colourBits[c] == 0 ? 255 : hasP ? chosen[k][end][c] >> 1 : chosen[k][end][c];
      }
  const bool alphaFirst = indexSelection == 1;
  ownzj_PackBlock_BC7(static_cast<uint32_t>(mode), static_cast<uint32_t>(partition), static_cast<uint32_t>(rotation),
                      static_cast<uint32_t>(indexSelection), packed, pBits,
                      alphaFirst ? indices.alpha : indices.colour, alphaFirst ? indices.colour : indices.alpha, out);
  *written = writtenError(s, indexSelection, block, chosen, indices);
  return useRefined ? refinedTotal : initialTotal;
}

}  // namespace zyr
