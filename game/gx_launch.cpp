// The launch and landing handshakes. Until the handshakes come with their
// own module, the launch does what the lock-step needs of it: the battle's
// scenario is the working copy, every known host becomes a game host (in
// the host table's agreed order), game host i flies vessel i with row i of
// the input table, and this station views its own vessel. Stations that
// play together must have met and locked the same hosts before any of them
// launches (the headless runner does that over its line): a frame packet
// names its sender by its place in the host table.
#include "game/gx_launch.h"

#include <string>
#include <vector>

#include "game/GXvar.h"
#include "game/gx_start.h"
#include "game/gxgxb.h"
#include "game/gxnet.h"

namespace gx {

Boolean LoginSequence() {
  GXBload("CURRENT.GXB");
  std::vector<std::string> names;
  for (int i = 1; i <= GXFPPhosts(); ++i) names.push_back(GXFPPhostname(static_cast<Integer>(i)));
  for (const auto& n : names)
    if (!GXFPPlockgamehost(n)) {
      log(TooManyGameHostsMessage());
      return false;
    }
  const int hosts = GXFPPgamehosts();
  for (int i = 1; i <= hosts && i <= VesselIndex; ++i) {
    Vessel[i]->control = Player;
    Vessel[i]->ControlParam = i;
  }
  const Integer me = GXFPPwhoami();
  ScreenVessel = (me >= 1 && me <= MaxVessels) ? me : 1;
  return true;
}

// The landing check; filled in with the handshakes module.
void LogoutSequence() {}

}  // namespace gx
