// The video BIOS's VESA extension as the start-up configurator asks it: is
// the extension there, what is the adapter called, and what window
// granularity has the 640x480 256-colour mode. Our display always offers
// that mode through a linear frame buffer, reported as one 64 KB window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

struct VesaInfo {
  bool present = false;      // the controller information call answered "VESA"
  std::string oemName;       // the adapter's name
};

VesaInfo VesaControllerInfo();
// Window granularity in KB of the given mode (0x101 is 640x480, 256 colours).
int VesaWindowGranularityKB(int mode);

// The mode information block of function 4F01h (256 bytes) for the given
// mode: attributes, the two windows and their granularity, the geometry of
// the 640x480 256-colour mode. False, with the block all zeros, for any other
// mode.
bool VesaModeInformation(int mode, std::uint8_t* block256);

// Replaces the answers (tests); nullptr restores the display's own.
void SetVesaProvider(std::function<VesaInfo()> info, std::function<int(int)> granularity);

}  // namespace platform
