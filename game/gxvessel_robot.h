// Small helpers the computer pilot files share (pilots, sensors, turrets).
#pragma once

#include "game/GXvar.h"
#include "game/gxdevice.h"

namespace gx::robot {

// h folded into the band 384..767 as Mod folds it: a heading more than a
// turn below 0 stays below the band.
inline Longint Band(Longint h) { return Mod(h + d2pi, d2pi) + v0; }

// Sine and cosine of any angle: the device unit's, folded into the tables.
using gx::CosOf;
using gx::SinOf;

// The nearer of m - 384 and m to w, then the nearer of that and m + 384.
Longint Nearer(Longint m, Longint w);

// The bearing (by CalculateVector, 144..528) from a vessel to a point, and
// the length of the way there when asked for.
Longint Bearing(const VesselRec& from, Longint x, Longint y, Longint* length);

// A turret's priority of a vessel of class cls: the highest q of 0..3 whose
// mask masks[q] shares a class bit with it, -1 for none.
inline int TurretPriority(const Word* masks, Word cls) {
  int pr = -1;
  for (int q = 0; q <= 3; ++q)
    if (masks[q] & cls) pr = q;
  return pr;
}

// WarpStep without its closing UpdateHeadingVelocity, for the pilot that
// recomputes the heading and velocity before anything reads them.
void WarpMotion(Integer v);

}  // namespace gx::robot
