#include "game/gx_editor.h"

namespace gx {

// The scenario editor; until it is built the scenario is left as it was.
void EditGXB() {}

}  // namespace gx
