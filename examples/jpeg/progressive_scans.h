// The scans of a progressive file (T.81 G.1.1): which components, which band
// of zig-zag positions and which bits each scan sends.
#pragma once

#include <vector>

#include "jfif.h"

namespace jpeg_example {

// The common script of progressive encoders: DC with one bit held back,
// a low luma band and both chroma bands with two (chroma one) bits held back,
// the rest of luma, then the refinement of every held-back bit.  Ten scans
// for three components, six for one.  Table ids: 0 for luma, 1 for chroma.
std::vector<Scan> progressiveScript(int components);

}  // namespace jpeg_example
