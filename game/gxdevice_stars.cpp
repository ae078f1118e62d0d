// The parallax star field behind the battle: four planes of 64 x 64 blocks,
// each block 128 star pixels square with at most one star. Every star stays
// exactly one pixel on the screen: it is erased where it was drawn before it
// is drawn anew, and a second pass erases the stars of blocks that have left
// the field, so the field never has to be cleared.
#include "game/gx_random.h"
#include "game/gxdevice.h"
#include "platform/graph.h"

namespace gx {

namespace bgi = platform::bgi;

namespace {

// OnScreen holds the sub-frame at which the star was drawn in its low 31
// bits and, in bit 31, whether it is on the screen at all.
constexpr std::uint32_t OnScreenBit = 0x80000000u;
bool Shown(const StarType& s) { return (static_cast<std::uint32_t>(s.OnScreen) & OnScreenBit) != 0; }
std::uint32_t ShownAt(const StarType& s) { return static_cast<std::uint32_t>(s.OnScreen) & ~OnScreenBit; }
std::uint32_t Now() { return static_cast<std::uint32_t>(SubFrameCount) & ~OnScreenBit; }

void Erase(StarType& s) {
  bgi::PutPixel(s.ox, s.oy, 0);
  s.OnScreen = 0;
}

int StarColour(int kind) {
  if (kind <= 2) return xDarkGray;
  if (kind <= 4) return xLightGray;
  return xWhite;
}

// Arithmetic shift right (towards minus infinity).
long long Shr(long long v, long long n) { return v >= 0 ? (v >> n) : ~((~v) >> n); }

}  // namespace

void StarScape() {
  if (!DetailStars) return;
  for (int p = 0; p <= 3; ++p) {
    StarPlaneType& plane = *StarPlane[p];
    plane.CenterX = 1073741823;
    plane.CenterY = 1073741823;
    for (int row = 0; row <= 63; ++row) {
      for (int col = 0; col <= 63; ++col) {
        StarType& s = plane.Star[col][row];
        const Word n = Random(100);
        if (n < 5 - p) {
          s.StarType = static_cast<Byte>(Random(5) + 1);
          s.x = static_cast<Byte>(Random(128));
          s.y = static_cast<Byte>(Random(128));
        } else {
          s.StarType = 0;
        }
      }
    }
  }
}

void WipeStarScape() {
  if (!DetailStars) return;
  for (int p = 0; p <= 3; ++p)
    for (auto& column : StarPlane[p]->Star)
      for (auto& s : column) s.StarType = 0;
}

void DoStars() {
  if (!DetailStars) return;
  const long long shift = wm < 0 ? 0 : (wm > 16 ? 16 : wm);
  for (int p = 0; p <= 3; ++p) {
    StarPlaneType& plane = *StarPlane[p];
    const std::uint32_t mx = static_cast<std::uint32_t>(static_cast<long long>(wx) - owx) * 4u * (p + 1);
    const std::uint32_t my = static_cast<std::uint32_t>(static_cast<long long>(wy) - owy) * 4u * (p + 1);
    plane.CenterX = static_cast<Longint>((static_cast<std::uint32_t>(plane.CenterX) + mx) & 0x1FFFFu);
    plane.CenterY = static_cast<Longint>((static_cast<std::uint32_t>(plane.CenterY) + my) & 0x1FFFFu);
    const long long reach = 7680LL << shift;
    const int a0 = static_cast<int>((plane.CenterX >> 11) & 63);
    const int a1 = static_cast<int>(((plane.CenterX + reach) >> 11) & 63);
    const int b0 = static_cast<int>((plane.CenterY >> 11) & 63);
    const int b1 = static_cast<int>(((plane.CenterY + reach) >> 11) & 63);
    const int cols = ((a1 - a0) & 63) + 1, rows = ((b1 - b0) & 63) + 1;
    const long long fx = (plane.CenterX >> 4) & 127, fy = (plane.CenterY >> 4) & 127;
    for (int r = 0; r < rows; ++r) {
      const long long y0 = -fy + 128LL * r;
      for (int c = 0; c < cols; ++c) {
        const long long x0 = -fx + 128LL * c;
        StarType& s = plane.Star[(a0 + c) & 63][(b0 + r) & 63];
        if (Shown(s)) Erase(s);
        if (s.StarType != 0) {
          s.ox = ToInteger(Shr(s.x + x0, shift));
          s.oy = ToInteger(Shr(s.y + y0, shift));
          bgi::PutPixel(s.ox, s.oy, StarColour(s.StarType));
          s.OnScreen = static_cast<Longint>(OnScreenBit | Now());
        }
      }
    }
    const int ocols = ((plane.oMaxXblock - plane.oMinXblock) & 63) + 1;
    const int orows = ((plane.oMaxYblock - plane.oMinYblock) & 63) + 1;
    for (int r = 0; r < orows; ++r) {
      for (int c = 0; c < ocols; ++c) {
        StarType& s = plane.Star[(plane.oMinXblock + c) & 63][(plane.oMinYblock + r) & 63];
        if (Shown(s) && ShownAt(s) != Now()) Erase(s);
      }
    }
    plane.oMinXblock = static_cast<Integer>(a0);
    plane.oMinYblock = static_cast<Integer>(b0);
    plane.oMaxXblock = static_cast<Integer>(a1);
    plane.oMaxYblock = static_cast<Integer>(b1);
  }
}

}  // namespace gx
