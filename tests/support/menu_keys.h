// Key script lines (GX_KEYS) that take GXMAIN through its menus as a player
// would, for the end-to-end tests.
#pragma once

namespace gxtest {

// The main menu opens on "GAME"; Up goes round to "QUIT", Enter ends the
// program with exit code 0.
inline constexpr const char* kQuitFromMainMenu = "key Up\nkey Enter\n";

}  // namespace gxtest
