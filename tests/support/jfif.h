// The smallest JPEG files around our entropy-coded data, and the glue to an
// independent codec (libjpeg-turbo) that writes and reads them.
//
//   jfif::File      quantisation and Huffman tables, a frame (SOF0 or SOF2),
//                   an optional restart interval and a list of scans
//   jfif::write     SOI, DQT, SOF, DRI, then per scan its DHT and SOS with the
//                   entropy-coded bytes, then EOI
//   jfif::parse     the same structure back from any file, by the example
//                   codec's reader (the entropy-coded bytes of a scan keep
//                   their restart markers)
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
#include <string>
#include <vector>

#include <jpeglib.h>

#include "examples/jpeg/jfif.h"
#include "examples/jpeg/standard_tables.h"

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
// The one copy is the example codec's (it builds alone against the installed
// library, so it cannot include these headers; these include it).
namespace detail {
inline HuffmanTable fromExample(int tableClass, int id, const jpeg_example::HuffmanTable& t) {
  HuffmanTable out;
  out.tableClass = tableClass;
  out.id = id;
  std::copy(t.bits.begin(), t.bits.end(), out.bits);
  out.vals = t.values;
  return out;
}
}  // namespace detail
inline HuffmanTable luminanceDc() { return detail::fromExample(0, 0, jpeg_example::luminanceDc()); }
inline HuffmanTable chrominanceDc() { return detail::fromExample(0, 1, jpeg_example::chrominanceDc()); }
inline HuffmanTable luminanceAc() { return detail::fromExample(1, 0, jpeg_example::luminanceAc()); }
inline HuffmanTable chrominanceAc() { return detail::fromExample(1, 1, jpeg_example::chrominanceAc()); }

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

// Parses a file by the example codec's reader (jpeg_example::parse): the
// tables of each scan are those in force when it starts, DC before AC, each
// class by id; the quantisation tables up to the highest one a component
// names.  Throws with the reader's message on a file it refuses.
inline File parse(const std::vector<uint8_t>& in) {
  jpeg_example::ParsedFile parsed;
  std::string error;
  if (!jpeg_example::parse(in, parsed, error)) throw std::runtime_error(error);
  File f;
  f.progressive = parsed.frame.progressive;
  f.width = parsed.frame.width;
  f.height = parsed.frame.height;
  int tables = 0;
  for (const jpeg_example::Component& c : parsed.frame.components) {
    f.components.push_back({c.id, c.h, c.v, c.quantTable});
    tables = std::max(tables, c.quantTable + 1);
  }
  for (int t = 0; t < tables; ++t)
    f.quantTables.emplace_back(parsed.quantTables[static_cast<size_t>(t)].begin(),
                               parsed.quantTables[static_cast<size_t>(t)].end());
  for (const jpeg_example::Scan& ps : parsed.scans) {
    Scan s;
    for (int tc = 0; tc < 2; ++tc)
      for (int id = 0; id < 4; ++id)
        if (ps.tableDefined[tc][id]) s.tables.push_back(detail::fromExample(tc, id, ps.tables[tc][id]));
    for (const jpeg_example::ScanComponent& c : ps.components) s.components.push_back({c.index, c.dcTable, c.acTable});
    s.ss = ps.ss;
    s.se = ps.se;
    s.ah = ps.ah;
    s.al = ps.al;
    s.data.assign(in.begin() + static_cast<long>(ps.dataBegin), in.begin() + static_cast<long>(ps.dataEnd));
    f.restartInterval = ps.restartInterval;
    f.scans.push_back(std::move(s));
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
