// The device unit: devices in flight (shots, missiles, mines), the visual
// objects of a battle (explosions, debris, trails, markers) and the star
// field.
#pragma once

#include "game/GXvar.h"

namespace gx {

// ---- devices ----

void ControlDevices();
void MoveDevices();

// ---- objects and stars ----

void ControlObjects();
void MoveObjects();
// Builds the star field of the screen vessel's surroundings.
void StarScape();
// Draws the star field for one display sub-frame.
void DoStars();

// Takes an object slot: the first one from 1 up that lies above ObjectsIndex
// or is not active (slot freeobject when all are busy), cleared to zero;
// ObjectsIndex grows to it.
Integer TakeObjectSlot();
// The slot overwritten when every object slot is busy.
Integer freeobject();

void MakeWarpTrail(Integer v);
void MakeTurretFacing(Integer v, Integer slot);
void MakeDebris(Longint x, Longint y);
void MakeBlast1(Longint x, Longint y, Boolean shielded);
void MakeBlast2(Longint x, Longint y, Boolean shielded);
void MakeBlast3(Longint x, Longint y, Boolean shielded);
void MakeBlast4(Longint x, Longint y);

}  // namespace gx
