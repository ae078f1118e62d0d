// CD audio: background music from the audio tracks of a CD.
#pragma once

#include "game/gxtypes.h"

namespace gx {

// CD audio is used when the setting "CDaudio" is "ON".
extern Boolean CDaudioEnable;

}  // namespace gx
