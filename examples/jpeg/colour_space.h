// What the components of a file hold, decided from its markers as
// libjpeg-turbo decides it, and how each component's samples are brought to
// the image's resolution.
#pragma once

#include <string>
#include <vector>

#include "jfif.h"
#include "layout.h"

namespace jpeg_example {

enum class ColourSpace {
  kGrey,   // one component
  kYCbCr,  // converted to R, G, B
  kRgb,    // R, G, B stored without a colour transform
  kCmyk,   // C, M, Y, K stored as they are
  kYcck,   // converted to C, M, Y, K
};

// One component: a JFIF APP0 segment means YCbCr; else an Adobe APP14
// segment's transform (0 none, 1 YCbCr; for four components 0 none, 2 YCCK);
// else three components named 'R', 'G', 'B' are RGB, other three YCbCr, and
// four CMYK.  Returns false with a message for other component counts.
bool colourSpaceOf(const ParsedFile& file, ColourSpace& space, std::string& error);

// Channels of the decoded image.
int channelsOf(ColourSpace space);

// How a component's samples reach the image's resolution (T.81 A.1.1 gives
// the ratios of the largest factors to its own).  The fancy forms are the
// triangle filters of JPEG decoders; libjpeg-turbo keeps them for components
// more than two samples wide and replicates otherwise, and replicates for
// every other integer ratio.
enum class UpSampling {
  kNone,          // full resolution
  kTriangleH2V1,  // doubled across: the library's row up-sampling
  kTriangleH2V2,  // doubled both ways: the library's row up-sampling
  kTriangleH1V2,  // doubled down: 3/4 of the nearer row and 1/4 of the farther
  kReplicate,     // each sample repeated ratioH times across and ratioV times down
};

struct ComponentUpSampling {
  UpSampling kind = UpSampling::kNone;
  int ratioH = 1, ratioV = 1;
};

// The up-sampling of every component, replicating throughout when
// replicate is set.  Returns false with a message naming the factors when a
// component's factors do not divide the largest ones.
bool upSamplingOf(const Frame& frame, const FrameLayout& layout, bool replicate,
                  std::vector<ComponentUpSampling>& out, std::string& error);

// "2x2,1x1,1x1": the sampling factors of a frame, for messages.
std::string factorsText(const Frame& frame);

}  // namespace jpeg_example
