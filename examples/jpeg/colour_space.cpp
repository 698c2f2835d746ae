/*
 * Turns a parsed file's markers and sampling factors into the choices the decoder works from. The
 * colour space comes first, since the channel count follows from it; the up-sampling is chosen
 * separately for each component from the frame and a layout that must list the same components in
 * the same order.
 */
#include "colour_space.h"

namespace jpeg_example {

namespace {

// libjpeg's choice of the Adobe transform values.
constexpr int kAdobeNoTransform = 0;
constexpr int kAdobeYcck = 2;

// Reads three components unchecked, so call it only for a frame that has them.
bool namedRgb(const Frame& f) {
  return f.components[0].id == 'R' && f.components[1].id == 'G' && f.components[2].id == 'B';
}

// Widths up to this keep libjpeg-turbo's doubling by replication.
constexpr int kWidestReplicatedDoubling = 2;

}  // namespace

bool colourSpaceOf(const ParsedFile& file, ColourSpace& space, std::string& error) {
  switch (file.frame.components.size()) {
    case 1:
      space = ColourSpace::kGrey;
      return true;
    case 3:
      // JFIF outranks Adobe: a file with both segments is YCbCr even at transform 0. A negative
      // transform stands for no Adobe segment.
      if (file.jfif)
        space = ColourSpace::kYCbCr;
      else if (file.adobeTransform >= 0)
        space = file.adobeTransform == kAdobeNoTransform ? ColourSpace::kRgb : ColourSpace::kYCbCr;
      else
        space = namedRgb(file.frame) ? ColourSpace::kRgb : ColourSpace::kYCbCr;
      return true;
    case 4:
      space = file.adobeTransform < 0 || file.adobeTransform == kAdobeNoTransform ? ColourSpace::kCmyk
                                                                                   : ColourSpace::kYcck;
      return true;
    default:
      error = std::to_string(file.frame.components.size()) + " components: no colour space the example decodes";
      return false;
  }
}

int channelsOf(ColourSpace space) {
  switch (space) {
    case ColourSpace::kGrey: return 1;
    case ColourSpace::kYCbCr:
    case ColourSpace::kRgb: return 3;
    default: return 4;
  }
}

bool upSamplingOf(const Frame& frame, const FrameLayout& layout, bool replicate,
                  std::vector<ComponentUpSampling>& out, std::string& error) {
  // On failure out keeps the entries made before the refused component.
  out.clear();
  const bool single = frame.components.size() == 1;
  for (std::size_t c = 0; c < frame.components.size(); ++c) {
    const Component& k = frame.components[c];
    ComponentUpSampling u;
    if (!single) {
      // Factors 3 and 2 are refused, as 3 % 2 is 1. With 2x2 and 1x1 the smaller component gets
      // ratios 2 and 2, the larger 1 and 1.
      if (frame.maxH() % k.h != 0 || frame.maxV() % k.v != 0)
        return error = "sampling " + factorsText(frame) + ": factors that do not divide the largest", false;
      u.ratioH = frame.maxH() / k.h;
      u.ratioV = frame.maxV() / k.v;
    }
    // Matters only for doubling across: 2 samples replicate, 3 take the triangle filter. Doubling
    // down alone filters at any width.
    const bool wide = layout.components[c].width > kWidestReplicatedDoubling;
    // Tested before replicate, so full-resolution components stay kNone under either setting.
    if (u.ratioH == 1 && u.ratioV == 1)
      u.kind = UpSampling::kNone;
    else if (replicate)
      u.kind = UpSampling::kReplicate;
    else if (u.ratioH == 2 && u.ratioV == 1)
      u.kind = wide ? UpSampling::kTriangleH2V1 : UpSampling::kReplicate;
    else if (u.ratioH == 2 && u.ratioV == 2)
      u.kind = wide ? UpSampling::kTriangleH2V2 : UpSampling::kReplicate;
    else if (u.ratioH == 1 && u.ratioV == 2)
      u.kind = UpSampling::kTriangleH1V2;
    else
      u.kind = UpSampling::kReplicate;
    out.push_back(u);
  }
  return true;
}

std::string factorsText(const Frame& frame) {
  std::string s;
  for (const Component& c : frame.components) {
    if (!s.empty()) s += ',';
    s += std::to_string(c.h) + "x" + std::to_string(c.v);
  }
  return s;
}

}  // namespace jpeg_example
