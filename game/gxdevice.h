// The device unit: devices in flight (shots, missiles, mines), the visual
// objects of a battle (explosions, debris, trails, markers), the screen
// shake and the star field.
#pragma once

#include "game/GXvar.h"

namespace gx {

// ---- devices ----

// Steers every active device by its kind; the pass covers the devices up to
// the DeviceIndex found when it starts.
void ControlDevices();
void ControlAccel(Integer k);
void ControlDecel(Integer k);
void ControlHeatSeeker(Integer k);
void ControlSWAT(Integer k);
void ControlScatterpack(Integer k);
void ControlStreaker(Integer k);
void ControlKarat(Integer k);
void ControlGrenade(Integer k);
void ControlSkunkBomb(Integer k);
// One bomb fragment at (x, y), credited to vessel v and its payload slot.
void MakeFragment(Longint v, Longint slot, Longint x, Longint y);
// Moves every device, ends the spent ones, leaves the trails and resolves
// the hits along the path each device flew in this frame.
void MoveDevices();
// Device k hits vessel j: damage, kill, knock and blast; k ends.
void DeviceHit(Longint k, Longint j);
// Pushes vessel j by the momentum of device k; a knock of the screen vessel
// starts the screen shake.
void KnockVessel(Longint j, Longint k, Longint knock);

// Takes a device slot: the first one from 1 up that lies above DeviceIndex
// or is not active, slot freedevice() when all are busy; DeviceIndex grows
// to it. A busy slot that is overwritten first lets go of its transient
// vessel. The record is cleared.
Integer TakeDeviceSlot();
// Ends the transient vessel of device k (if any) and trims VesselIndex.
void EndDeviceVessel(Integer k);
// The device unit ended device k (Active set false): the slot search may
// find it again.
void DeviceSlotFreed(Integer k);

// While one of these is open, TakeObjectSlot (TakeDeviceSlot) remembers
// which slots its last answer found busy instead of walking them again.
// Open one only around code in which nothing outside this unit ends an
// object (a device): the logical step ends no object at all (the drawing
// does), so the whole step may run in an ObjectSlotScope; devices are also
// ended by TakeVesselSlot when it overwrites a transient vessel. Scopes
// nest; the answers are the same with or without one (checked builds hold
// every remembered answer to the walk from slot 1: gxdevice_slots.h).
class ObjectSlotScope {
 public:
  ObjectSlotScope();
  ~ObjectSlotScope();
  ObjectSlotScope(const ObjectSlotScope&) = delete;
  ObjectSlotScope& operator=(const ObjectSlotScope&) = delete;
};
class DeviceSlotScope {
 public:
  DeviceSlotScope();
  ~DeviceSlotScope();
  DeviceSlotScope(const DeviceSlotScope&) = delete;
  DeviceSlotScope& operator=(const DeviceSlotScope&) = delete;
};

// The heading of the vector (a, b) as the angle tables give it.
Integer VectorHeading(Longint a, Longint b);
// |num / den| rounded, as a distance: 0x7FFFFFFF where the quotient does not
// fit 32 bits (a near-zero sine in the denominator), so that a far target
// stays far instead of turning into a wrapped number.
Longint AbsQuotient(Real num, Real den);
// Sine and cosine of any angle, folded into the tables.
Real SinOf(long long a);
Real CosOf(long long a);

// ---- objects ----

void ControlObjects();
void MoveObjects();

// Takes an object slot: the first one from 1 up that lies above ObjectsIndex
// or is not active (slot freeobject when all are busy), cleared to zero;
// ObjectsIndex grows to it.
Integer TakeObjectSlot();
// The slot overwritten when every object slot is busy.
Integer freeobject();

void MakeBracket(Integer v);
void MakeTrack(Integer v);
void MakeFriendlyTrack(Integer v);
void MakeTarget(Longint x, Longint y, Longint dx, Longint dy);
void MakeHeading(Integer v);
void MakeFacing(Integer v);
void MakeTurretFacing(Integer v, Integer slot);
void MakeFlash(Longint x, Longint y, Integer heading, Integer v);
void MakeTrail(Longint x, Longint y, Longint dx, Longint dy);
void MakeDebris(Longint x, Longint y);
void MakeShockwave(Longint x, Longint y, Integer rate);
void MakeBlast1(Longint x, Longint y, Boolean shielded);
void MakeBlast2(Longint x, Longint y, Boolean shielded);
void MakeBlast3(Longint x, Longint y, Boolean shielded);
void MakeBlast4(Longint x, Longint y);
void MakeWarpTrail(Integer v);

// ---- screen shake ----

// One step of the shake after the screen vessel was knocked; moves the
// display start.
void HandleScreenKnock();

// ---- stars ----

// Fills star planes 0..3 from the current random stream.
void StarScape();
// Removes every star of planes 0..3.
void WipeStarScape();
// Draws the star field for one display sub-frame.
void DoStars();

}  // namespace gx
