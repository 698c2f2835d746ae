// libjpeg-turbo's coefficients as its users hold them before
// jpeg_write_coefficients: in the block arrays of a decompression object that
// read the file (the transcoding path), kept for the whole run, with an
// output buffer large enough that the peer never grows it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

struct PeerCoefficients {
  jpeg_decompress_struct source;
  jpeg_error_mgr err;
  jvirt_barray_ptr* arrays = nullptr;
  std::vector<uint8_t> out;

  explicit PeerCoefficients(const std::vector<uint8_t>& file) : out(file.size() * 2) {
    source.err = jpeg_std_error(&err);
    jpeg_create_decompress(&source);
    jpeg_mem_src(&source, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&source, TRUE);
    arrays = jpeg_read_coefficients(&source);
  }
  ~PeerCoefficients() { jpeg_destroy_decompress(&source); }
  PeerCoefficients(const PeerCoefficients&) = delete;
  PeerCoefficients& operator=(const PeerCoefficients&) = delete;
};
