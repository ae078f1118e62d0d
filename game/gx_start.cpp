#include "game/gx.h"

#include "platform/exitchain.h"

namespace gx {

void GameMain(int, char**) { platform::Halt(0); }

}  // namespace gx
