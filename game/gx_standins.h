// Stand-ins for the entry points of the sound system and CD audio that the
// menus call, until those units provide them.
#pragma once

#include "game/gxtypes.h"

namespace gx {

void ReInitMorvikUlvo(Boolean soundOn, Integer driver, Integer voices, Word port, Integer irq, Integer dma);
void CDinit();
extern Boolean CDaudioInitialized;

}  // namespace gx
