// The visual objects of a battle: the slot rule, the makers, spin, drift
// and age; the screen shake. Objects never feed back into the simulation,
// but trails, debris and shockwaves are made in the logical step and draw
// from the logical stream, so every station makes them alike.
#include <array>
#include <cstdlib>

#include "game/gx_random.h"
#include "game/gxdevice.h"
#include "game/gxdevice_slots.h"
#include "game/gxsoundfiles.h"
#include "game/gxvessel.h"
#include "platform/video.h"

namespace gx {

namespace {

// A fresh object with the fields every maker sets.
ObjectRec& NewObject(Longint x, Longint y, Longint ox, Longint oy, Integer d, Integer range, int image,
                     int color) {
  // TakeObjectSlot has just reset the slot to a default ObjectRec, so dx, dy, dd, Rate and Size
  // keep their defaults unless the maker sets them through the returned reference. Set them at
  // once: when the table is full, a later take overwrites slot 1, which may be this very object.
  ObjectRec& o = *Objects[TakeObjectSlot()];
  o.x = x;
  o.y = y;
  o.ox = ox;
  o.oy = oy;
  o.d = d;
  o.od = d;
  o.Range = range;
  o.Mileage = 0;
  o.Active = true;
  o.Image = ToByte(image);
  o.Color = ToByte(color);
  return o;
}

}  // namespace

Real SinOf(long long a) {
  // The remainder takes the sign of a, so a negative angle needs one more turn to become a valid
  // index: -1 becomes NumDegrees - 1.
  long long m = a % NumDegrees;
  if (m < 0) m += NumDegrees;
  return vSin[m];
}
Real CosOf(long long a) {
  long long m = a % NumDegrees;
  if (m < 0) m += NumDegrees;
  return vCos[m];
}

// With the table full, slot 1 is the one given up, whatever it holds.
Integer freeobject() { return 1; }

FreeSlotSearch ObjectSlots("object");

ObjectSlotScope::ObjectSlotScope() { ObjectSlots.Open(); }
ObjectSlotScope::~ObjectSlotScope() { ObjectSlots.Close(); }

// Finds a slot, raises ObjectsIndex if the slot lies above it, and clears the record. It does not
// set Active; NewObject does that afterwards.
Integer TakeObjectSlot() {
  const int found = ObjectSlots.FirstFree(ObjectsIndex, MaxObjects, [](int i) { return Objects[i]->Active; });
  int i = found;
  if (i > MaxObjects) i = freeobject();
  if (i > ObjectsIndex) ObjectsIndex = static_cast<Integer>(i);
  // Both numbers are needed: with every slot busy, found is MaxObjects + 1 while i is the
  // overwritten slot 1. The index must be raised before this call, because the search drops its
  // memory when the index it is given next differs from the one noted here.
  ObjectSlots.Taken(found, i, ObjectsIndex, MaxObjects);
  *Objects[i] = ObjectRec{};
  return static_cast<Integer>(i);
}

// ---------------------------------------------------------------------------
// Makers

void MakeBracket(Integer v) {
  if (!ValidVessel(v)) return;
  const VesselRec& r = *Vessel[v];
  NewObject(Add(r.x, r.dx), Add(r.y, r.dy), r.x, r.y, 0, 2, Bracket, xRed);
}

void MakeTrack(Integer v) {
  if (!ValidVessel(v)) return;
  const VesselRec& r = *Vessel[v];
  NewObject(Add(r.x, r.dx), Add(r.y, r.dy), r.x, r.y, 0, 2, Track, xRed);
}

void MakeFriendlyTrack(Integer v) {
  if (!ValidVessel(v)) return;
  const VesselRec& r = *Vessel[v];
  const Longint x = Add(r.x, r.dx), y = Add(r.y, r.dy);
  // Old and new position are the same here, whereas MakeTrack passes the vessel's present position
  // as the old one.
  NewObject(x, y, x, y, 0, 2, Track, xLightBlue);
}

void MakeTarget(Longint x, Longint y, Longint dx, Longint dy) {
  ObjectRec& o = NewObject(x, y, x, y, 0, 2, Target, xBrown);
  o.dx = dx;
  o.dy = dy;
}

void MakeHeading(Integer v) {
  if (!ValidVessel(v)) return;
  const VesselRec& r = *Vessel[v];
  // A vessel that moves at most 3 units on both axes gets no heading arrow.
  if (r.dx >= -3 && r.dx <= 3 && r.dy >= -3 && r.dy <= 3) return;
  // The arrow stands three frames of motion ahead and its old position two: with r.x = 1000 and
  // r.dx = 20, x is 1060 and ox is 1040.
  const Longint x = Add(r.x, 3LL * r.dx), y = Add(r.y, 3LL * r.dy);
  NewObject(x, y, Add(x, -static_cast<long long>(r.dx)), Add(y, -static_cast<long long>(r.dy)),
            ToInteger(r.VesselHeading % NumDegrees + NumDegrees), 1, 62, xDarkGray);
}

void MakeFacing(Integer v) {
  if (!ValidVessel(v)) return;
  const VesselRec& r = *Vessel[v];
  const Longint x = Add(r.x, Round(150 * CosOf(r.d))), y = Add(r.y, Round(150 * SinOf(r.d)));
  NewObject(x, y, Add(x, -static_cast<long long>(r.dx)), Add(y, -static_cast<long long>(r.dy)), r.d, 1, 62,
            xLightGreen);
}

void MakeTurretFacing(Integer v, Integer slot) {
  if (!ValidVessel(v) || slot < 1 || slot > MaxPayload) return;
  const VesselRec& r = *Vessel[v];
  const PayloadRec* p = r.Payload[slot];
  if (!p) return;
  // The turret angle counts from the vessel's facing, so the two are added. The remainder plus
  // NumDegrees is above zero even for a negative sum.
  const Integer c = ToInteger((static_cast<int>(p->TurretAngle) + r.d) % NumDegrees + NumDegrees);
  const Longint x = Add(static_cast<long long>(r.x) + r.dx, Round(150 * CosOf(c)));
  const Longint y = Add(static_cast<long long>(r.y) + r.dy, Round(150 * SinOf(c)));
  NewObject(x, y, Add(x, -static_cast<long long>(r.dx)), Add(y, -static_cast<long long>(r.dy)), c, 2, 62,
            xLightRed);
}

void MakeFlash(Longint x, Longint y, Integer heading, Integer v) {
  // The vessel supplies only the motion that sets the old position; the flash itself appears at
  // the x, y passed in.
  if (!DetailGunFlashes || !ValidVessel(v)) return;
  const VesselRec& r = *Vessel[v];
  NewObject(x, y, Add(x, -static_cast<long long>(r.dx)), Add(y, -static_cast<long long>(r.dy)), heading, 2,
            Flash, xYellow);
}

void MakeTrail(Longint x, Longint y, Longint dx, Longint dy) {
  const bool light = Random(2) == 0;
  ObjectRec& o = NewObject(x, y, x, y, 0, 5, Trail, light ? xLightGray : xDarkGray);
  o.dx = dx;
  o.dy = dy;
}

void MakeDebris(Longint x, Longint y) {
  if (!DetailDebris) return;
  // The draws stand in separate statements because C++ leaves the evaluation order of function
  // arguments open, and the order decides which number goes where. Drift runs from -25 to 24, spin
  // from -47 to 48, and range from 1 to 20.
  const Longint ddx = static_cast<Longint>(Random(50)) - 25;
  const Longint ddy = static_cast<Longint>(Random(50)) - 25;
  const Integer spin = static_cast<Integer>(static_cast<int>(Random(96)) - 47);
  const Integer range = static_cast<Integer>(Random(20) + 1);
  const bool light = Random(50) <= 25;
  ObjectRec& o = NewObject(x, y, x, y, 0, range, Debris, light ? xLightGray : xWhite);
  o.dx = ddx;
  o.dy = ddy;
  o.dd = spin;
}

void MakeShockwave(Longint x, Longint y, Integer rate) {
  const Integer spin = static_cast<Integer>(static_cast<int>(Random(48)) - 24);
  ObjectRec& o = NewObject(x, y, x, y, 0, 10, Shockwave, 8);
  o.dd = spin;
  o.Rate = rate;
  o.Size = 0;
}

namespace {
void Blast(Longint x, Longint y, Integer sound, Integer range, int image, int color) {
  SoundEffect(sound, x, y);
  ObjectRec& o = NewObject(x, y, x, y, 0, range, image, color);
  o.dd = -16;
}
}  // namespace

void MakeBlast1(Longint x, Longint y, Boolean shielded) {
  // The shield changes only the sound; image, range and colour stay the same.
  Blast(x, y, shielded ? SndRicochet : SndSmallBlast, 3, Blast1, xYellow);
}
void MakeBlast2(Longint x, Longint y, Boolean shielded) {
  Blast(x, y, shielded ? SndDeepBoom : SndImplosion, 5, Blast2, xYellow);
}
void MakeBlast3(Longint x, Longint y, Boolean shielded) {
  Blast(x, y, shielded ? SndShieldBlast : SndBlast, 5, Blast3, xLightRed);
}
// No image set is loaded for Blast4: the large blast shows the Blast3 image.
void MakeBlast4(Longint x, Longint y) { Blast(x, y, SndKaPow, 5, Blast3, xLightRed); }

void MakeWarpTrail(Integer v) {
  if (!ValidVessel(v)) return;
  const VesselRec& r = *Vessel[v];
  const Integer b = r.WarpLevel;
  Integer c = 0;
  // The streaks open wider the further the warp level is from 600: level 800 gives 200 * 64 / 400
  // = 32 above dpi2, level 400 gives 32 above d2pi3. At exactly 600, c stays 0 and the floor below
  // lifts it to d2pi3.
  if (b > 600) c = ToInteger((static_cast<int>(b) - 600) * 64 / 400 + dpi2);
  else if (b < 600) c = ToInteger((600 - static_cast<int>(b)) * 64 / 400 + d2pi3);
  if (c < d2pi3) c = d2pi3;
  const Integer e = static_cast<Integer>(b / 128);
  // Two streaks mirrored about the facing. They share the old position, 10 units ahead of where
  // the vessel will be in two frames, and end e units from its next position.
  for (int side = -1; side <= 1; side += 2) {
    const long long a = static_cast<long long>(r.d) + side * c;
    const Longint ox = Round(static_cast<Real>(r.x) + 2.0L * r.dx + 10 * CosOf(r.d));
    const Longint oy = Round(static_cast<Real>(r.y) + 2.0L * r.dy + 10 * SinOf(r.d));
    const Longint x = Round(static_cast<Real>(r.x) + r.dx + e * CosOf(a));
    const Longint y = Round(static_cast<Real>(r.y) + r.dy + e * SinOf(a));
    NewObject(x, y, ox, oy, r.d, 3, Laser, 0);
  }
}

// ---------------------------------------------------------------------------
// Spin, drift and age

void ControlObjects() {
  const int last = ObjectsIndex;
  for (int i = 1; i <= last && i <= MaxObjects; ++i) {
    ObjectRec& o = *Objects[i];
    if (!o.Active || o.dd == 0) continue;
    o.d = ToInteger(static_cast<int>(o.d) + o.dd);
    // One correction per call, not a loop, so a spin must stay smaller than a full turn.
    if (o.d < v0) o.d = ToInteger(o.d + d2pi);
    if (o.d > v2pi) o.d = ToInteger(o.d - d2pi);
  }
}

namespace {

// Round(v * 0.97) for the small drifts almost every object has, worked out
// once by the very same expression; larger ones are computed each time.
constexpr int kDriftTable = 1024;

const std::array<Longint, 2 * kDriftTable + 1> kDrift = [] {
  std::array<Longint, 2 * kDriftTable + 1> t{};
  for (int d = -kDriftTable; d <= kDriftTable; ++d)
    t[static_cast<std::size_t>(d + kDriftTable)] = Round(static_cast<Real>(static_cast<Longint>(d)) * 0.97L);
  return t;
}();

// Rounding stops the decay at small values: 17 becomes 16 (16.49), but 16 stays 16 (15.52), so a
// drift of 16 or less never dies out.
inline Longint Drift(Longint v) {
  if (v >= -kDriftTable && v <= kDriftTable) return kDrift[static_cast<std::size_t>(v + kDriftTable)];
  return Round(static_cast<Real>(v) * 0.97L);
}

}  // namespace

void MoveObjects() {
  while (ObjectsIndex > 0 && !Objects[ObjectsIndex]->Active) --ObjectsIndex;
  // Without this report the next search would see a changed index and walk again from slot 1.
  ObjectSlots.IndexLowered(ObjectsIndex);
  const int last = ObjectsIndex;
  for (int i = 1; i <= last; ++i) {
    ObjectRec& o = *Objects[i];
    if (!o.Active) continue;
    o.Mileage = ToInteger(o.Mileage + 1);
    // Drift is damped before it is applied, so an object made with dx = 100 moves 97 in its first
    // step.
    o.dx = Drift(o.dx);
    o.dy = Drift(o.dy);
    o.x = Add(o.x, o.dx);
    o.y = Add(o.y, o.dy);
  }
}

// ---------------------------------------------------------------------------
// Screen shake

void HandleScreenKnock() {
  if (!ScreenKnocked) return;
  ScreenKnockX = ToInteger(ScreenKnockX + ScreenKnockDX);
  // A damped spring that uses the offset just updated: from offset 0 and speed 10, the offset runs
  // 10, 10, 2, -6 while the speed becomes 0, -8, -8, -1, if the limit allows it.
  ScreenKnockDX = ToInteger(Trunc(static_cast<Real>(ScreenKnockDX - ScreenKnockX) * 0.8L));
  ScreenKnockY = ToInteger(ScreenKnockY + ScreenKnockDY);
  ScreenKnockDY = ToInteger(Trunc(static_cast<Real>(ScreenKnockDY - ScreenKnockY) * 0.8L));
  if (ScreenKnockX > ScreenKnockLimit) ScreenKnockX = ScreenKnockLimit;
  if (ScreenKnockX < -ScreenKnockLimit) ScreenKnockX = -ScreenKnockLimit;
  if (ScreenKnockY > ScreenKnockLimit) ScreenKnockY = ScreenKnockLimit;
  if (ScreenKnockY < -ScreenKnockLimit) ScreenKnockY = -ScreenKnockLimit;
  const int ax = std::abs(ScreenKnockX), ay = std::abs(ScreenKnockY);
  // Truncation would hold an offset of 1 forever, since -0.8 becomes speed 0, so the shake is
  // ended here and the offset set to 0.
  if (ax <= 1 && ay <= 1 && ScreenKnockDX == 0 && ScreenKnockDY == 0) {
    ScreenKnockX = 0;
    ScreenKnockY = 0;
    ScreenKnocked = false;
  }
  // Measured again because the offsets may just have been cleared; the last frame of a shake then
  // puts the display start back to 0.
  const int bx = std::abs(ScreenKnockX), by = std::abs(ScreenKnockY);
  platform::VideoSetDisplayStart(0, 2 * (bx > by ? bx : by));
}

}  // namespace gx
