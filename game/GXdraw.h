// The battle display: graph mode, fonts, palette, and the drawing of the
// battle field, overview and panels.
#pragma once

#include "game/GXvar.h"

namespace gx {

// Enters graph mode 0 (320x200), 1 (640x400) or 2 (640x480), 256 colours.
void SetGraphMode(int mode);
// Loads a palette into the DAC with gamma correction.
void InitPalette(const ColorBufferType& palette);
// Selects the text font and its size.
void SetFont(int font, int size);

}  // namespace gx
