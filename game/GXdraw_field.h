// What the drawing routines of the battle screen share: the camera that
// maps world points to field pixels, points at a length and an angle from a
// centre, the sprite blocks of an image set, the rotation frame of a
// heading, and the viewports of the cockpit panels.
//
// The field is not double-buffered. Every vessel, device and object
// remembers what it drew and where (its ox, oy, od and the camera of that
// sub-frame, owx, owy, owm), is erased by drawing the same shape again in
// colour 0 (a sprite as its one-colour silhouette) and is then drawn at its
// new place with the current camera. The graphics kernel's rasteriser is
// exact, so a shape drawn twice with the same arguments covers the same
// pixels, and the erase removes every pixel the draw set.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/GXvar.h"
#include "game/gxdevice.h"
#include "platform/graph.h"

namespace gx::field {

namespace bgi = platform::bgi;

// Arithmetic shift right (towards minus infinity) of a 64-bit value.
constexpr long long Shr(long long v, int n) { return v >= 0 ? (v >> n) : ~((~v) >> n); }

// A zoom step as a shift: the camera keeps 0..3; anything else is held
// there, so that no shift and no sprite index leaves its range.
constexpr int ZoomStep(long long z) { return z < 0 ? 0 : z > 3 ? 3 : static_cast<int>(z); }

// A 64-bit pixel coordinate held at the kernel's 16-bit range. Points far
// off the field stay far off it instead of wrapping onto it.
constexpr int Clamp16(long long v) { return v < -32768 ? -32768 : v > 32767 ? 32767 : static_cast<int>(v); }

struct Pixel {
  int x, y;
};

// One camera: the world point at the field's top-left pixel and the zoom
// step (a pixel is 2^zoom world units).
struct Camera {
  Longint x, y;
  int zoom;

  // The field pixel of a world point: the difference to the camera in 32
  // bits, shifted right by the zoom step.
  Pixel Map(Longint wxp, Longint wyp) const {
    const auto dx = static_cast<std::int32_t>(static_cast<std::uint32_t>(wxp) - static_cast<std::uint32_t>(x));
    const auto dy = static_cast<std::int32_t>(static_cast<std::uint32_t>(wyp) - static_cast<std::uint32_t>(y));
    return {Clamp16(Shr(dx, zoom)), Clamp16(Shr(dy, zoom))};
  }
  // A length in world units as pixels at this zoom step.
  int Scale(long long r) const { return Clamp16(Shr(r, zoom)); }
};

// The camera of this sub-frame and the one of the sub-frame drawn before.
inline Camera Current() { return {wx, wy, ZoomStep(wm)}; }
inline Camera Previous() { return {owx, owy, ZoomStep(owm)}; }

// Whether a world point lay in the previous sub-frame's view widened by a
// margin of world units on every side.
inline bool InPreviousView(Longint px, Longint py, long long margin) {
  const int z = ZoomStep(owm);
  const long long x0 = owx, y0 = owy;
  return x0 - margin <= px && px <= x0 + (static_cast<long long>(WidthX) << z) + margin && y0 - margin <= py &&
         py <= y0 + (static_cast<long long>(WidthY) << z) + margin;
}

// An angle folded into the first turn of the tables (the tables repeat
// every turn, so the value looked up is the same), whatever its value.
inline long long Fold(long long a) {
  // Angles of the drawing lie in the tables' three turns but for odd
  // records: those are folded by a division.
  if (a >= 0 && a < 3 * NumDegrees) return a >= 2 * NumDegrees ? a - 2 * NumDegrees : a >= NumDegrees ? a - NumDegrees : a;
  const long long m = a % NumDegrees;
  return m < 0 ? m + NumDegrees : m;
}

// The offset of the point at length r and angle a: (Round(r cos a),
// Round(r sin a)).
Pixel Polar(long long r, long long a);
inline Pixel Add(Pixel p, Pixel q) { return {Clamp16(static_cast<long long>(p.x) + q.x), Clamp16(static_cast<long long>(p.y) + q.y)}; }
// The point at length r (pixels) and angle a from a centre.
inline Pixel At(Pixel centre, long long r, long long a) { return Add(centre, Polar(r, a)); }

inline void MoveTo(Pixel p) { bgi::MoveTo(p.x, p.y); }
inline void LineTo(Pixel p) { bgi::LineTo(p.x, p.y); }

// A path of lines of normal width in one colour from a starting point. A
// point equal to the one before it is left out once a line has been drawn:
// that line ended there and set the pixel already (small shapes far out,
// where several of their points fall on one pixel, are drawn at once).
class Path {
 public:
  explicit Path(Pixel start) : at_(start) { MoveTo(start); }
  Path& To(Pixel p) {
    if (drawn_ && p.x == at_.x && p.y == at_.y) return *this;
    LineTo(p);
    at_ = p;
    drawn_ = true;
    return *this;
  }

 private:
  Pixel at_;
  bool drawn_ = false;
};
inline void Line(Pixel a, Pixel b) { bgi::Line(a.x, a.y, b.x, b.y); }
// A solid rectangle in one colour.
inline void Box(int x1, int y1, int x2, int y2, int colour) {
  bgi::SetFillStyle(bgi::SolidFill, colour);
  bgi::Bar(x1, y1, x2, y2);
}

// A vessel, device or object now taken as drawn where it is: the pose the
// next sub-frame erases.
template <class Rec>
void TakeAsDrawn(Rec& r) {
  r.ox = r.x;
  r.oy = r.y;
  r.od = r.d;
}

// The rotation frame of a heading: h := (d mod 384) / 16 rounded halves to
// even (0..24); frame 0 for h = 0 and h = 24, else 24 - h.
int RotationFrame(long long heading);

// The number of block `offset` of an image number's set; -1 for an image
// number outside the image table.
long long SpriteBlock(long long image, long long offset);
// A block by its number, or null when no block of that number is loaded.
const ImageBufferB* Block(long long block);
// Block `offset` of an image number's set, or null when there is none.
inline const ImageBufferB* Sprite(long long image, long long offset) { return Block(SpriteBlock(image, offset)); }

// Where a sprite drawn centred on a pixel has its top-left corner.
Pixel SpriteCorner(const ImageBufferB& s, Pixel centre);
// The sprite in its own colours, or as its silhouette in one colour, with
// its box's top-left corner at a pixel.
void PutSprite(const ImageBufferB& s, Pixel corner);
void FlatSprite(const ImageBufferB& s, Pixel corner, Byte colour);

}  // namespace gx::field

// What the cockpit panels share.
namespace gx::panel {

// The vessel this station flies, or null when ScreenVessel names none.
VesselRec* ScreenVesselRec();
// Whether a panel slot (1..4) has its shutter fully open.
bool FullyOpen(long long slot);
// Sets the kernel's viewport (clipping on) to a panel slot's rectangle,
// shrunk by the given margins; false, and the viewport unchanged, for a
// slot outside 1..4 or one that does not lie on the screen.
bool SetPanelViewport(long long slot, int left, int top, int right, int bottom);
// Sets the viewport back to the battle field.
void SetFieldViewport();
// Text in the current font at a point of the viewport, in a colour.
void Text(int x, int y, std::string_view text, int colour);

}  // namespace gx::panel
