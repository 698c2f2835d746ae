/*
 * Encodes and decodes JPEG through libjpeg-turbo and reports success as a bool, with the library's
 * message in `error`. Encoding goes through TurboJPEG unless a restart interval or optimal tables
 * are asked for, in which case the libjpeg API does the whole job. Decoding goes through TurboJPEG
 * alone. The profiling function runs colour conversion and coding as separate calls that hand over
 * through one shared buffer of planes.
 */
#include "turbo_peer.h"

#include <turbojpeg.h>

#include <algorithm>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs stdio.h first.
#include <jpeglib.h>

namespace jpeg_example {

namespace {

int turboSampling(Sampling s) {
  switch (s) {
    case Sampling::k444: return TJSAMP_444;
    case Sampling::k422: return TJSAMP_422;
    case Sampling::k420: return TJSAMP_420;
    default: return TJSAMP_GRAY;
  }
}

// The pixel format follows the image and the sampling follows the settings, so an RGB image may be
// coded as a grey file.
int turboPixelFormat(const Image& image) { return image.channels == 3 ? TJPF_RGB : TJPF_GRAY; }

// Owns a TurboJPEG handle for one scope, so that the early error returns need no cleanup of their
// own. A null handle is skipped.
struct Handle {
  tjhandle h;
  explicit Handle(tjhandle handle) : h(handle) {}
  ~Handle() {
    if (h) tjDestroy(h);
  }
};

// libjpeg reports errors through a callback that must not return.
struct ErrorManager {
  // Must stay the first member: libjpeg knows only this part, and errorExit casts its address back
  // to the whole struct.
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};
void errorExit(j_common_ptr info) {
  ErrorManager* e = reinterpret_cast<ErrorManager*>(info->err);
  info->err->format_message(info, e->message);
  // The text is formatted before the jump, since the jump carries only the value 1 back to setjmp.
  std::longjmp(e->jump, 1);
}

// The libjpeg API, for the settings TurboJPEG does not offer.
bool libjpegEncode(const Image& image, const EncodeSettings& s, std::vector<uint8_t>& file, std::string& error) {
  jpeg_compress_struct info;
  ErrorManager err;
  info.err = jpeg_std_error(&err.base);
  err.base.error_exit = errorExit;
  // The file goes straight into the caller's vector, sized for the worst
  // case, as TurboJPEG writes into one buffer; libjpeg allocates a new one
  // only if it outgrows it.
  file.resize(tjBufSize(image.width, image.height, turboSampling(s.sampling)));
  unsigned char* buffer = file.data();
  // Capacity on the way in; libjpeg replaces it with the count of bytes written when the file is
  // finished.
  unsigned long size = file.size();
  const auto release = [&] {
    if (buffer != file.data()) std::free(buffer);
  };
  // Gives 0 when first reached and 1 after errorExit jumps here, so it has to stand before the
  // first libjpeg call that can fail.
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&info);
    release();
    return error = err.message, false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = image.channels;
  info.in_color_space = image.channels == 3 ? JCS_RGB : JCS_GRAYSCALE;
  // Derives its defaults from in_color_space, and would overwrite the settings below if it came
  // after them.
  jpeg_set_defaults(&info);
  if (s.sampling == Sampling::kGrey) jpeg_set_colorspace(&info, JCS_GRAYSCALE);
  jpeg_set_quality(&info, s.quality, TRUE);
  info.dct_method = JDCT_IFAST;  // as TurboJPEG's default, so both paths write alike
  if (s.sampling != Sampling::kGrey) {
    // Luma factors are relative to chroma's 1x1: 4:4:4 gives 1x1, 4:2:2 gives 2x1 and 4:2:0 gives
    // 2x2.
    info.comp_info[0].h_samp_factor = s.sampling == Sampling::k444 ? 1 : 2;
    info.comp_info[0].v_samp_factor = s.sampling == Sampling::k420 ? 2 : 1;
    for (int c = 1; c < 3; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  }
  info.restart_interval = static_cast<unsigned>(s.restartInterval);
  info.optimize_coding = s.optimalTables ? TRUE : FALSE;
  // Builds its scan script from the components, so the colour space must be final by now.
  if (s.progressive) jpeg_simple_progression(&info);
  // Every row at once: libjpeg takes what it can at each call.
  std::vector<JSAMPROW> rows(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y)
    rows[static_cast<std::size_t>(y)] =
        const_cast<JSAMPROW>(image.pixels.data() + static_cast<std::size_t>(y) * image.step());
  jpeg_start_compress(&info, TRUE);
  // next_scanline is advanced by the library, so a call that takes only some rows is resumed at
  // the first one left.
  while (info.next_scanline < info.image_height)
    jpeg_write_scanlines(&info, rows.data() + info.next_scanline, info.image_height - info.next_scanline);
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // An unchanged pointer means the file fitted and only needs trimming; otherwise the bytes are in
  // a block that libjpeg allocated and the caller must free.
  if (buffer == file.data()) {
    file.resize(size);
  } else {
    file.assign(buffer, buffer + size);
    std::free(buffer);
  }
  return true;
}

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

// On failure the TurboJPEG path leaves `file` as it was, while the libjpeg path has already
// resized it.
bool turboEncode(const Image& image, const EncodeSettings& s, std::vector<uint8_t>& file, std::string& error) {
  if (s.restartInterval > 0 || s.optimalTables) return libjpegEncode(image, s, file, error);
  Handle h(tjInitCompress());
  // Null lets TurboJPEG allocate the output itself, which is why it is released with tjFree on
  // both ways out.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // TurboJPEG's defaults: its fast forward DCT.
  const int flags = s.progressive ? TJFLAG_PROGRESSIVE : 0;
  if (tjCompress2(h.h, image.pixels.data(), image.width, image.step(), image.height, turboPixelFormat(image), &buffer,
                  &size, turboSampling(s.sampling), s.quality, flags) != 0) {
    error = tjGetErrorStr2(h.h);
    tjFree(buffer);
    return false;
  }
  file.assign(buffer, buffer + size);
  tjFree(buffer);
  return true;
}

bool turboDecode(const std::vector<uint8_t>& file, bool replicateChroma, Image& image, std::string& error) {
  Handle h(tjInitDecompress());
  int width = 0, height = 0, sampling = 0, colourspace = 0;
  if (tjDecompressHeader3(h.h, file.data(), file.size(), &width, &height, &sampling, &colourspace) != 0)
    return error = tjGetErrorStr2(h.h), false;
  // Sized from the header before decoding; the channel count set here also picks the pixel format
  // below. If decoding then fails, the image keeps its new size.
  image.resize(width, height, sampling == TJSAMP_GRAY ? 1 : 3);
  if (tjDecompress2(h.h, file.data(), file.size(), image.pixels.data(), width, image.step(), height,
                    turboPixelFormat(image), TJFLAG_ACCURATEDCT | (replicateChroma ? TJFLAG_FASTUPSAMPLE : 0)) != 0)
    return error = tjGetErrorStr2(h.h), false;
  return true;
}

// `file` must have the image's size and the settings' sampling, because the buffers are sized from
// those.
bool turboSteps(const Image& image, const EncodeSettings& s, const std::vector<uint8_t>& file, int rounds,
                TurboSteps& steps, std::string& error) {
  Handle c(tjInitCompress()), d(tjInitDecompress());
  const int sampling = turboSampling(s.sampling);
  // The same flags as turboEncode and turboDecode, so that the steps add up
  // to the whole codings they are set beside.
  const int encodeFlags = s.progressive ? TJFLAG_PROGRESSIVE : 0;
  // Rows are packed with an alignment of 1, and odd sizes round up: 17x17 at 4:2:0 takes 18x18
  // luma and two 9x9 chroma planes, 486 bytes.
  std::vector<uint8_t> planes(tjBufSizeYUV2(image.width, 1, image.height, sampling));
  std::vector<uint8_t> coded(tjBufSize(image.width, image.height, sampling));
  std::vector<uint8_t> pixels(image.pixels.size());
  // Starting values that any real time beats; with no rounds they are returned as they are.
  steps = {1e9, 1e9, 1e9, 1e9};
  for (int i = 0; i < rounds; ++i) {
    auto t = std::chrono::steady_clock::now();
    if (tjEncodeYUV3(c.h, image.pixels.data(), image.width, image.step(), image.height, turboPixelFormat(image),
                     planes.data(), 1, sampling, 0) != 0)
      return error = tjGetErrorStr2(c.h), false;
    steps.encodeColour = std::min(steps.encodeColour, seconds(t));
    t = std::chrono::steady_clock::now();
    unsigned char* out = coded.data();
    // Reset each round, since the call overwrites the capacity with the coded length.
    // TJFLAG_NOREALLOC keeps the output inside `coded`.
    unsigned long size = coded.size();
    if (tjCompressFromYUV(c.h, planes.data(), image.width, 1, image.height, sampling, &out, &size, s.quality,
                          encodeFlags | TJFLAG_NOREALLOC) != 0)
      return error = tjGetErrorStr2(c.h), false;
    steps.encodeCoding = std::min(steps.encodeCoding, seconds(t));
    t = std::chrono::steady_clock::now();
    // Overwrites the planes made from the image, so it must follow the compression that reads
    // them.
    if (tjDecompressToYUV2(d.h, file.data(), file.size(), planes.data(), image.width, 1, image.height,
                           TJFLAG_ACCURATEDCT) != 0)
      return error = tjGetErrorStr2(d.h), false;
    steps.decodeCoding = std::min(steps.decodeCoding, seconds(t));
    t = std::chrono::steady_clock::now();
    if (tjDecodeYUV(d.h, planes.data(), 1, sampling, pixels.data(), image.width, image.step(), image.height,
                    turboPixelFormat(image), 0) != 0)
      return error = tjGetErrorStr2(d.h), false;
    steps.decodeColour = std::min(steps.decodeColour, seconds(t));
  }
  return true;
}

}  // namespace jpeg_example
