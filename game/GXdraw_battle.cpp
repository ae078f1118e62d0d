#include "game/GXdraw.h"

namespace gx {

// Drawing of the battle field and the tactical overview; filled in with the
// vessel, device and object drawing modules.
void UpdateVessels() {}
void UpdateDevices() {}
void UpdateObjects() {}
void TacticalUpdateDisplay() {}
void SwitchTacticalDisplay() {}

}  // namespace gx
