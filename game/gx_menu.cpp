#include "game/gx_menu.h"

namespace gx {

// The main menu; returning from it ends the program with code 0.
void MainMenu() {}

}  // namespace gx
