// The vessels on the battle field: sprites from the image sets or vector
// darts for the big warships, with thrust flames, turrets and the flaring
// shield ring; the ejected pilot as a stick figure. Each sub-frame a vessel
// is erased where it was drawn (the same shapes in colour 0, the sprite as
// its silhouette, with the camera of that sub-frame) and drawn anew.
#include "game/GXdraw.h"
#include "game/GXdraw_field.h"

namespace gx {

namespace {

using namespace field;

// How a vessel looks on the field, by its image number.
enum class Look { Pilot, Dart, Sprite };
struct Shape {
  Look look;
  int outer = 0, inner = 0;  // the dart's radii in world units
};

Shape ShapeOf(const VesselRec& v) {
  switch (v.Image) {
    case Eject: return {Look::Pilot};
    case Frigate:
    case Frigate + SideInc: return {Look::Dart, 80, 48};
    case Destroyer:
    case Destroyer + SideInc: return {Look::Dart, 120, 72};
    case Cruiser:
    case Cruiser + SideInc:
      if (gxini.BitCaps) return {Look::Sprite};
      return {Look::Dart, 160, 96};
    case Dreadnaught:
    case Dreadnaught + SideInc: return {Look::Dart, 240, 144};
    default: return {Look::Sprite};
  }
}

// Where and how a vessel is drawn: its field pixel, its heading and the
// camera it is drawn with.
struct Pose {
  Pixel at;
  long long d;
  Camera cam;
};
Pose OldPose(const VesselRec& v, const Camera& cam) { return {cam.Map(v.ox, v.oy), v.od, cam}; }
Pose NewPose(const VesselRec& v) {
  const Camera cam = Current();
  return {cam.Map(v.x, v.y), v.d, cam};
}

// A length in world units at the pose's zoom step.
int Z(const Pose& p, long long r) { return p.cam.Scale(r); }

// A dart whose nose spans 15 degrees and whose rear points lie at 120, 180
// and 240 degrees from it.
void DrawVectorVessel(const Pose& p, const Shape& s) {
  const int R = Z(p, s.outer), r = Z(p, s.inner);
  const long long a = p.d;
  const Pixel nose = At(p.at, R, a - 8);
  Path(nose).To(At(p.at, R, a + 8)).To(At(p.at, r, a + d2pi3)).To(At(p.at, r, a + dpi)).To(At(p.at, r, a + d4pi3)).To(nose);
}

void DrawEjectedPilot(const Pose& p) {
  const long long a = p.d;
  const Pixel hips = At(p.at, Z(p, 2), a + dpi);
  Line(At(p.at, Z(p, 4), a), hips);
  Line(hips, At(p.at, Z(p, 6), a + d5pi6));
  Line(hips, At(p.at, Z(p, 6), a + d7pi6));
  const Pixel shoulders = At(p.at, Z(p, 2), a);
  Line(shoulders, At(p.at, Z(p, 4), a + dpi6));
  Line(shoulders, At(p.at, Z(p, 4), a - dpi6));
}

// One flame from an engine's point: a tip at its length along the
// direction, and a small base behind the point.
void DrawFlame(const Pose& p, Pixel point, long long direction, long long length) {
  const int base = Z(p, 2);
  const Pixel tip = At(point, Z(p, length), direction);
  Path(tip)
      .To(At(point, base, direction + d2pi3))
      .To(At(point, base, direction + dpi))
      .To(At(point, base, direction + d4pi3))
      .To(tip);
}

// The flames of a thruster group: one per thruster of the group, each at
// its anchor (the distance along the angle from the heading, worked out in
// world units and then scaled).
void DrawFlameGroup(const VesselRec& v, const Pose& p, int group, long long length, long long direction) {
  const int n = v.Thrusters[group] < 0 ? 0 : v.Thrusters[group] > 4 ? 4 : v.Thrusters[group];
  for (int i = 1; i <= n; ++i) {
    const Pixel anchor = Polar(v.thrusterDist[group][i], p.d + v.thrusterAngle[group][i]);
    const Pixel point = Add(p.at, {Z(p, anchor.x), Z(p, anchor.y)});
    DrawFlame(p, point, direction, length);
  }
}

// The main engines burn backwards when thrusting and forwards when braking;
// the side thrusters to either side.
void DrawFlames(const VesselRec& v, const Pose& p, Integer thruster, Integer side) {
  if (thruster > 0) DrawFlameGroup(v, p, 1, thruster, p.d + dpi);
  else if (thruster < 0) DrawFlameGroup(v, p, 2, -static_cast<long long>(thruster), p.d);
  if (side > 0) DrawFlameGroup(v, p, 4, side, p.d + d3pi2);
  else if (side < 0) DrawFlameGroup(v, p, 3, -static_cast<long long>(side), p.d + dpi2);
}

int FlameColour() { return (FrameCount & 1) ? xLightRed : xRed; }

void DrawTurretShape(const Pose& p, Pixel c, Integer kind, long long a) {
  switch (kind) {
    case SmallTurret:
    case LargeTurret: {
      const int barrel = Z(p, kind == SmallTurret ? 10 : 20), body = Z(p, kind == SmallTurret ? 3 : 6);
      const Pixel corner = At(c, body, a);
      Path(At(c, barrel, a)).To(corner).To(At(c, body, a + dpi2)).To(At(c, body, a + dpi)).To(At(c, body, a + d3pi2)).To(corner);
      break;
    }
    case MissleTurret: {
      const int outer = Z(p, 10), inner = Z(p, 3);
      const Pixel tip = At(c, outer, a - dpi3);
      Path(tip).To(At(c, outer, a + dpi3)).To(At(c, inner, a + d2pi3)).To(At(c, inner, a + d4pi3)).To(tip);
      break;
    }
    default: break;
  }
}

// Every turret of the vessel at its mount, pointing along the hull's
// heading plus the turret's angle: the one drawn last (erase) or the one of
// now (draw, which then remembers it).
void Turrets(VesselRec& v, const Pose& p, bool erase) {
  if (!DetailTurrets || !v.Turrets) return;
  bgi::SetColor(erase ? 0 : xWhite);
  const int n = v.NumberOfWeapons > MaxPayload ? MaxPayload : v.NumberOfWeapons;
  for (int k = 1; k <= n; ++k) {
    PayloadRec* w = v.Payload[k];
    if (!w || w->TurretControl == 0) continue;
    const Pixel mount = Polar(w->posdist[0], p.d + w->posangle[0]);
    const Pixel c = Add(p.at, {Z(p, mount.x), Z(p, mount.y)});
    const long long angle = erase ? w->oTurretAngle : w->TurretAngle;
    DrawTurretShape(p, c, w->TurretImage, (p.d + angle) % NumDegrees + NumDegrees);
    if (!erase) w->oTurretAngle = w->TurretAngle;
  }
}

// The ring of 15 points round the hull, each pushed out by the shield's
// shape; a segment shows the flare of the point it ends at (the closing
// segment that of point 14). Erasing draws it all in colour 0.
void ShieldRing(const VesselRec& v, const Pose& p, bool erase) {
  const long long g = Round(static_cast<Real>(v.Size) * 1.25L);
  Pixel pt[15];
  for (int k = 0; k <= 14; ++k) pt[k] = At(p.at, Z(p, v.ShieldDeviation[k] + g), p.d + (k * d2pi) / 15);
  bgi::SetLineStyle(bgi::SolidLn, 0, bgi::ThickWidth);
  MoveTo(pt[1]);
  bgi::SetColor(0);
  for (int k = 0; k <= 14; ++k) {
    if (!erase && v.ShieldFlare[k] <= 8) bgi::SetColor(xShieldColor[v.ShieldFlare[k]]);
    LineTo(pt[k]);
  }
  LineTo(pt[0]);
  bgi::SetLineStyle(bgi::SolidLn, 0, bgi::NormWidth);
}

void DrawShield(VesselRec& v, const Pose& p) {
  bool any = false;
  for (int k = 0; k <= 14; ++k) any = any || v.ShieldFlare[k] != 0;
  if (!any) return;
  v.ShieldFlaring = true;
  ShieldRing(v, p, false);
}

void EraseShield(VesselRec& v, const Pose& p) {
  if (!v.ShieldFlaring) return;
  v.ShieldFlaring = false;
  ShieldRing(v, p, true);
}

const ImageBufferB* VesselSprite(const VesselRec& v, const Pose& p) {
  return Sprite(v.Image, static_cast<long long>(p.cam.zoom) * 24 + RotationFrame(p.d));
}

// The silhouette, the flames, the turrets and the shield ring drawn last.
void EraseVesselSprite(VesselRec& v, const Pose& old) {
  if (const ImageBufferB* s = VesselSprite(v, old)) FlatSprite(*s, SpriteCorner(*s, old.at), 0);
  if (DetailThrusts) {
    bgi::SetColor(0);
    DrawFlames(v, old, v.oThruster, v.oSideThruster);
  }
  Turrets(v, old, true);
  EraseShield(v, old);
}

void DrawVesselSprite(VesselRec& v, const Pose& now) {
  if (const ImageBufferB* s = VesselSprite(v, now)) PutSprite(*s, SpriteCorner(*s, now.at));
  if (DetailThrusts) {
    bgi::SetColor(FlameColour());
    DrawFlames(v, now, v.Thruster, v.SideThruster);
    v.oThruster = v.Thruster;
    v.oSideThruster = v.SideThruster;
  }
}

void RedrawVessel(Integer i, VesselRec& v) {
  const Shape shape = ShapeOf(v);
  const Pose old = OldPose(v, Previous()), now = NewPose(v);
  switch (shape.look) {
    case Look::Pilot:
      bgi::SetColor(0);
      DrawEjectedPilot(old);
      bgi::SetColor(xWhite);
      DrawEjectedPilot(now);
      break;
    case Look::Dart:
      // Cloaking does not hide the darts.
      bgi::SetColor(0);
      DrawVectorVessel(old, shape);
      Turrets(v, old, true);
      EraseShield(v, old);
      bgi::SetColor(v.Color);
      DrawVectorVessel(now, shape);
      Turrets(v, now, false);
      DrawShield(v, now);
      break;
    case Look::Sprite: {
      EraseVesselSprite(v, old);
      // A cloaked vessel is not drawn; the player's own blinks on odd frames.
      const bool hidden = v.Cloaked && !(i == ScreenVessel && (FrameCount & 1));
      if (hidden) break;
      DrawVesselSprite(v, now);
      Turrets(v, now, false);
      DrawShield(v, now);
      break;
    }
  }
}

}  // namespace

void UpdateVessels() {
  for (int i = 1; i <= VesselIndex && i <= MaxVessels; ++i) {
    if (!Vessel[i]) continue;
    VesselRec& v = *Vessel[i];
    if (!v.Active || v.Image == 0 || v.DockedTo != 0) continue;
    // A vessel that has just come into view is drawn from the next
    // sub-frame on.
    if (InPreviousView(v.ox, v.oy, 300)) RedrawVessel(static_cast<Integer>(i), v);
    TakeAsDrawn(v);
  }
}

void EraseVessel(Integer i) {
  if (!ValidVessel(i)) return;
  VesselRec& v = *Vessel[i];
  if (!InPreviousView(v.ox, v.oy, 200)) return;
  bgi::SetColor(0);
  v.Color = 0;
  if (v.Image == 0) return;
  const Pose old = OldPose(v, Current());
  const Shape shape = ShapeOf(v);
  switch (shape.look) {
    case Look::Pilot: DrawEjectedPilot(old); break;
    case Look::Dart:
      DrawVectorVessel(old, shape);
      Turrets(v, old, true);
      EraseShield(v, old);
      break;
    // A vessel leaving the field for good takes its flames, turrets and
    // shield ring with it, not only its silhouette.
    case Look::Sprite: EraseVesselSprite(v, old); break;
  }
}

}  // namespace gx
