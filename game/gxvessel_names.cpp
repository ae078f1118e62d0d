#include "game/GXvar.h"
#include "game/gxvessel.h"

namespace gx {

void LoadRandomNames() {
  if (!RandomNameBuffer) RandomNameBuffer = new RandomNameBufferType{};
}

}  // namespace gx
