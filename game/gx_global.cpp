#include "game/gx.h"

namespace gx {

// Global control and the side bar; filled in with the global control module.
void ControlGlobal() {}
void UpdateConsole() {}

}  // namespace gx
