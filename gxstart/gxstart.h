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

// Exit code when GX.INI is not rewritten: the template cannot be read or
// lacks a setting the programs keep (gx::SettingsKeys), or GX.INI cannot be
// read or written. The reason is printed and GX.INI stays as it was.
constexpr int ExitSettingsNotWritten = 2;

// Halts with ExitSettingsNotWritten unless the template GXPROTO.DAT can be
// read and holds a line for every key of gx::SettingsKeys.
void CheckTemplate();

// The program body; returns normally when GX.INI has been written.
void GxstartMain(const std::vector<std::string>& environment);

}  // namespace gxstart
