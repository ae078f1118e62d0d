// The main menu. Until the menus come with their own screens, this stand-in
// keeps the network announced, releases the game hosts and takes one key in
// text mode: N the network setup, G a battle of the current scenario, Q
// the end of the program. A headless run without a key script ends at once,
// as the program did before it had a menu.
#include "game/gx_menu.h"

#include "game/GXdraw.h"
#include "game/GXvar.h"
#include "game/gx_launch.h"
#include "game/gx_play.h"
#include "game/gxnet.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace gx {

void MainMenu() {
  for (;;) {
    Net->GameRunning = false;
    GXFPPsetvar("STATUS", "ONLINE");
    GXFPPsetvar("LOGIN", "OPEN");
    UnlockGameHosts();
    StartGraph(-1);
    if (!platform::KeyInputCanArrive()) return;
    platform::ConsoleWriteLn("[N] Network  [G] Game  [Q] Quit");
    char k = GXFPPreadkey();
    if (k == 0) {
      GXFPPreadkey();
      continue;
    }
    switch (k) {
      case 'n': case 'N': NetworkSetup(); break;
      case 'g': case 'G': PlayGame(); break;
      case 'q': case 'Q': return;
      default: break;
    }
  }
}

}  // namespace gx
