// The launch and landing handshakes of a battle.
#pragma once

#include "game/gxtypes.h"

namespace gx {

// True when every player passed the launch and the battle's scenario is
// loaded.
Boolean LoginSequence();
// The landing check after the battle.
void LogoutSequence();

}  // namespace gx
