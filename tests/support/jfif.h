// The smallest JPEG files around our entropy-coded data, and the glue to an
// independent codec (libjpeg-turbo) that writes and reads them.
//
//   jfif::File      quantisation and Huffman tables, a frame (SOF0 or SOF2),
//                   an optional restart interval and a list of scans
//   jfif::write     SOI, DQT, SOF, DRI, then per scan its DHT and SOS with the
//                   entropy-coded bytes, then EOI
//   jfif::parse     the same structure back from any file (the entropy-coded
//                   bytes of a scan keep their restart markers)
//   jfif::readCoefficients / writeCoefficients
//                   libjpeg-turbo's jpeg_read_coefficients and
//                   jpeg_write_coefficients over whole-image block arrays
// Also the example Huffman tables of T.81 Annex K (Tables K.3 to K.6).
#pragma once

#include <stdio.h>  // before jpeglib.h
#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace zyr::test::jfif {

struct HuffmanTable {
  int tableClass = 0;  // 0 DC (or lossless), 1 AC
  int id = 0;
  uint8_t bits[16] = {};
  std::vector<uint8_t> vals;
};

struct Component {
  int id = 1, h = 1, v = 1, tq = 0;
};

struct ScanComponent {
  int index = 0;  // into File::components
  int td = 0, ta = 0;
};

struct Scan {
  std::vector<HuffmanTable> tables;  // DHT segments written before this scan
  std::vector<ScanComponent> components;
  int ss = 0, se = 63, ah = 0, al = 0;
  std::vector<uint8_t> data;  // entropy-coded bytes, restart markers included
};

struct File {
  bool progressive = false;  // SOF2 instead of SOF0
  int width = 0, height = 0;
  std::vector<Component> components;
  std::vector<std::vector<uint8_t>> quantTables;  // 64 quantisers each, zig-zag order
  int restartInterval = 0;
  std::vector<Scan> scans;
};

// ---- T.81 Annex K example tables -------------------------------------------
inline HuffmanTable luminanceDc() {
  return {0, 0, {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
}
inline HuffmanTable chrominanceDc() {
  return {0, 1, {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
}
inline HuffmanTable luminanceAc() {
  return {1, 0, {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d},
          {0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
           0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72,
           0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37,
           0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
           0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
           0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3,
           0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3,
           0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2,
           0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa}};
}
inline HuffmanTable chrominanceAc() {
  return {1, 1, {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77},
          {0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22,
           0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1,
           0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36,
           0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
           0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
           0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a,
           0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba,
           0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda,
           0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa}};
}

// ---- Writing and parsing ----------------------------------------------------
namespace detail {
inline void put16(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}
inline void segment(std::vector<uint8_t>& out, uint8_t marker, const std::vector<uint8_t>& body) {
  out.push_back(0xFF);
  out.push_back(marker);
  put16(out, static_cast<int>(body.size()) + 2);
  out.insert(out.end(), body.begin(), body.end());
}
}  // namespace detail

inline std::vector<uint8_t> write(const File& f) {
  std::vector<uint8_t> out = {0xFF, 0xD8};
  for (size_t t = 0; t < f.quantTables.size(); ++t) {
    std::vector<uint8_t> body = {static_cast<uint8_t>(t)};
    body.insert(body.end(), f.quantTables[t].begin(), f.quantTables[t].end());
    detail::segment(out, 0xDB, body);
  }
  std::vector<uint8_t> sof = {8};
  detail::put16(sof, f.height);
  detail::put16(sof, f.width);
  sof.push_back(static_cast<uint8_t>(f.components.size()));
  for (const Component& c : f.components)
    sof.insert(sof.end(), {static_cast<uint8_t>(c.id), static_cast<uint8_t>(c.h << 4 | c.v), static_cast<uint8_t>(c.tq)});
  detail::segment(out, f.progressive ? 0xC2 : 0xC0, sof);
  if (f.restartInterval) {
    std::vector<uint8_t> dri;
    detail::put16(dri, f.restartInterval);
    detail::segment(out, 0xDD, dri);
  }
  for (const Scan& s : f.scans) {
    for (const HuffmanTable& t : s.tables) {
      std::vector<uint8_t> body = {static_cast<uint8_t>(t.tableClass << 4 | t.id)};
      body.insert(body.end(), t.bits, t.bits + 16);
      body.insert(body.end(), t.vals.begin(), t.vals.end());
      detail::segment(out, 0xC4, body);
    }
    std::vector<uint8_t> sos = {static_cast<uint8_t>(s.components.size())};
    for (const ScanComponent& c : s.components)
      sos.insert(sos.end(), {static_cast<uint8_t>(f.components[c.index].id), static_cast<uint8_t>(c.td << 4 | c.ta)});
    sos.insert(sos.end(), {static_cast<uint8_t>(s.ss), static_cast<uint8_t>(s.se), static_cast<uint8_t>(s.ah << 4 | s.al)});
    detail::segment(out, 0xDA, sos);
    out.insert(out.end(), s.data.begin(), s.data.end());
  }
  out.insert(out.end(), {0xFF, 0xD9});
  return out;
}

// Parses the segments this header writes (others are skipped).  Throws on a
// file it cannot follow.
inline File parse(const std::vector<uint8_t>& in) {
  File f;
  std::vector<HuffmanTable> tables;
  size_t p = 2;
  const auto need = [&](size_t n) {
    if (p + n > in.size()) throw std::runtime_error("truncated JPEG");
  };
  const auto get16 = [&](size_t at) { return in[at] << 8 | in[at + 1]; };
  while (true) {
    need(2);
    if (in[p] != 0xFF) throw std::runtime_error("expected a marker");
    const uint8_t marker = in[p + 1];
    p += 2;
    if (marker == 0xD9) break;
    need(2);
    const size_t len = static_cast<size_t>(get16(p));
    need(len);
    const size_t body = p + 2, end = p + len;
    if (marker == 0xDB) {
      for (size_t q = body; q < end; q += 65) {
        const size_t t = in[q] & 15;
        if (f.quantTables.size() <= t) f.quantTables.resize(t + 1);
        f.quantTables[t].assign(in.begin() + static_cast<long>(q) + 1, in.begin() + static_cast<long>(q) + 65);
      }
    } else if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
      f.progressive = marker == 0xC2;
      f.height = get16(body + 1);
      f.width = get16(body + 3);
      for (int i = 0; i < in[body + 5]; ++i) {
        const size_t c = body + 6 + 3 * static_cast<size_t>(i);
        f.components.push_back({in[c], in[c + 1] >> 4, in[c + 1] & 15, in[c + 2]});
      }
    } else if (marker == 0xC4) {
      for (size_t q = body; q < end;) {
        HuffmanTable t;
        t.tableClass = in[q] >> 4;
        t.id = in[q] & 15;
        int total = 0;
        for (int i = 0; i < 16; ++i) total += t.bits[i] = in[q + 1 + static_cast<size_t>(i)];
        t.vals.assign(in.begin() + static_cast<long>(q) + 17, in.begin() + static_cast<long>(q) + 17 + total);
        tables.push_back(t);
        q += 17 + static_cast<size_t>(total);
      }
    } else if (marker == 0xDD) {
      f.restartInterval = get16(body);
    } else if (marker == 0xDA) {
      Scan s;
      s.tables = tables;
      tables.clear();
      const int n = in[body];
      for (int i = 0; i < n; ++i) {
        const size_t c = body + 1 + 2 * static_cast<size_t>(i);
        ScanComponent sc;
        for (size_t k = 0; k < f.components.size(); ++k)
          if (f.components[k].id == in[c]) sc.index = static_cast<int>(k);
        sc.td = in[c + 1] >> 4;
        sc.ta = in[c + 1] & 15;
        s.components.push_back(sc);
      }
      const size_t tail = body + 1 + 2 * static_cast<size_t>(n);
      s.ss = in[tail];
      s.se = in[tail + 1];
      s.ah = in[tail + 2] >> 4;
      s.al = in[tail + 2] & 15;
      size_t q = end;
      // Entropy-coded data up to the first marker that is not RSTn.
      while (q + 1 < in.size() && !(in[q] == 0xFF && in[q + 1] != 0 && (in[q + 1] < 0xD0 || in[q + 1] > 0xD7))) ++q;
      s.data.assign(in.begin() + static_cast<long>(end), in.begin() + static_cast<long>(q));
      f.scans.push_back(std::move(s));
      p = q;
      continue;
    }
    p = end;
  }
  return f;
}

// ---- libjpeg-turbo's coefficient interface ----------------------------------
// The quantised blocks of every component, natural order, 64 values per
// block, rows of widthInBlocks blocks (padded to whole MCUs, as libjpeg
// stores them).
struct Coefficients {
  struct Plane {
    int widthInBlocks = 0, heightInBlocks = 0;
    std::vector<int16_t> values;
    int16_t* block(int bx, int by) { return values.data() + (static_cast<size_t>(by) * widthInBlocks + bx) * 64; }
    const int16_t* block(int bx, int by) const {
      return values.data() + (static_cast<size_t>(by) * widthInBlocks + bx) * 64;
    }
  };
  std::vector<Plane> planes;
};

namespace detail {
struct ErrorManager {
  jpeg_error_mgr pub;
  jmp_buf escape;
  char message[JMSG_LENGTH_MAX];
};
inline void onError(j_common_ptr info) {
  auto* e = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, e->message);
  longjmp(e->escape, 1);
}
inline void quiet(j_common_ptr, int) {}

// Only plain data lives across setjmp here.
inline bool readInto(const uint8_t* data, size_t size, Coefficients* out, char* message) {
  jpeg_decompress_struct info;
  ErrorManager err;
  info.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = onError;
  err.pub.emit_message = quiet;
  if (setjmp(err.escape)) {
    std::strcpy(message, err.message);
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  jvirt_barray_ptr* arrays = jpeg_read_coefficients(&info);
  out->planes.resize(static_cast<size_t>(info.num_components));
  for (int c = 0; c < info.num_components; ++c) {
    const jpeg_component_info* comp = &info.comp_info[c];
    Coefficients::Plane& plane = out->planes[static_cast<size_t>(c)];
    // The arrays hold whole MCUs: the sizes rounded up to the sampling factors.
    const auto roundUp = [](JDIMENSION n, int m) { return static_cast<int>((n + static_cast<JDIMENSION>(m) - 1) / static_cast<JDIMENSION>(m)) * m; };
    plane.widthInBlocks = roundUp(comp->width_in_blocks, comp->h_samp_factor);
    plane.heightInBlocks = roundUp(comp->height_in_blocks, comp->v_samp_factor);
    plane.values.assign(static_cast<size_t>(plane.widthInBlocks) * plane.heightInBlocks * 64, 0);
    for (int by = 0; by < plane.heightInBlocks; ++by) {
      JBLOCKARRAY row = (*info.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&info), arrays[c],
                                                        static_cast<JDIMENSION>(by), 1, FALSE);
      for (int bx = 0; bx < plane.widthInBlocks; ++bx)
        for (int i = 0; i < 64; ++i) plane.block(bx, by)[i] = row[0][bx][i];
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}
}  // namespace detail

// libjpeg-turbo's jpeg_read_coefficients.  Throws with its message on an error.
inline Coefficients readCoefficients(const std::vector<uint8_t>& file) {
  Coefficients out;
  char message[JMSG_LENGTH_MAX] = {};
  if (!detail::readInto(file.data(), file.size(), &out, message)) throw std::runtime_error(message);
  return out;
}

struct WriteOptions {
  int width = 0, height = 0;
  std::vector<Component> components;               // sampling factors; tq: quantisation table
  std::vector<std::vector<uint16_t>> quantTables;  // natural order
  bool optimize = false;
  bool progressive = false;
  int restartInterval = 0;  // in MCUs
};

namespace detail {
inline bool writeFrom(const Coefficients* in, const WriteOptions* o, std::vector<uint8_t>* file, char* message) {
  jpeg_compress_struct info;
  ErrorManager err;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  info.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = onError;
  err.pub.emit_message = quiet;
  if (setjmp(err.escape)) {
    std::strcpy(message, err.message);
    jpeg_destroy_compress(&info);
    free(buffer);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(o->width);
  info.image_height = static_cast<JDIMENSION>(o->height);
  info.input_components = static_cast<int>(o->components.size());
  info.in_color_space = o->components.size() == 3 ? JCS_YCbCr : JCS_GRAYSCALE;
  jpeg_set_defaults(&info);
  jpeg_set_colorspace(&info, info.in_color_space);
  for (size_t t = 0; t < o->quantTables.size(); ++t) {
    unsigned int q[64];
    for (int i = 0; i < 64; ++i) q[i] = o->quantTables[t][static_cast<size_t>(i)];
    jpeg_add_quant_table(&info, static_cast<int>(t), q, 100, FALSE);
  }
  for (size_t c = 0; c < o->components.size(); ++c) {
    info.comp_info[c].h_samp_factor = o->components[c].h;
    info.comp_info[c].v_samp_factor = o->components[c].v;
    info.comp_info[c].quant_tbl_no = o->components[c].tq;
  }
  info.optimize_coding = o->optimize ? TRUE : FALSE;
  info.restart_interval = static_cast<unsigned int>(o->restartInterval);
  if (o->progressive) jpeg_simple_progression(&info);
  jvirt_barray_ptr arrays[4];
  for (size_t c = 0; c < o->components.size(); ++c)
    arrays[c] = (*info.mem->request_virt_barray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, FALSE,
                                                 static_cast<JDIMENSION>(in->planes[c].widthInBlocks),
                                                 static_cast<JDIMENSION>(in->planes[c].heightInBlocks),
                                                 static_cast<JDIMENSION>(o->components[c].v));
  (*info.mem->realize_virt_arrays)(reinterpret_cast<j_common_ptr>(&info));
  for (size_t c = 0; c < o->components.size(); ++c)
    for (int by = 0; by < in->planes[c].heightInBlocks; ++by) {
      JBLOCKARRAY row = (*info.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&info), arrays[c],
                                                        static_cast<JDIMENSION>(by), 1, TRUE);
      for (int bx = 0; bx < in->planes[c].widthInBlocks; ++bx)
        for (int i = 0; i < 64; ++i) row[0][bx][i] = in->planes[c].block(bx, by)[i];
    }
  jpeg_write_coefficients(&info, arrays);
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  file->assign(buffer, buffer + size);
  free(buffer);
  return true;
}
}  // namespace detail

// libjpeg-turbo's jpeg_write_coefficients: the planes must have the padded
// sizes libjpeg uses (see blocksFor).  Throws with its message on an error.
inline std::vector<uint8_t> writeCoefficients(const Coefficients& in, const WriteOptions& options) {
  std::vector<uint8_t> file;
  char message[JMSG_LENGTH_MAX] = {};
  if (!detail::writeFrom(&in, &options, &file, message)) throw std::runtime_error(message);
  return file;
}

// Block counts of each plane as libjpeg keeps them: the component's size in
// blocks rounded up to whole MCUs.
inline Coefficients blocksFor(int width, int height, const std::vector<Component>& components) {
  int hmax = 1, vmax = 1;
  for (const Component& c : components) hmax = std::max(hmax, c.h), vmax = std::max(vmax, c.v);
  const int mcusX = (width + 8 * hmax - 1) / (8 * hmax), mcusY = (height + 8 * vmax - 1) / (8 * vmax);
  Coefficients out;
  for (const Component& c : components) {
    Coefficients::Plane p;
    p.widthInBlocks = mcusX * c.h;
    p.heightInBlocks = mcusY * c.v;
    p.values.assign(static_cast<size_t>(p.widthInBlocks) * p.heightInBlocks * 64, 0);
    out.planes.push_back(std::move(p));
  }
  return out;
}

}  // namespace zyr::test::jfif
