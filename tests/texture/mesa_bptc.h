// The independent BC6H and BC7 decoder: Mesa's software renderer through
// OSMesa.  A block stream is uploaded with glCompressedTexImage2D and read
// back with glGetTexImage, which decompresses it: BC7 to 8-bit RGBA, BC6H to
// RGB half floats (GL_HALF_FLOAT), whose bit patterns are the decoded ones.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/osmesa.h>

#include <cstdint>
#include <vector>

namespace zyr::test {

class MesaBptc {
 public:
  enum class Format : GLenum {
    kBc7 = GL_COMPRESSED_RGBA_BPTC_UNORM,
    kBc6Signed = GL_COMPRESSED_RGB_BPTC_SIGNED_FLOAT,
    kBc6Unsigned = GL_COMPRESSED_RGB_BPTC_UNSIGNED_FLOAT,
  };

  // One context per process, made current on first use.
  static MesaBptc& instance() {
    static MesaBptc mesa;
    return mesa;
  }
  bool ready() const { return ready_; }

  // Stores the stream of a width x height image (whole blocks) as the texture.
  void upload(Format format, const uint8_t* blocks, int width, int height) {
    const int bytes = (width + 3) / 4 * ((height + 3) / 4) * 16;
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLenum>(format), width, height, 0, bytes, blocks);
  }
  // Decodes the uploaded texture: RGBA bytes (BC7) or R, G, B half floats
  // (BC6H), rows tightly packed.
  void readRgba8(uint8_t* out) { glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out); }
  void readRgb16f(uint16_t* out) { glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_HALF_FLOAT, out); }

  std::vector<uint8_t> decodeBc7(const uint8_t* blocks, int width, int height) {
    std::vector<uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    upload(Format::kBc7, blocks, width, height);
    readRgba8(out.data());
    return out;
  }
  std::vector<uint16_t> decodeBc6(bool isSigned, const uint8_t* blocks, int width, int height) {
    std::vector<uint16_t> out(static_cast<std::size_t>(width) * height * 3);
    upload(isSigned ? Format::kBc6Signed : Format::kBc6Unsigned, blocks, width, height);
    readRgb16f(out.data());
    return out;
  }
  GLenum error() const { return glGetError(); }

 private:
  MesaBptc() {
    context_ = OSMesaCreateContextExt(OSMESA_RGBA, 0, 0, 0, nullptr);
    if (!context_ || !OSMesaMakeCurrent(context_, surface_, GL_UNSIGNED_BYTE, kSurfaceSide, kSurfaceSide)) return;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    ready_ = true;
  }
  ~MesaBptc() {
    if (context_) OSMesaDestroyContext(context_);
  }
  static constexpr int kSurfaceSide = 4;
  uint8_t surface_[kSurfaceSide * kSurfaceSide * 4] = {};
  OSMesaContext context_ = nullptr;
  GLuint texture_ = 0;
  bool ready_ = false;
};

}  // namespace zyr::test
