// The forward DCT and quantisation of a block by the plain forms, the
// reference of the forward tests.
#pragma once

#include "block_support.h"
#include "jpeg/dct/forward_dct.h"

namespace zyr::test {

inline Block plainForward(const Block& values, const Table& table) {
  Block coefficients, quantised;
  zyr::scalar::dctFwd8x8(values.data(), coefficients.data());
  zyr::scalar::quantFwdMul(table.data(), coefficients.data(), quantised.data(), 64, 15);
  return quantised;
}

}  // namespace zyr::test
