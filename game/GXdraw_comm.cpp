#include "game/GXdraw.h"

namespace gx {

// The panels and the comm ring; filled in with the panels module.
void InitBar() {}
void Comm(Integer, Integer, std::string_view) {}

}  // namespace gx
