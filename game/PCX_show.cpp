#include "game/PCX.h"

namespace gx {

// Showing pictures; filled in with the picture module.
void BGI_ShowPCX(std::string_view) {}

}  // namespace gx
