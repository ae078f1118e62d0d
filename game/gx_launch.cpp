// The launch and landing handshakes. Until the handshakes come with their
// own module, the launch does what a station playing alone needs: the
// battle's scenario is the working copy, every player flies the vessel of
// its host index, and this station views its own.
#include "game/GXvar.h"
#include "game/gx.h"
#include "game/gxgxb.h"

namespace gx {

Boolean LoginSequence() {
  GXBload("CURRENT.GXB");
  if (VesselIndex >= 1) {
    Vessel[1]->control = Player;
    Vessel[1]->ControlParam = 1;
  }
  ScreenVessel = 1;
  return true;
}

// The landing check; filled in with the handshakes module.
void LogoutSequence() {}

}  // namespace gx
