// The mouse driver, polled: reset, position and buttons, the motion
// counters in mickeys (one mickey is one pixel of the frame buffer here)
// and the ranges of the position. The back end and GX_KEYS scripts feed it.
#pragma once

namespace platform {

// Reset (driver function 0): position to the middle of the screen, ranges
// to the whole screen, counters and buttons 0. Returns the number of
// buttons (always 3: a mouse is always reported present).
int MouseDriverReset();
// Position and buttons (function 3); buttons bit 0 left, 1 right, 2 middle.
// A button pressed since the last call is given as held even when it has
// been let go again, so that no click is lost between two looks.
void MouseDriverState(int& x, int& y, int& buttons);
// Horizontal and vertical ranges (functions 7 and 8); the bounds are
// ordered and the position clamped into them.
void MouseDriverSetRangeX(int lo, int hi);
void MouseDriverSetRangeY(int lo, int hi);
// Motion counters since the last call (function 0Bh), signed 16-bit.
void MouseDriverMotion(int& dx, int& dy);

// Input from the back end and the scripts.
void MouseInjectMotion(int dx, int dy);
void MouseInjectButtons(int buttons);

}  // namespace platform
