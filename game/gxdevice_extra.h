// Objects of the screen vessel's display and the screen shake that global
// control, the sensors and the side bar call; they belong with the objects
// of the device unit and stand here until that unit provides them.
#pragma once

#include "game/GXvar.h"

namespace gx {

// Runs the screen shake down by one frame.
void HandleScreenKnock();
// Sensor markers of the screen vessel's display.
void MakeBracket(Integer v);
void MakeTrack(Integer v);
void MakeFriendlyTrack(Integer v);
// The screen vessel's heading and facing arrows.
void MakeHeading(Integer v);
void MakeFacing(Integer v);

}  // namespace gx
