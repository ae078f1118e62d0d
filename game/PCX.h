// The picture unit: PCX pictures shown on the screen through the graphics
// kernel (the title, the battle screen's background, the main menu), or only
// their palette loaded (the game palette at start-up).
#pragma once

#include <string_view>

namespace gx {

// Shows a PCX picture from the screen's left edge at the lines its header
// gives and, for a picture of version 5, sets its palette. The name is cut
// to 80 characters; ".pcx" is appended to a name without a ".". A picture
// that cannot be read, is no PCX picture or has the wrong format ends the
// program with exit code 1100 and the reason as the error text.
void BGI_ShowPCX(std::string_view name);

// Loads the palette of a PCX picture into the DAC, registers 0..254 (the
// name is taken as given, cut to 80 characters). Errors end the program as
// for BGI_ShowPCX.
void LoadPCXPalette(std::string_view name);

// Reports a picture error on the text screen and ends the program with exit
// code 1100.
[[noreturn]] void PCXError(std::string_view message);

}  // namespace gx
