// PCX pictures of the game: the palette picture read at start-up.
#pragma once

#include <string_view>

namespace gx {

// Loads the palette of a PCX picture into the DAC, registers 0..254 (the
// name is taken as given, cut to 80 characters). A picture that cannot be
// read, is no PCX picture or has the wrong format ends the program with exit
// code 1100 and the reason as the error text.
void LoadPCXPalette(std::string_view name);

// Reports a picture error on the text screen and ends the program with exit
// code 1100.
[[noreturn]] void PCXError(std::string_view message);

// Shows a PCX picture on the screen with its palette.
void BGI_ShowPCX(std::string_view name);

}  // namespace gx
