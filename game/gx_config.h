// The configuration menu of the main menu: the settings table on seven
// fields; each opens a list of what can be set in its group and then a list
// (or a text box) of values, stored in the settings table at once. Leaving
// rewrites GX.INI from its template, reads it again and restarts input,
// sound and CD audio with the new values.
#pragma once

#include <string>

#include "game/GXSETP.h"

namespace gx {

void ConfigurationMenu();
// The seven fields from the settings table; CurrentSelection is kept.
void BuildConfigurationFields(ScreenFieldsType& screen);
// The frame-rate part of the display field for a "SubFrames" value:
// " AUTO FPS" for "0", else the value times 12.8 with one decimal.
std::string FrameRateLabel(const std::string& subframes);
// A callsign as typed, with every character a packet cannot carry in a
// name (control characters, bytes above 126) left out.
std::string PrintableCallsign(const std::string& typed);

}  // namespace gx
