// OpenJPEG over memory: a stream on a byte vector for its reader and writer,
// and whole-codestream decode and encode calls for the tests and benchmarks.
#pragma once

#include <openjpeg.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zyr::test::opj {

struct Memory {
  std::vector<uint8_t> bytes;
  std::size_t pos = 0;
};

inline OPJ_SIZE_T readMemory(void* buf, OPJ_SIZE_T n, void* user) {
  auto* m = static_cast<Memory*>(user);
  if (m->pos >= m->bytes.size()) return static_cast<OPJ_SIZE_T>(-1);
  const std::size_t take = std::min<std::size_t>(n, m->bytes.size() - m->pos);
  std::memcpy(buf, m->bytes.data() + m->pos, take);
  m->pos += take;
  return take;
}
inline OPJ_SIZE_T writeMemory(void* buf, OPJ_SIZE_T n, void* user) {
  auto* m = static_cast<Memory*>(user);
  const auto* p = static_cast<const uint8_t*>(buf);
  if (m->pos + n > m->bytes.size()) m->bytes.resize(m->pos + n);
  std::copy(p, p + n, m->bytes.begin() + static_cast<std::ptrdiff_t>(m->pos));
  m->pos += n;
  return n;
}
inline OPJ_OFF_T skipMemory(OPJ_OFF_T n, void* user) {
  static_cast<Memory*>(user)->pos += static_cast<std::size_t>(n);
  return n;
}
inline OPJ_BOOL seekMemory(OPJ_OFF_T at, void* user) {
  static_cast<Memory*>(user)->pos = static_cast<std::size_t>(at);
  return OPJ_TRUE;
}

inline opj_stream_t* memoryStream(Memory& m, bool input) {
  opj_stream_t* s = opj_stream_create(1 << 20, input ? OPJ_TRUE : OPJ_FALSE);
  opj_stream_set_user_data(s, &m, nullptr);
  opj_stream_set_user_data_length(s, m.bytes.size());
  opj_stream_set_read_function(s, readMemory);
  opj_stream_set_write_function(s, writeMemory);
  opj_stream_set_skip_function(s, skipMemory);
  opj_stream_set_seek_function(s, seekMemory);
  return s;
}

// The decoded image (the caller destroys it), or null.
inline opj_image_t* decode(const std::vector<uint8_t>& codestream) {
  Memory m{codestream};
  opj_stream_t* stream = memoryStream(m, true);
  opj_codec_t* codec = opj_create_decompress(OPJ_CODEC_J2K);
  opj_dparameters_t params;
  opj_set_default_decoder_parameters(&params);
  opj_setup_decoder(codec, &params);
  opj_image_t* image = nullptr;
  const bool ok =
      opj_read_header(stream, codec, &image) && opj_decode(codec, stream, image) && opj_end_decompress(codec, stream);
  opj_destroy_codec(codec);
  opj_stream_destroy(stream);
  if (!ok) {
    opj_image_destroy(image);
    return nullptr;
  }
  return image;
}

// Component c's samples of a decode, or empty.
inline std::vector<int32_t> decodeComponent(const std::vector<uint8_t>& codestream, int c = 0) {
  opj_image_t* image = decode(codestream);
  std::vector<int32_t> out;
  if (image && static_cast<int>(image->numcomps) > c) {
    const opj_image_comp_t& comp = image->comps[c];
    out.assign(comp.data, comp.data + static_cast<std::size_t>(comp.w) * comp.h);
  }
  opj_image_destroy(image);
  return out;
}

// A one-tile, one-layer, lossless J2K codestream of `image` with `params`
// (set from the defaults by the caller), or empty.
inline std::vector<uint8_t> encode(opj_image_t* image, opj_cparameters_t& params) {
  opj_codec_t* codec = opj_create_compress(OPJ_CODEC_J2K);
  Memory m;
  opj_stream_t* stream = memoryStream(m, false);
  const bool ok = opj_setup_encoder(codec, &params, image) && opj_start_compress(codec, image, stream) &&
                  opj_encode(codec, stream) && opj_end_compress(codec, stream);
  opj_stream_destroy(stream);
  opj_destroy_codec(codec);
  return ok ? m.bytes : std::vector<uint8_t>{};
}

}  // namespace zyr::test::opj
