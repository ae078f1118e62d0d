// The title unit: palette fades between screens, screen blanking and the
// title screen.
#pragma once

#include <array>

#include "game/gxtypes.h"

namespace gx {

// The palette a fade starts from or goes to, and the palette of the current
// fade step (256 colours as red, green, blue, 0..63).
using FadeBufferType = std::array<Byte, 768>;
extern FadeBufferType FadePalette, FadeWork;

// Unit initialisation: the fade buffers, cleared.
void GXTTLEInitialization();

// Reads all 256 DAC registers into FadePalette (0) or FadeWork (1).
void ReadPalette(int n);
// Waits for the vertical retrace, then writes all 256 DAC registers.
void WritePalette(const FadeBufferType& p);

// Blank and unblank the screen (a blanked screen shows black).
void ScreenOff();
void ScreenOn();
// Fades the palette now showing to black in 17 steps of 5 ms, then blanks
// the screen.
void FadeOut();
// Fades from black to the palette that was loaded while the screen was
// blanked, in 17 steps of 5 ms; the screen is unblanked first.
void FadeIn();

// Sets up the title screen behind a blanked screen: graph mode 2, the
// title music and the title picture with its palette.
void DoTitleScreen();

}  // namespace gx
