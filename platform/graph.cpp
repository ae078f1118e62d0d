#include "platform/graph.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dosfile.h"
#include "platform/fontdata.h"
#include "platform/video.h"

namespace platform::bgi {
namespace {

const std::uint8_t kPatterns[12][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // light slashes
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},  // slashes
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},  // back slashes
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},  // light back slashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleave
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dots
};

struct Kernel {
  bool active = false;
  int mode = -1;
  int result = grOk;
  ViewPortType vp{0, 0, 0, 0, true};
  int color = 255, bkColor = 0;
  int cpx = 0, cpy = 0;
  int lineStyle = SolidLn, thickness = NormWidth;
  unsigned linePattern = 0xFFFF;
  int writeMode = CopyPut;
  int fillPattern = SolidFill, fillColor = 255;
  std::uint8_t userPattern[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  TextSettingsType text{DefaultFont, HorizDir, 1, LeftText, TopText};
};
Kernel& K() {
  static Kernel k;
  return k;
}

// The rectangle that may be written, in screen coordinates (inclusive);
// empty when x1 > x2. It carries the frame buffer, so that a primitive
// looks the screen up once and not at every pixel.
struct Clip {
  int x1, y1, x2, y2;
  std::uint8_t* pixels = nullptr;
  long pitch = 0;
};
Clip CurrentClip() {
  Kernel& k = K();
  const VideoSurfaceInfo screen = VideoSurface();
  std::uint8_t* pixels = screen.pixels;
  const int w = screen.width, h = screen.height;
  if (!pixels) return Clip{0, 0, -1, -1};
  Clip c{0, 0, w - 1, h - 1, pixels, w};
  if (k.vp.clip) {
    c.x1 = std::max(c.x1, k.vp.x1);
    c.y1 = std::max(c.y1, k.vp.y1);
    c.x2 = std::min(c.x2, k.vp.x2);
    c.y2 = std::min(c.y2, k.vp.y2);
  }
  return c;
}

inline void Plot(const Clip& c, long x, long y, int color, int mode) {
  if (x < c.x1 || x > c.x2 || y < c.y1 || y > c.y2) return;
  std::uint8_t* p = c.pixels + static_cast<std::size_t>(y) * c.pitch + x;
  if (mode == XorPut) *p ^= static_cast<std::uint8_t>(color);
  else *p = static_cast<std::uint8_t>(color);
}

// Floor of a / b in 128 bits: coordinates may be any int, and their
// products must not overflow.
long FloorDiv(__int128 a, __int128 b) {
  __int128 q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return static_cast<long>(q);
}

// One line of width 1 in screen coordinates. Step i of n along the major
// axis puts the minor coordinate at floor((2 i |minor| + n) / 2n), so the
// pixels depend only on the end points; the first and the last pixel can
// be left out (polylines do not draw a shared corner twice, which matters
// in XOR mode).
void RawLine(const Clip& c, long x0, long y0, long x1, long y1, int color, int mode, bool skipFirst = false,
             bool skipLast = false) {
  if (c.x1 > c.x2) return;
  long dx = x1 - x0, dy = y1 - y0;
  long adx = std::labs(dx), ady = std::labs(dy);
  int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  bool xMajor = adx >= ady;
  long n = xMajor ? adx : ady;
  if (n == 0) {
    if (!skipFirst && !skipLast) Plot(c, x0, y0, color, mode);
    return;
  }
  // Steps whose major coordinate lies inside the clip rectangle.
  long lo = 0, hi = n;
  long m0 = xMajor ? x0 : y0;
  int sm = xMajor ? sx : sy;
  long cmin = xMajor ? c.x1 : c.y1, cmax = xMajor ? c.x2 : c.y2;
  if (sm > 0) {
    lo = std::max(lo, cmin - m0);
    hi = std::min(hi, cmax - m0);
  } else {
    lo = std::max(lo, m0 - cmax);
    hi = std::min(hi, m0 - cmin);
  }
  if (skipFirst) lo = std::max(lo, 1L);
  if (skipLast) hi = std::min(hi, n - 1);
  long aminor = xMajor ? ady : adx;
  if (lo > hi) return;
  // The minor offset of the first step by one division; each further step
  // adds 2 |minor| to the numerator, and the offset grows by one whenever
  // the numerator passes the next multiple of 2n (|minor| <= n, so at most
  // once a step).
  const long long twoN = 2LL * n, step = 2LL * aminor;
  long off = 0;
  long long rem = n;  // the first step of a line that starts inside the clip
  if (lo > 0) {
    const __int128 num = static_cast<__int128>(2) * lo * aminor + n;
    off = FloorDiv(num, twoN);
    rem = static_cast<long long>(num - static_cast<__int128>(off) * twoN);
  }
  auto inside = [&](long x, long y) { return x >= c.x1 && x <= c.x2 && y >= c.y1 && y <= c.y2; };
  if (inside(x0, y0) && inside(x1, y1)) {
    // The whole line lies in the clip rectangle (which is convex): the same
    // pixels without a test each, stepping through the frame buffer.
    const long majorStep = xMajor ? sx : sy * c.pitch, minorStep = xMajor ? sy * c.pitch : sx;
    std::uint8_t* p = c.pixels + y0 * c.pitch + x0 + lo * majorStep + off * minorStep;
    const auto v = static_cast<std::uint8_t>(color);
    for (long i = lo; i <= hi; ++i, p += majorStep) {
      if (mode == XorPut) *p ^= v;
      else *p = v;
      rem += step;
      if (rem >= twoN) {
        rem -= twoN;
        p += minorStep;
      }
    }
    return;
  }
  for (long i = lo; i <= hi; ++i) {
    if (xMajor) Plot(c, x0 + sx * i, y0 + sy * off, color, mode);
    else Plot(c, x0 + sx * off, y0 + sy * i, color, mode);
    rem += step;
    if (rem >= twoN) {
      rem -= twoN;
      ++off;
    }
  }
}

// A line in viewport coordinates with the current width and write mode.
void KernelLine(long x0, long y0, long x1, long y1, bool skipFirst = false, bool skipLast = false) {
  Kernel& k = K();
  Clip c = CurrentClip();
  x0 += k.vp.x1;
  x1 += k.vp.x1;
  y0 += k.vp.y1;
  y1 += k.vp.y1;
  if (k.thickness == ThickWidth) {
    // A thick line is the line and its two neighbours across the major axis.
    bool xMajor = std::labs(x1 - x0) >= std::labs(y1 - y0);
    for (int o = -1; o <= 1; ++o) {
      if (xMajor) RawLine(c, x0, y0 + o, x1, y1 + o, k.color, k.writeMode, skipFirst, skipLast);
      else RawLine(c, x0 + o, y0, x1 + o, y1, k.color, k.writeMode, skipFirst, skipLast);
    }
  } else {
    RawLine(c, x0, y0, x1, y1, k.color, k.writeMode, skipFirst, skipLast);
  }
}

const std::uint8_t* FillRows() {
  Kernel& k = K();
  return k.fillPattern == UserFill ? k.userPattern : kPatterns[std::clamp(k.fillPattern, 0, 11)];
}

// A horizontal run of the fill in screen coordinates, clipped.
void FillSpan(const Clip& c, long y, long xa, long xb) {
  if (y < c.y1 || y > c.y2) return;
  xa = std::max<long>(xa, c.x1);
  xb = std::min<long>(xb, c.x2);
  if (xa > xb) return;
  Kernel& k = K();
  std::uint8_t rowBits = FillRows()[y & 7];
  std::uint8_t* row = c.pixels + static_cast<std::size_t>(y) * c.pitch;
  if (rowBits == 0xFF) {
    std::memset(row + xa, k.fillColor, static_cast<std::size_t>(xb - xa + 1));
    return;
  }
  for (long x = xa; x <= xb; ++x)
    row[x] = static_cast<std::uint8_t>((rowBits & (0x80 >> (x & 7))) ? k.fillColor : k.bkColor);
}

bool ModeSize(int mode, int& w, int& h) {
  switch (mode) {
    case kMode320x200: w = 320; h = 200; return true;
    case kMode640x400: w = 640; h = 400; return true;
    case kMode640x480: w = 640; h = 480; return true;
    default: return false;
  }
}

// Stroke fonts: pixels per font unit as a fraction size / divisor.
int StrokeDivisor(int font) { return font == TriplexFont ? 6 : 12; }

const fontdata::StrokeGlyph* StrokeGlyphs(int font) {
  return font == TriplexFont ? fontdata::kTriplexGlyphs : fontdata::kSimplexGlyphs;
}
const fontdata::StrokePoint* StrokePoints(int font) {
  return font == TriplexFont ? fontdata::kTriplexPoints : fontdata::kSimplexPoints;
}

long ScaleUnits(long units, int size, int div) { return FloorDiv(2LL * units * size + div, 2LL * div); }

long StrokeUnits(std::string_view text, int font) {
  long u = 0;
  const fontdata::StrokeGlyph* g = StrokeGlyphs(font);
  for (unsigned char ch : text) {
    int i = (ch >= 32 && ch <= 126) ? ch - 32 : 0;  // codes without a glyph take a space
    u += g[i].right - g[i].left;
  }
  return u;
}

void DrawText(long x, long y, std::string_view text) {
  Kernel& k = K();
  Clip c = CurrentClip();
  if (c.x1 > c.x2) return;
  long w = TextWidth(text), h = TextHeight(text);
  if (k.text.horiz == CenterText) x -= w / 2;
  else if (k.text.horiz == RightText) x -= w;
  if (k.text.vert == CenterText) y -= h / 2;
  else if (k.text.vert == BottomText) y -= h;
  x += k.vp.x1;
  y += k.vp.y1;
  int size = k.text.charSize;
  if (k.text.font == DefaultFont) {
    for (unsigned char ch : text) {
      const std::uint8_t* rows = fontdata::kBitmap8x8[ch];
      for (int r = 0; r < 8; ++r)
        for (int b = 0; b < 8; ++b)
          if (rows[r] & (0x80 >> b))
            for (int sy = 0; sy < size; ++sy)
              for (int sx = 0; sx < size; ++sx) Plot(c, x + b * size + sx, y + r * size + sy, k.color, CopyPut);
      x += 8 * size;
    }
    return;
  }
  int div = StrokeDivisor(k.text.font);
  const fontdata::StrokeGlyph* glyphs = StrokeGlyphs(k.text.font);
  const fontdata::StrokePoint* pts = StrokePoints(k.text.font);
  long units = 0;
  for (unsigned char ch : text) {
    const fontdata::StrokeGlyph& g = glyphs[(ch >= 32 && ch <= 126) ? ch - 32 : 0];
    bool penDown = false;
    long px = 0, py = 0;
    for (int i = 0; i < g.count; ++i) {
      const fontdata::StrokePoint& p = pts[g.first + i];
      if (p.x == fontdata::kPenUp) {
        penDown = false;
        continue;
      }
      long nx = x + ScaleUnits(units + p.x - g.left, size, div);
      long ny = y + ScaleUnits(p.y + 12, size, div);
      if (penDown) RawLine(c, px, py, nx, ny, k.color, CopyPut);
      px = nx;
      py = ny;
      penDown = true;
    }
    units += g.right - g.left;
  }
}

}  // namespace

void GraphDefaults() {
  Kernel& k = K();
  k.vp = ViewPortType{0, 0, GetMaxX(), GetMaxY(), true};
  k.color = GetMaxColor();
  k.bkColor = 0;
  k.cpx = k.cpy = 0;
  k.lineStyle = SolidLn;
  k.linePattern = 0xFFFF;
  k.thickness = NormWidth;
  k.writeMode = CopyPut;
  k.fillPattern = SolidFill;
  k.fillColor = GetMaxColor();
  std::memset(k.userPattern, 0xFF, 8);
  k.text = TextSettingsType{DefaultFont, HorizDir, 1, LeftText, TopText};
}

void InitGraph(int mode) { SetGraphMode(mode); }

namespace {
struct UserDriver {
  std::string name;
  int (*detect)();
};
std::vector<UserDriver>& Drivers() {
  static std::vector<UserDriver> d;
  return d;
}
// Registered drivers are numbered from 11 on, clear of Detect and of the
// negative codes.
constexpr int kFirstUserDriver = 11;
constexpr std::size_t kMaxUserDrivers = 10;
}  // namespace

int InstallUserDriver(std::string_view name, int (*detect)()) {
  auto& d = Drivers();
  for (std::size_t i = 0; i < d.size(); ++i)
    if (EqualNoCase(d[i].name, name)) {
      d[i].detect = detect;
      return kFirstUserDriver + static_cast<int>(i);
    }
  if (d.size() >= kMaxUserDrivers) {
    K().result = grError;
    return grError;
  }
  d.push_back(UserDriver{std::string(name), detect});
  return kFirstUserDriver + static_cast<int>(d.size()) - 1;
}

void InitGraph(int& driver, int& mode, std::string_view) {
  const auto& d = Drivers();
  if (driver == Detect) {
    for (std::size_t i = 0; i < d.size(); ++i) {
      const int m = d[i].detect ? d[i].detect() : -1;
      if (m >= 0) {
        driver = kFirstUserDriver + static_cast<int>(i);
        mode = m;
        break;
      }
    }
    if (driver == Detect) {
      K().result = grNotDetected;
      return;
    }
  }
  if (driver < kFirstUserDriver || driver >= kFirstUserDriver + static_cast<int>(d.size())) {
    K().result = grInvalidDriver;
    return;
  }
  SetGraphMode(mode);
}

void SetGraphMode(int mode) {
  int w, h;
  if (!ModeSize(mode, w, h) || !VideoSetMode(w, h)) {
    K().result = grInvalidMode;
    return;
  }
  K().active = true;
  K().mode = mode;
  GraphDefaults();
}

int GetGraphMode() { return K().mode; }

void CloseGraph() {
  K().active = false;
  K().mode = -1;
  VideoSetTextMode();
}

void RestoreCrtMode() { CloseGraph(); }

int GraphResult() {
  int r = K().active ? K().result : (K().result != grOk ? K().result : grNoInitGraph);
  K().result = grOk;
  return r;
}

int GetMaxX() { return VideoInGraphics() ? VideoWidth() - 1 : 0; }
int GetMaxY() { return VideoInGraphics() ? VideoHeight() - 1 : 0; }
int GetMaxColor() { return 255; }

void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  // A viewport must lie on the screen with its corners in order.
  if (x1 < 0 || y1 < 0 || x2 > GetMaxX() || y2 > GetMaxY() || x1 > x2 || y1 > y2) {
    K().result = grError;
    return;
  }
  K().vp = ViewPortType{x1, y1, x2, y2, clip};
  K().cpx = K().cpy = 0;
}

void GetViewSettings(ViewPortType& vp) { vp = K().vp; }

void ClearViewPort() {
  Kernel& k = K();
  if (!VideoPixels()) return;
  Clip c{std::max(k.vp.x1, 0), std::max(k.vp.y1, 0), std::min(k.vp.x2, GetMaxX()), std::min(k.vp.y2, GetMaxY())};
  for (int y = c.y1; y <= c.y2; ++y)
    std::memset(VideoPixels() + static_cast<std::size_t>(y) * VideoWidth() + c.x1, k.bkColor, c.x2 - c.x1 + 1);
  k.cpx = k.cpy = 0;
}

void ClearDevice() {
  Kernel& k = K();
  if (VideoPixels())
    std::memset(VideoPixels(), k.bkColor, static_cast<std::size_t>(VideoWidth()) * VideoHeight());
  k.cpx = k.cpy = 0;
}

void SetColor(int color) { K().color = color & 0xFF; }
int GetColor() { return K().color; }
void SetBkColor(int color) { K().bkColor = color & 0xFF; }
int GetBkColor() { return K().bkColor; }

void PutPixel(int x, int y, int color) {
  Clip c = CurrentClip();
  Plot(c, static_cast<long>(x) + K().vp.x1, static_cast<long>(y) + K().vp.y1, color & 0xFF, CopyPut);
}

int GetPixel(int x, int y) {
  long ax = static_cast<long>(x) + K().vp.x1, ay = static_cast<long>(y) + K().vp.y1;
  if (!VideoPixels() || ax < 0 || ay < 0 || ax >= VideoWidth() || ay >= VideoHeight()) return 0;
  return VideoPixels()[static_cast<std::size_t>(ay) * VideoWidth() + ax];
}

void SetLineStyle(int style, unsigned pattern, int thickness) {
  K().lineStyle = style;
  K().linePattern = pattern;
  K().thickness = thickness == ThickWidth ? ThickWidth : NormWidth;
}

void GetLineSettings(LineSettingsType& ls) { ls = LineSettingsType{K().lineStyle, K().linePattern, K().thickness}; }

void SetWriteMode(int mode) { K().writeMode = mode == XorPut ? XorPut : CopyPut; }
int GetWriteMode() { return K().writeMode; }

void MoveTo(int x, int y) {
  K().cpx = x;
  K().cpy = y;
}
void MoveRel(int dx, int dy) {
  K().cpx += dx;
  K().cpy += dy;
}
int GetX() { return K().cpx; }
int GetY() { return K().cpy; }

void Line(int x1, int y1, int x2, int y2) { KernelLine(x1, y1, x2, y2); }

void LineTo(int x, int y) {
  KernelLine(K().cpx, K().cpy, x, y);
  MoveTo(x, y);
}

void LineRel(int dx, int dy) { LineTo(K().cpx + dx, K().cpy + dy); }

void Rectangle(int x1, int y1, int x2, int y2) {
  if (x1 == x2 || y1 == y2) {
    KernelLine(x1, y1, x2, y2);
    return;
  }
  if (K().thickness == NormWidth) {
    // Every pixel of the outline once, so that XOR mode leaves no gaps at
    // the corners.
    int ya = std::min(y1, y2), yb = std::max(y1, y2);
    KernelLine(x1, ya, x2, ya);
    KernelLine(x1, yb, x2, yb);
    if (yb - ya > 1) {
      KernelLine(x1, ya + 1, x1, yb - 1);
      KernelLine(x2, ya + 1, x2, yb - 1);
    }
    return;
  }
  KernelLine(x1, y1, x2, y1);
  KernelLine(x2, y1, x2, y2, true);
  KernelLine(x2, y2, x1, y2, true);
  KernelLine(x1, y2, x1, y1, true, true);
}

void Bar(int x1, int y1, int x2, int y2) {
  Clip c = CurrentClip();
  if (c.x1 > c.x2) return;
  long ox = K().vp.x1, oy = K().vp.y1;
  long xa = std::min(x1, x2) + ox, xb = std::max(x1, x2) + ox;
  long ya = std::max<long>(std::min(y1, y2) + oy, c.y1), yb = std::min<long>(std::max(y1, y2) + oy, c.y2);
  for (long y = ya; y <= yb; ++y) FillSpan(c, y, xa, xb);
}

void Circle(int cx, int cy, int radius) {
  Kernel& k = K();
  Clip c = CurrentClip();
  if (c.x1 > c.x2 || radius < 0) return;
  long x0 = static_cast<long>(cx) + k.vp.x1, y0 = static_cast<long>(cy) + k.vp.y1;
  radius = std::min(radius, 65535);  // the radius is a 16-bit word
  int r0 = k.thickness == ThickWidth ? std::max(radius - 1, 0) : radius;
  int r1 = k.thickness == ThickWidth ? radius + 1 : radius;
  // A circle whose box misses the clip rectangle draws nothing.
  if (x0 + r1 < c.x1 || x0 - r1 > c.x2 || y0 + r1 < c.y1 || y0 - r1 > c.y2) return;
  for (int r = r0; r <= r1; ++r) {
    // Midpoint circle: the points of one octant, mirrored eight ways (the
    // circle is always drawn in copy mode, so a point set twice is harmless).
    long x = r, y = 0, err = 1 - r;
    while (y <= x) {
      const long a[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
      for (auto& p : a) Plot(c, x0 + p[0], y0 + p[1], k.color, CopyPut);
      ++y;
      if (err < 0) {
        err += 2 * y + 1;
      } else {
        --x;
        err += 2 * (y - x) + 1;
      }
    }
  }
}

void DrawPoly(int n, const PointType* p) {
  if (n <= 0 || !p) return;
  if (n == 1) {
    KernelLine(p[0].x, p[0].y, p[0].x, p[0].y);
    return;
  }
  bool closed = n > 2 && p[0].x == p[n - 1].x && p[0].y == p[n - 1].y;
  for (int i = 0; i + 1 < n; ++i)
    KernelLine(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, i > 0, closed && i + 2 == n);
}

void FillPoly(int n, const PointType* p) {
  if (n < 2 || !p) return;
  Kernel& k = K();
  Clip c = CurrentClip();
  if (c.x1 > c.x2) return;
  long ox = k.vp.x1, oy = k.vp.y1;
  long ymin = p[0].y, ymax = p[0].y;
  for (int i = 1; i < n; ++i) {
    ymin = std::min<long>(ymin, p[i].y);
    ymax = std::max<long>(ymax, p[i].y);
  }
  // Scan lines through the pixel centres; an edge covers the rows from its
  // upper end up to (not including) its lower end, and a run goes from the
  // first pixel right of one crossing to the last pixel left of the next.
  long ya = std::max(ymin + oy, static_cast<long>(c.y1)) - oy;
  long yb = std::min(ymax + oy, static_cast<long>(c.y2)) - oy;
  struct X {
    __int128 num, den;  // the crossing at num / den, den > 0
  };
  std::vector<X> xs;
  for (long y = ya; y <= yb; ++y) {
    xs.clear();
    for (int i = 0; i < n; ++i) {
      const PointType& a = p[i];
      const PointType& b = p[(i + 1) % n];
      if (a.y == b.y) continue;
      long lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
      if (y < lo || y >= hi) continue;
      __int128 den = static_cast<__int128>(b.y) - a.y;
      __int128 num = static_cast<__int128>(a.x) * den + static_cast<__int128>(y - a.y) * (static_cast<__int128>(b.x) - a.x);
      if (den < 0) {
        den = -den;
        num = -num;
      }
      xs.push_back(X{num, den});
    }
    // Exact order of the crossings (the products stay within 128 bits).
    std::sort(xs.begin(), xs.end(), [](const X& l, const X& r) { return l.num * r.den < r.num * l.den; });
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      long left = -FloorDiv(-xs[i].num, xs[i].den);  // ceiling
      long right = FloorDiv(xs[i + 1].num, xs[i + 1].den);
      FillSpan(c, y + oy, left + ox, right + ox);
    }
  }
  std::vector<PointType> ring(p, p + n);
  if (ring.front().x != ring.back().x || ring.front().y != ring.back().y) ring.push_back(ring.front());
  DrawPoly(static_cast<int>(ring.size()), ring.data());
}

void SetFillStyle(int pattern, int color) {
  K().fillPattern = (pattern >= EmptyFill && pattern < UserFill) ? pattern : SolidFill;
  K().fillColor = color & 0xFF;
}

void SetFillPattern(const std::uint8_t pattern[8], int color) {
  std::memcpy(K().userPattern, pattern, 8);
  K().fillPattern = UserFill;
  K().fillColor = color & 0xFF;
}

void GetFillSettings(FillSettingsType& fs) { fs = FillSettingsType{K().fillPattern, K().fillColor}; }

std::size_t ImageSize(int x1, int y1, int x2, int y2) {
  std::size_t w = static_cast<std::size_t>(std::llabs(static_cast<long long>(x2) - x1)) + 1;
  std::size_t h = static_cast<std::size_t>(std::llabs(static_cast<long long>(y2) - y1)) + 1;
  return 4 + w * h;
}

void GetImage(int x1, int y1, int x2, int y2, void* bitmap) {
  if (!bitmap) return;
  int xa = std::min(x1, x2), xb = std::max(x1, x2), ya = std::min(y1, y2), yb = std::max(y1, y2);
  long long w = static_cast<long long>(xb) - xa + 1, h = static_cast<long long>(yb) - ya + 1;
  if (w > 65536 || h > 65536) return;
  auto* out = static_cast<std::uint8_t*>(bitmap);
  out[0] = static_cast<std::uint8_t>((w - 1) & 0xFF);
  out[1] = static_cast<std::uint8_t>((w - 1) >> 8);
  out[2] = static_cast<std::uint8_t>((h - 1) & 0xFF);
  out[3] = static_cast<std::uint8_t>((h - 1) >> 8);
  std::uint8_t* px = out + 4;
  for (long long y = ya; y <= yb; ++y)
    for (long long x = xa; x <= xb; ++x)
      *px++ = static_cast<std::uint8_t>(GetPixel(static_cast<int>(x), static_cast<int>(y)));
}

void PutImage(int x, int y, const void* bitmap, int op) {
  if (!bitmap) return;
  Clip c = CurrentClip();
  if (c.x1 > c.x2) return;
  auto* in = static_cast<const std::uint8_t*>(bitmap);
  long w = (in[0] | (in[1] << 8)) + 1L, h = (in[2] | (in[3] << 8)) + 1L;
  const std::uint8_t* px = in + 4;
  long ax = static_cast<long>(x) + K().vp.x1, ay = static_cast<long>(y) + K().vp.y1;
  for (long r = 0; r < h; ++r) {
    long sy = ay + r;
    if (sy < c.y1 || sy > c.y2) continue;
    std::uint8_t* row = VideoPixels() + static_cast<std::size_t>(sy) * VideoWidth();
    for (long i = 0; i < w; ++i) {
      long sx = ax + i;
      if (sx < c.x1 || sx > c.x2) continue;
      std::uint8_t v = px[r * w + i];
      std::uint8_t& d = row[sx];
      switch (op) {
        case XorPut: d ^= v; break;
        case OrPut: d |= v; break;
        case AndPut: d &= v; break;
        case NotPut: d = static_cast<std::uint8_t>(~v); break;
        default: d = v; break;
      }
    }
  }
}

void SetTextStyle(int font, int direction, int charSize) {
  Kernel& k = K();
  k.text.font = (font >= DefaultFont && font <= SmallFont) ? font : DefaultFont;
  // Text is drawn horizontally; the direction is only kept.
  k.text.direction = direction;
  if (charSize < 1) charSize = k.text.font == DefaultFont ? 1 : 4;
  k.text.charSize = std::min(charSize, 10);
}

void SetTextJustify(int horiz, int vert) {
  K().text.horiz = (horiz >= LeftText && horiz <= RightText) ? horiz : LeftText;
  K().text.vert = (vert >= BottomText && vert <= TopText) ? vert : TopText;
}

void GetTextSettings(TextSettingsType& ts) { ts = K().text; }

int TextWidth(std::string_view text) {
  Kernel& k = K();
  if (k.text.font == DefaultFont) return static_cast<int>(text.size()) * 8 * k.text.charSize;
  return static_cast<int>(ScaleUnits(StrokeUnits(text, k.text.font), k.text.charSize, StrokeDivisor(k.text.font)));
}

int TextHeight(std::string_view) {
  Kernel& k = K();
  if (k.text.font == DefaultFont) return 8 * k.text.charSize;
  // The character cell: from the top of the capitals to the bottom of the
  // descenders, so that lines one text height apart do not touch.
  return static_cast<int>(ScaleUnits(28, k.text.charSize, StrokeDivisor(k.text.font)));
}

void OutText(std::string_view text) {
  DrawText(K().cpx, K().cpy, text);
  if (K().text.horiz == LeftText) K().cpx += TextWidth(text);
}

void OutTextXY(int x, int y, std::string_view text) { DrawText(x, y, text); }

}  // namespace platform::bgi
