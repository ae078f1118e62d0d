// The visual objects on the battle field: laser beams, stars, trails,
// debris, target brackets and markers, gun flashes, blasts and shockwaves.
// An object ends here, in the sub-frame in which it has run its range: it
// is erased for good and not drawn again.
#include "game/GXdraw.h"
#include "game/GXdraw_field.h"

namespace gx {

namespace {

using namespace field;

// The corner ticks and brackets round a marked point, in pixels; each
// shape is drawn on both sides (sx = +1 and -1) or in all four corners.
void BracketMark(Pixel c) {
  for (int sx : {1, -1}) {
    MoveTo({c.x + sx * 16, c.y - 20});
    LineTo({c.x + sx * 20, c.y - 20});
    LineTo({c.x + sx * 20, c.y + 20});
    Line({c.x + sx * 16, c.y + 20}, {c.x + sx * 20, c.y + 20});
  }
}
void TargetMark(Pixel c) {
  for (int sx : {1, -1}) {
    Line({c.x + sx * 12, c.y - 12}, {c.x + sx * 16, c.y - 16});
    Line({c.x + sx * 16, c.y - 16}, {c.x + sx * 16, c.y + 16});
    Line({c.x + sx * 12, c.y + 12}, {c.x + sx * 16, c.y + 16});
  }
}
void TrackMark(Pixel c) {
  for (int sx : {1, -1})
    for (int sy : {1, -1}) Line({c.x + sx * 12, c.y + sy * 12}, {c.x + sx * 16, c.y + sy * 16});
}

void Thick(bool on) { bgi::SetLineStyle(bgi::SolidLn, 0, on ? bgi::ThickWidth : bgi::NormWidth); }

// The shape of an object of one of the drawn kinds at a world point and
// heading with a camera, in the current colour.
void DrawObjectShape(Byte image, const Camera& cam, Longint x, Longint y, long long d) {
  const Pixel c = cam.Map(x, y);
  switch (image) {
    case Star: bgi::PutPixel(c.x, c.y, bgi::GetColor()); break;
    case Trail: {
      const Pixel a = cam.Map(Add(x, -2), Add(y, -2)), b = cam.Map(Add(x, 2), Add(y, 2));
      bgi::SetFillStyle(bgi::SolidFill, bgi::GetColor());
      bgi::Bar(a.x, a.y, b.x, b.y);
      break;
    }
    case Debris: Line(At(c, cam.Scale(3), d + dpi), At(c, cam.Scale(3), d)); break;
    case Bracket:
      Thick(true);
      BracketMark(c);
      Thick(false);
      break;
    case Target:
      Thick(true);
      TargetMark(c);
      Thick(false);
      break;
    case Track:
      Thick(true);
      TrackMark(c);
      Thick(false);
      break;
    case Karat:  // the heading and facing arrowheads
      Path(At(c, cam.Scale(20), d))
          .To(At(c, cam.Scale(12), d + d2pi3))
          .To(c)
          .To(At(c, cam.Scale(12), d + d4pi3))
          .To(At(c, cam.Scale(20), d));
      break;
    case Flash:
      Path(At(c, cam.Scale(5), d))
          .To(At(c, cam.Scale(2), d + d2pi3))
          .To(At(c, cam.Scale(2), d + dpi))
          .To(At(c, cam.Scale(2), d + d4pi3))
          .To(At(c, cam.Scale(5), d));
      break;
    default: break;
  }
}

bool IsShape(Byte image) {
  switch (image) {
    case Star:
    case Trail:
    case Debris:
    case Bracket:
    case Target:
    case Track:
    case Karat:
    case Flash: return true;
    default: return false;
  }
}

// A beam from its start (ox, oy) to its end, 3 pixels thick.
void LaserBeam(const ObjectRec& o, const Camera& cam) {
  Thick(true);
  Line(cam.Map(o.ox, o.oy), cam.Map(o.x, o.y));
  Thick(false);
}

// A ring of 16 points at the absolute angles 0, 24 .. 360, not turned with
// the heading.
void Ring(Pixel c, long long radius) {
  Path ring(At(c, radius, 0));
  for (int a = dpi8; a <= d2pi; a += dpi8) ring.To(At(c, radius, a));
}

// One step of a shockwave: the last ring erased, the ring grown by the
// rate and stepped one colour down the shield colours, then drawn.
void DrawShockwaveRing(ObjectRec& o) {
  const Camera old = Previous(), now = Current();
  bgi::SetColor(0);
  Ring(old.Map(o.ox, o.oy), old.Scale(o.Size));
  o.Size = ToInteger(static_cast<long long>(o.Size) + o.Rate);
  if (o.Color > 0) o.Color = static_cast<Byte>(o.Color - 1);
  bgi::SetColor(xShieldColor[o.Color > 8 ? 8 : o.Color]);
  Ring(now.Map(o.x, o.y), now.Scale(o.Size));
}

// The sprite of a blast (or any other image set) for a heading and zoom:
// a blast set holds its frames (3 for Blast1, 5 for the others) at each
// zoom step.
const ImageBufferB* ObjectSprite(Byte image, long long d, int zoom) {
  return Sprite(image, RotationFrame(d) + static_cast<long long>(zoom) * (image == Blast1 ? 3 : 5));
}

void EraseObjectSprite(const ObjectRec& o) {
  const Camera old = Previous();
  if (const ImageBufferB* s = ObjectSprite(o.Image, o.od, old.zoom))
    FlatSprite(*s, SpriteCorner(*s, old.Map(o.ox, o.oy)), 0);
}

void DrawObjectSprite(const ObjectRec& o) {
  const Camera now = Current();
  if (const ImageBufferB* s = ObjectSprite(o.Image, o.d, now.zoom)) PutSprite(*s, SpriteCorner(*s, now.Map(o.x, o.y)));
}

void RedrawObject(ObjectRec& o) {
  if (o.Image == Laser) {
    bgi::SetColor(0);
    LaserBeam(o, Previous());
    bgi::SetColor(xYellow);
    LaserBeam(o, Current());
  } else if (IsShape(o.Image)) {
    bgi::SetColor(0);
    DrawObjectShape(o.Image, Previous(), o.ox, o.oy, o.od);
    bgi::SetColor(o.Color);
    DrawObjectShape(o.Image, Current(), o.x, o.y, o.d);
  } else if (o.Image == Shockwave) {
    DrawShockwaveRing(o);
  } else {
    EraseObjectSprite(o);
    DrawObjectSprite(o);
  }
}

}  // namespace

void UpdateObjects() {
  for (int i = 1; i <= ObjectsIndex && i <= MaxObjects; ++i) {
    if (!Objects[i]) continue;
    ObjectRec& o = *Objects[i];
    if (!o.Active) continue;
    if (o.Mileage >= o.Range) {
      o.Active = false;
      EraseObject(static_cast<Integer>(i));
      continue;
    }
    // A beam is always redrawn, wherever it lies.
    if (o.Image == Laser || InPreviousView(o.ox, o.oy, 500)) RedrawObject(o);
    // A beam's start stays where it is.
    if (o.Image == Laser) continue;
    TakeAsDrawn(o);
  }
}

void EraseObject(Integer n) {
  if (n < 1 || n > MaxObjects || !Objects[n]) return;
  ObjectRec& o = *Objects[n];
  if (o.Image != Laser && !InPreviousView(o.ox, o.oy, 500)) return;
  const Camera old = Previous(), now = Current();
  bgi::SetColor(0);
  if (o.Image == Laser) {
    LaserBeam(o, old);
  } else if (o.Image == Star || o.Image == Trail) {
    DrawObjectShape(o.Image, old, o.ox, o.oy, o.od);
    DrawObjectShape(o.Image, now, o.x, o.y, o.d);
  } else if (IsShape(o.Image)) {
    DrawObjectShape(o.Image, old, o.ox, o.oy, o.od);
  } else if (o.Image == Shockwave) {
    // The last ring goes, and the next is drawn in black.
    o.Color = 0;
    DrawShockwaveRing(o);
  } else {
    EraseObjectSprite(o);
  }
  o.Color = 0;
}

}  // namespace gx
