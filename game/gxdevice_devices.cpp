#include "game/gxdevice.h"

namespace gx {

// Devices in flight; filled in with the devices module.
void ControlDevices() {}
void MoveDevices() {}

}  // namespace gx
