// The launch and landing handshakes of a battle.
#pragma once

#include <string>

#include "game/gxtypes.h"

namespace gx {

// True when every player passed the launch and the battle's scenario is
// loaded.
Boolean LoginSequence();
// The landing check after the battle.
void LogoutSequence();
// Unlocks every game host, by name.
void UnlockGameHosts();
// The launch's HOSTS value: the game hosts' names in their order, each
// followed by a blank.
std::string GameHostNames();
// The landing's checksum of every vessel's kills, damage and hits and its
// payloads' shots fired.
Longint AfterBattleChksum();

}  // namespace gx
