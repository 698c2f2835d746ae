// The routines of the single-block BC7 encoder: the search over rotations,
// index selections and partitions (bc7_encoder.cpp), the estimate of one
// partition with its principal axis, the full encoding of one partition
// (bc7_partition_encoder.cpp) and the block packer (bc7_packer.cpp).
#pragma once

#include <cstdint>

#include "texture/bc7_encoder_tables.h"

namespace zyr {

// Writes one 16-byte block from settled values, each cut to its field:
//   mode 0 to 7; partition below 2^partitionBits (read in modes 0 to 3 and 7);
//   rotation (modes 4, 5) and index selection (mode 4);
//   endpoints[k] = R, G, B, A of endpoint k = 2 * subset + end, without the
//   p-bit (A read in modes 4 to 7 only); pBits one per endpoint (modes 0, 3,
//   6, 7) or per subset (mode 1);
//   indexSet1 / indexSet2: the indices of the first and the second index set
//   in texel order (the second read in modes 4 and 5).
// Anchor indices are stored without their top bit, which the caller keeps 0.
void ownzj_PackBlock_BC7(uint32_t mode, uint32_t partition, uint32_t rotation, uint32_t indexSelection,
                         const uint8_t (*endpoints)[4], const int32_t* pBits, const uint8_t* indexSet1,
                         const uint8_t* indexSet2, uint8_t* out);

// The estimated error of a partition of the 16 working texels (R, G, B, A,
// raster order), with endpoints from each subset's principal axis and an
// unquantised palette; writes the partition's estimate.
double ownzj_EstimatePartition_BC7(int mode, const uint8_t (*block)[4], int partition, int indexSelection,
                                   BC7EndpointEstimate* endpoints);

// The full encoding of a partition from its estimate into the 16 bytes at
// out.  Returns the error the search ranks candidates by: that of the chosen
// endpoints at full precision, before the p-bit vote settles their lowest
// bits; *writtenError receives the squared error of the block as written.
double ownzj_EncodePartition_BC7(int mode, const uint8_t (*block)[4], int partition, int rotation, int indexSelection,
                                 const BC7EndpointEstimate* endpoints, uint8_t* out, int32_t* writtenError);

// Singular value decomposition of a rows x columns float matrix (rows
// matrixStep floats apart), which it overwrites: the columns singular values
// in decreasing order, and the right singular vectors as rows vectorStep
// floats apart, vector i beside value i.
void ownzj_PrincipalAxis_32f(int columns, int rows, float* matrix, int matrixStep, float* singularValues,
                             float* vectors, int vectorStep);

}  // namespace zyr
