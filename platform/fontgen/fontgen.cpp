// Converts the font sources of the Debian packages into C++ tables:
//   fontgen <psf.gz> <triplex.jhf> <simplex.jhf> <output.cpp>
// The PSF console font gives the 8x8 bitmap font (its Unicode table is used
// to put every glyph at its code page 437 position); the Hershey .jhf files
// give the two stroke fonts for the codes 32..126.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Unicode code points of the code page 437 characters 0..255.
const std::uint16_t kCp437[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    // 32..126 are ASCII, filled in below
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

bool ReadGz(const char* path, std::vector<std::uint8_t>& out) {
  gzFile f = gzopen(path, "rb");
  if (!f) return false;
  std::uint8_t buf[4096];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
  gzclose(f);
  return n == 0;
}

bool Bitmap(const char* path, std::uint8_t glyphs[256][8]) {
  std::vector<std::uint8_t> d;
  if (!ReadGz(path, d) || d.size() < 4 || d[0] != 0x36 || d[1] != 0x04) {
    std::fprintf(stderr, "fontgen: %s is not a PSF1 font\n", path);
    return false;
  }
  int mode = d[2], height = d[3];
  int count = (mode & 1) ? 512 : 256;
  if (height != 8 || !(mode & 2) || d.size() < 4u + count * 8u) {
    std::fprintf(stderr, "fontgen: %s must be an 8x8 PSF1 font with a Unicode table\n", path);
    return false;
  }
  std::map<std::uint32_t, int> glyphOf;
  std::size_t p = 4 + count * 8;
  int glyph = 0;
  bool inSeq = false;
  while (p + 1 < d.size() && glyph < count) {
    std::uint16_t v = d[p] | (d[p + 1] << 8);
    p += 2;
    if (v == 0xFFFF) {
      ++glyph;
      inSeq = false;
    } else if (v == 0xFFFE) {
      inSeq = true;
    } else if (!inSeq && !glyphOf.count(v)) {
      glyphOf[v] = glyph;
    }
  }
  for (int c = 0; c < 256; ++c) {
    std::uint32_t u = (c >= 32 && c < 127) ? c : kCp437[c];
    auto it = glyphOf.find(u);
    for (int r = 0; r < 8; ++r) glyphs[c][r] = (c != 0 && it != glyphOf.end()) ? d[4 + it->second * 8 + r] : 0;
  }
  return true;
}

struct Glyph {
  int left = 0, right = 0;
  std::vector<std::pair<int, int>> pts;
};

// A .jhf glyph: 5 columns of number, 3 of vertex count, then count pairs of
// characters (the first pair the left and right extents), each coordinate
// the character minus 'R'; " R" lifts the pen. Long glyphs continue on the
// following lines.
bool Hershey(const char* path, std::vector<Glyph>& glyphs) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "fontgen: cannot read %s\n", path);
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 10) continue;
    int n = std::atoi(line.substr(5, 3).c_str());
    std::string data = line.substr(8);
    while (static_cast<int>(data.size()) < 2 * n && std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      data += line;
    }
    if (static_cast<int>(data.size()) < 2 * n || n < 1) {
      std::fprintf(stderr, "fontgen: %s: short glyph\n", path);
      return false;
    }
    Glyph g;
    g.left = data[0] - 'R';
    g.right = data[1] - 'R';
    for (int i = 1; i < n; ++i) {
      char a = data[2 * i], b = data[2 * i + 1];
      if (a == ' ' && b == 'R') g.pts.push_back({-128, -128});
      else g.pts.push_back({a - 'R', b - 'R'});
    }
    glyphs.push_back(std::move(g));
  }
  if (glyphs.size() < 95) {
    std::fprintf(stderr, "fontgen: %s holds %zu glyphs, 95 needed\n", path, glyphs.size());
    return false;
  }
  glyphs.resize(95);
  return true;
}

void WriteStroke(std::ostringstream& o, const char* name, const std::vector<Glyph>& g) {
  o << "const StrokePoint k" << name << "Points[] = {\n";
  int first = 0;
  std::vector<int> firsts;
  for (auto& gl : g) {
    firsts.push_back(first);
    for (auto& p : gl.pts) o << "{" << p.first << "," << p.second << "},";
    first += static_cast<int>(gl.pts.size());
    o << "\n";
  }
  o << "{0,0}};\n";
  o << "const StrokeGlyph k" << name << "Glyphs[95] = {\n";
  for (std::size_t i = 0; i < g.size(); ++i)
    o << "{" << g[i].left << "," << g[i].right << "," << firsts[i] << "," << g[i].pts.size() << "},\n";
  o << "};\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: fontgen font.psf.gz triplex.jhf simplex.jhf out.cpp\n");
    return 2;
  }
  std::uint8_t bm[256][8];
  std::vector<Glyph> tri, sim;
  if (!Bitmap(argv[1], bm) || !Hershey(argv[2], tri) || !Hershey(argv[3], sim)) return 1;
  std::ostringstream o;
  o << "// Generated by fontgen; do not edit.\n#include \"platform/fontdata.h\"\n"
       "namespace platform::fontdata {\nconst std::uint8_t kBitmap8x8[256][8] = {\n";
  for (int c = 0; c < 256; ++c) {
    o << "{";
    for (int r = 0; r < 8; ++r) o << int(bm[c][r]) << (r < 7 ? "," : "");
    o << "},\n";
  }
  o << "};\n";
  WriteStroke(o, "Triplex", tri);
  WriteStroke(o, "Simplex", sim);
  o << "}  // namespace platform::fontdata\n";
  std::ofstream out(argv[4]);
  out << o.str();
  return out ? 0 : 1;
}
