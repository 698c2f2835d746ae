#!/usr/bin/env bash
# The vector operations Highway defines only for some operands go through the
# helpers of src/common/simd.h, which check them in the test builds:
#   MaskFromVec                     simd::maskFromLanes (or a comparison, or IfVecThenElse)
#   ShiftLeftSame, ShiftRightSame   simd::shiftLeftSame, simd::shiftRightSame
# A direct use elsewhere in the library escapes the check and can give other
# results on another processor (a byte pattern as a mask selects whole lanes
# on AVX-512).
set -euo pipefail
src=$1
hits=$(grep -rnE --include='*.h' --include='*.cpp' --include='*.inc' '\b(MaskFromVec|ShiftLeftSame|ShiftRightSame)\b' "$src" |
       grep -v "^$src/common/simd.h:" || true)
if [ -n "$hits" ]; then
  echo "unchecked vector operations outside src/common/simd.h (use its checked helpers):"
  echo "$hits"
  exit 1
fi
echo "every MaskFromVec and variable shift of the library goes through src/common/simd.h"

# The one vector layer: raw intrinsics and tests of the build target live in
# src/common/simd.h alone; every other file says what it needs through it.
hits=$(grep -rnE --include='*.h' --include='*.cpp' --include='*.inc' '\b(_mm(256|512)?_[a-z0-9_]+|HWY_TARGET)\b|immintrin' "$src" |
       grep -v "^$src/common/simd.h:" || true)
if [ -n "$hits" ]; then
  echo "raw intrinsics or build-target tests outside src/common/simd.h (add a helper there):"
  echo "$hits"
  exit 1
fi
echo "no raw intrinsics or build-target tests outside src/common/simd.h"
