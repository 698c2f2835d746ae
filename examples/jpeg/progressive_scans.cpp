/*
 * Builds the fixed scan lists of a progressive file, each entry from component indices, a zig-zag
 * band and two bit positions. Order matters: a refinement scan follows the first scan of its
 * coefficients, and its ah equals the al they were last sent with (luma AC goes 2, 1, 0).
 */
#include "progressive_scans.h"

namespace jpeg_example {

namespace {

Scan scanOf(std::vector<int> components, int ss, int se, int ah, int al) {
  Scan s;
  for (int c : components) {
    ScanComponent sc;
    sc.index = c;
    sc.dcTable = sc.acTable = c == 0 ? 0 : 1;
    s.components.push_back(sc);
  }
  s.ss = ss;
  s.se = se;
  s.ah = ah;
  s.al = al;
  return s;
}

}  // namespace

std::vector<Scan> progressiveScript(int components) {
  // A count other than 1 gets the three-component list.
  if (components == 1)
    return {scanOf({0}, 0, 0, 0, 1),  scanOf({0}, 1, 5, 0, 2),  scanOf({0}, 6, 63, 0, 2),
            scanOf({0}, 1, 63, 2, 1), scanOf({0}, 0, 0, 1, 0), scanOf({0}, 1, 63, 1, 0)};
  return {scanOf({0, 1, 2}, 0, 0, 0, 1),  // DC of all components, interleaved
          scanOf({0}, 1, 5, 0, 2),        // the lowest luma frequencies first
          scanOf({2}, 1, 63, 0, 1),
          scanOf({1}, 1, 63, 0, 1),
          scanOf({0}, 6, 63, 0, 2),
          scanOf({0}, 1, 63, 2, 1),       // refinements, one bit each
          scanOf({0, 1, 2}, 0, 0, 1, 0),
          scanOf({2}, 1, 63, 1, 0),
          scanOf({1}, 1, 63, 1, 0),
          scanOf({0}, 1, 63, 1, 0)};
}

}  // namespace jpeg_example
