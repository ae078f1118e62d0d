// CD audio: background music from the audio tracks of a CD.
#pragma once

#include <string_view>

#include "game/gxtypes.h"

namespace gx {

// CD audio is used when the setting "CDaudio" is "ON".
extern Boolean CDaudioEnable;

// Plays a random track of the music category ("TITLE", "SETUP", "BATTLE").
void gxCDaudio(std::string_view category);
// Stops the music; true when the drive took the request.
Boolean CDStop();

}  // namespace gx
