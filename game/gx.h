// The program body of the game: start-up, exit procedure, start-up log and
// the screen layouts.
#pragma once

#include <string_view>

namespace gx {

// The program body; takes the command line and ends with a halt.
[[noreturn]] void GameMain(int argc, char** argv);

}  // namespace gx
