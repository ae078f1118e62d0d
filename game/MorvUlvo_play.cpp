#include "game/MorvUlvo.h"

namespace gx {

// Starting sounds on the mixer's voices; filled in with the sound system.
void Growl(Integer, Integer) {}
void Grumble(Integer, Integer) {}

}  // namespace gx
