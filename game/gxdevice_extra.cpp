#include "game/gxdevice_extra.h"

namespace gx {

// Stand-ins until the objects module provides them; none of them changes
// the logical state of a battle.
void HandleScreenKnock() {}
void MakeBracket(Integer) {}
void MakeTrack(Integer) {}
void MakeFriendlyTrack(Integer) {}
void MakeHeading(Integer) {}
void MakeFacing(Integer) {}

}  // namespace gx
