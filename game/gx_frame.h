// The frame loop's helpers: the time of day taken at launch, the sub-frame
// interpolation between two logical frames, and the automatic zoom.
#pragma once

#include "game/gxtypes.h"

namespace gx {

// The logical frame period in seconds (12.8 frames per second).
constexpr Real FramePeriod = 0.078125L;

// LastTime := the time of day in hundredths of a second.
void OldStartTime();

// Sub-frames: SubframesStart keeps every pose drawn last and the new one;
// ReadySubframe(i, n) sets pose i of n between them (the shorter way round
// for headings); SubframesStop puts the true poses back.
void SubframesStart();
void ReadySubframe(int i, int n);
void SubframesStop();

// The zoom step the automatic zoom wants for the screen vessel against the
// vessels of the other side (-1: every side); 100 when none is near.
Longint AutoZoom(int side);

}  // namespace gx
