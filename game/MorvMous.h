// The mouse unit: polls the mouse driver and draws its own arrow cursor on
// the SVGA screen, saving and restoring the screen under it.
#pragma once

#include <vector>

#include "game/gxtypes.h"

namespace gx {

extern Integer MouseX, MouseY;    // cursor position in screen pixels
extern Word MouseButtons;         // bit 0 left, 1 right, 2 middle
extern Integer MouseHotX, MouseHotY;
extern Boolean MouseVisible;
extern Boolean MouseForceDraw;
// The screen under the cursor as a kernel image, taken at MouseBackX,
// MouseBackY; its rectangle is cut to the screen.
extern std::vector<Byte> MouseBackground;
extern Integer MouseBackX, MouseBackY;

constexpr int kMouseBackgroundBytes = 6596;

// Unit initialisation: the background buffer, cursor hidden.
void InitMorvMous();
void ResetMouse();
void ReadMouseDelta(Integer& dx, Integer& dy, Word& buttons);
// The image argument does not change the cursor, which is always the arrow.
void RegisterSVGAmouseicon(Integer hotX, Integer hotY, const void* image);
void updatemouseSVGA();
void showmouseSVGA();
void hidemouseSVGA();
void ReadMouseSVGA(Integer& x, Integer& y, Word& buttons);

}  // namespace gx
