// The two version records, one per code variant.
#include "frame/implementations.h"

namespace {
// The version is spelled three times, here as text and as numbers in both records, and all three
// must change together.
constexpr char kVersionText[] = "7.1.0 (r36264)";
constexpr char kBuildDate[] = "Jul 23 2012";

constexpr zyrLibVersion kVariant0 = {7, 1, 0, 36264, {'q', '5', 0, 0}, "zyrJP SSSE3 (q5)",
                                     kVersionText, kBuildDate};
constexpr zyrLibVersion kVariant1 = {7, 1, 0, 36264, {'q', '6', 0, 0}, "zyrJP Orvex (q6)",
                                     kVersionText, kBuildDate};
}  // namespace

// The record has static storage, so callers must not free it.
const zyrLibVersion* zyr::q5_zyrjGetLibVersion() { return &kVariant0; }
const zyrLibVersion* zyr::q6_zyrjGetLibVersion() { return &kVariant1; }
