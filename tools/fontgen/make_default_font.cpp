// Makes the scenario generator's font file "default.fnt" from a bitmap
// console font (PSF 1 or 2, gzip-compressed as Debian ships them): the
// character codes 32 to 126 get the console font's glyphs for those
// characters, drawn in colour 15 on a cell screen and compiled into sprites
// with colour 0 transparent; the other codes below 128 have no glyph.
//
//   make_default_font <font.psf.gz> <out.fnt>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/exitchain.h"
#include "tools/screen.h"

namespace {

constexpr int kCharacters = 128;
constexpr unsigned kFontId = 1;
constexpr char kInk = 15;

bool ReadGzip(const char* path, std::vector<std::uint8_t>& out) {
  gzFile f = gzopen(path, "rb");
  if (!f) return false;
  std::uint8_t buf[8192];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
  bool ok = n == 0;
  gzclose(f);
  return ok;
}

struct Psf {
  int width = 0, height = 0, count = 0, bytesPerGlyph = 0;
  std::size_t glyphs = 0;                 // offset of the first glyph
  std::map<std::uint32_t, int> glyphOf;   // Unicode character -> glyph
};

std::uint32_t Le32(const std::vector<std::uint8_t>& d, std::size_t at) {
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

bool ParsePsf(const std::vector<std::uint8_t>& d, Psf& p) {
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    int mode = d[2];
    p.width = 8;
    p.height = d[3];
    p.bytesPerGlyph = p.height;
    p.count = (mode & 1) ? 512 : 256;
    p.glyphs = 4;
    std::size_t at = p.glyphs + static_cast<std::size_t>(p.count) * p.bytesPerGlyph;
    if (d.size() < at) return false;
    if (mode & 6) {
      // The table: for each glyph 16-bit characters up to FFFF; FFFE starts
      // sequences, which are skipped.
      for (int g = 0; g < p.count && at + 2 <= d.size(); ++g) {
        bool inSequence = false;
        for (;;) {
          if (at + 2 > d.size()) break;
          unsigned u = d[at] | (d[at + 1] << 8);
          at += 2;
          if (u == 0xFFFF) break;
          if (u == 0xFFFE) inSequence = true;
          else if (!inSequence && !p.glyphOf.count(u)) p.glyphOf[u] = g;
        }
      }
    }
    return true;
  }
  if (d.size() >= 32 && d[0] == 0x72 && d[1] == 0xb5 && d[2] == 0x4a && d[3] == 0x86) {
    std::uint32_t header = Le32(d, 8), flags = Le32(d, 12);
    p.count = static_cast<int>(Le32(d, 16));
    p.bytesPerGlyph = static_cast<int>(Le32(d, 20));
    p.height = static_cast<int>(Le32(d, 24));
    p.width = static_cast<int>(Le32(d, 28));
    p.glyphs = header;
    std::size_t at = p.glyphs + static_cast<std::size_t>(p.count) * p.bytesPerGlyph;
    if (d.size() < at || p.width < 1 || p.width > 64 || p.height < 1 || p.height > 64) return false;
    if (flags & 1) {
      // UTF-8 characters, 0xFE starting sequences and 0xFF ending a glyph.
      for (int g = 0; g < p.count && at < d.size(); ++g) {
        bool inSequence = false;
        while (at < d.size() && d[at] != 0xFF) {
          if (d[at] == 0xFE) {
            inSequence = true;
            ++at;
            continue;
          }
          std::uint32_t u = d[at];
          int more = u >= 0xF0 ? 3 : u >= 0xE0 ? 2 : u >= 0xC0 ? 1 : 0;
          u &= more == 3 ? 0x07 : more == 2 ? 0x0F : more == 1 ? 0x1F : 0x7F;
          ++at;
          for (int k = 0; k < more && at < d.size(); ++k) u = (u << 6) | (d[at++] & 0x3F);
          if (!inSequence && !p.glyphOf.count(u)) p.glyphOf[u] = g;
        }
        ++at;
      }
    }
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_default_font <font.psf.gz> <out.fnt>\n");
    return 2;
  }
  std::vector<std::uint8_t> data;
  Psf psf;
  if (!ReadGzip(argv[1], data) || !ParsePsf(data, psf)) {
    std::fprintf(stderr, "make_default_font: %s is not a readable PSF font\n", argv[1]);
    return 1;
  }
  return platform::RunProgram([&] {
    tools::font f(kCharacters, tools::point(psf.width, psf.height), kFontId);
    tools::screen cell(tools::point(psf.width, psf.height), 0, 1);
    cell.set_color(kInk);
    const int rowBytes = (psf.width + 7) / 8;
    for (int code = 32; code < 127; ++code) {
      // Without a table the glyphs stand in character order.
      int g = psf.glyphOf.empty() ? code : (psf.glyphOf.count(code) ? psf.glyphOf[code] : -1);
      if (g < 0 || g >= psf.count) continue;
      const std::uint8_t* bits = data.data() + psf.glyphs + static_cast<std::size_t>(g) * psf.bytesPerGlyph;
      cell.clear_screen(0);
      for (int y = 0; y < psf.height; ++y)
        for (int x = 0; x < psf.width; ++x)
          if (bits[y * rowBytes + x / 8] & (0x80 >> (x % 8))) cell.plot_pixel(tools::point(x, y));
      f.set_image(static_cast<unsigned>(code), cell.build_sprite(0));
    }
    tools::string name(argv[2]);
    f.save(name);
  });
}
