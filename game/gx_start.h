// Start-up, exit and the start-up log of the game program: the program
// body, the modules' initialisations in their order, GX.LOG, the exit
// procedure with its end lines, and the screen layouts of the battle and
// the menus.
#pragma once

#include <string_view>

#include "game/gxtypes.h"

namespace gx {

// The program body; takes the command line and ends with a halt.
[[noreturn]] void GameMain(int argc, char** argv);

// Runs the modules' own initialisations in their fixed order (GameMain does
// this first; tests call it to get a freshly initialised program).
void InitializeModules();

// Creates or truncates GX.LOG and opens it for writing.
void OpenLog();
// Free memory as the program sees it, capped to what a 32-bit count holds.
Longint FreeMemory();

// Appends one line to GX.LOG and flushes it at once.
void log(std::string_view text);
void CloseLog();

// The program's exit procedure: restores the screen and the keyboard and
// prints the end lines.
void main_exit_procedure();

// The farewell line of the given index (0..24) as printed.
std::string_view FarewellLine(int index);

// Sets up the battle screen: mode, font, palette, the field and side bar
// rectangles, the cockpit panels and the camera on the screen vessel.
void GameGraphicInit();
void PreInitBar();
// Sets the menu screen: graph mode 2 and the game palette.
void MenuGraphicInit();
// The fixed pause of the title sequence (3000 ms).
void InitPerformanceIndex();

}  // namespace gx
