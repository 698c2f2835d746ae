#!/usr/bin/env bash
# Masks from vectors come from simd::maskFromLanes (src/common/simd.h), which
# checks its lanes in the test builds; a direct hn::MaskFromVec elsewhere in
# the library would escape the check and can select differently on AVX-512.
set -euo pipefail
src=$1
hits=$(grep -rn --include='*.h' --include='*.cpp' --include='*.inc' 'MaskFromVec' "$src" |
       grep -v "^$src/common/simd.h:" || true)
if [ -n "$hits" ]; then
  echo "MaskFromVec outside src/common/simd.h (use zyr::simd::maskFromLanes, a comparison, or IfVecThenElse):"
  echo "$hits"
  exit 1
fi
echo "no direct MaskFromVec in the library"
