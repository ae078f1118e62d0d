// The battle display: graph mode, fonts, palette, and the drawing of the
// battle field, overview and panels.
#pragma once

#include <string_view>

#include "game/GXvar.h"

namespace gx {

// Enters graph mode 0 (320x200), 1 (640x400) or 2 (640x480), 256 colours.
void SetGraphMode(int mode);
// Loads a palette into the DAC with gamma correction.
void InitPalette(const ColorBufferType& palette);
// Selects the text font and its size.
void SetFont(int font, int size);

// ---- battle field and tactical overview ----

void UpdateVessels();
void UpdateDevices();
void UpdateObjects();
void TacticalUpdateDisplay();
void SwitchTacticalDisplay();

// ---- panels and comm ----

// Redraws the whole status panel.
void InitBar();
// A line of radio chatter from vessel v on the comm panel, with an optional
// spoken sound (0: none).
void Comm(Integer v, Integer sound, std::string_view text);

}  // namespace gx
