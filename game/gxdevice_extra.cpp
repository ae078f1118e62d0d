#include "game/gxdevice_extra.h"

namespace gx {

// Stand-ins until the objects module provides them (weak, so that its own
// definitions take their place); none of them changes the logical state of
// a battle.
__attribute__((weak)) void HandleScreenKnock() {}
__attribute__((weak)) void MakeBracket(Integer) {}
__attribute__((weak)) void MakeTrack(Integer) {}
__attribute__((weak)) void MakeFriendlyTrack(Integer) {}
__attribute__((weak)) void MakeHeading(Integer) {}
__attribute__((weak)) void MakeFacing(Integer) {}

}  // namespace gx
