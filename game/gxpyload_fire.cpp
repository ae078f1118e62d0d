#include "game/gxpyload.h"

namespace gx {

// Payload activation and firing; filled in with the firing module.
void ControlPayloads() {}

}  // namespace gx
