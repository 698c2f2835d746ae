// A small JFIF encoder and decoder built on libzyrjp.
//
// Every step of the coding is a library call: colour conversion with chroma
// down-sampling of the pixels of one MCU row into small sample planes and
// the forward DCT with level shift and quantisation from them; Huffman coding
// of blocks, baseline or progressive, with the standard tables of T.81 Annex
// K or optimal ones built from statistics; and back, the inverse DCT with
// dequantisation and level shift into the planes of one MCU row, then chroma
// up-sampling and colour conversion row by row (or MCU conversion, which
// replicates chroma).  Each MCU row goes through every step while it is in
// the cache, and in one-pass coding each MCU's blocks go from pixels to
// bits or back while they are in the first-level cache.  This example only
// frames the entropy-coded data in marker segments (jfif.h) and walks the
// blocks in the order T.81 prescribes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image.h"

namespace jpeg_example {

enum class Sampling { k444, k422, k420, kGrey };

struct EncodeSettings {
  int quality = 90;                  // 1..100, the IJG scaling of the Annex K tables
  Sampling sampling = Sampling::k420;
  bool progressive = false;          // the usual ten-scan (six for grey) script
  bool optimalTables = false;        // baseline only; progressive files always use them
  int restartInterval = 0;           // MCUs per restart interval, 0 for none
};

// Time spent in each step of a coding, in seconds; filled when asked for.
struct StepTimes {
  double colour = 0;   // colour conversion and chroma sampling (or MCU conversion)
  double dct = 0;      // forward DCT and quantisation, or dequantisation and inverse DCT
  double entropy = 0;  // Huffman coding, statistics and table building
  double total() const { return colour + dct + entropy; }
};

// Encodes an RGB image (or its luma, for Sampling::kGrey) into a JFIF file,
// written into file's storage (so repeated encodes reuse it).  Returns false
// with a message on failure.
bool encode(const Image& rgb, const EncodeSettings& settings, std::vector<uint8_t>& file, std::string& error,
            StepTimes* times = nullptr);

struct DecodeSettings {
  // Chroma up-sampling: the triangle filters of JPEG decoders (false) or
  // replication (true, faster: for YCbCr at 4:4:4, 4:2:2 and 4:2:0 the
  // library's MCU conversion, which replicates chroma).
  bool replicateChroma = false;
};

// Decodes a baseline or progressive Huffman-coded 8-bit JPEG file into an
// image of 1 (grey), 3 (R, G, B: from YCbCr, or stored as RGB) or 4 (C, M,
// Y, K: stored as CMYK, or from YCCK) channels.  The colour space follows
// the file's JFIF and Adobe markers and its component names, as libjpeg-turbo
// reads them; any sampling factors whose ratios to the largest are whole
// numbers decode.  Returns false with a message on failure (arithmetic
// coding, a sampling or component count the example cannot serve, corrupt
// data); hostile input gives an error, never a read outside the file.
bool decode(const std::vector<uint8_t>& file, const DecodeSettings& settings, Image& image, std::string& error,
            StepTimes* times = nullptr);

}  // namespace jpeg_example
