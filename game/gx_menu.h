// The main menu and the screens it leads to.
#pragma once

namespace gx {

// Runs the menus; never returns in a complete program.
void MainMenu();

}  // namespace gx
