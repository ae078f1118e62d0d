#include "game/gx.h"

namespace gx {

void InitializeInput() {}

}  // namespace gx
