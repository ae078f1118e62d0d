// The start-up configurator: checks for the VESA extension, records the
// window granularity, takes the sound card's settings from the BLASTER
// environment string and rewrites GX.INI from its template.
#pragma once

#include <string>
#include <vector>

namespace gxstart {

// True when the VESA extension answers; prints the adapter's name. Without
// it prints the explanation and halts with code 1.
bool isVESA();
// Stores "VESAgranularity" as the decimal KB of the 640x480 mode's window.
void SetVESAgranularity();
// Stores "Port", "IRQ" and "DMA" from every environment string that begins
// with "BLASTER=".
void SetSoundCardSettings(const std::vector<std::string>& environment);

// The program body; returns normally when GX.INI has been written.
void GxstartMain(const std::vector<std::string>& environment);

}  // namespace gxstart
