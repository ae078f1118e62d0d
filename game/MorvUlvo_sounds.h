// The table of sounds loaded from Creative Voice Files (.VOC): 8-bit
// unsigned samples (silence 80h), numbered in the order they were loaded.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/gxtypes.h"

namespace gx {

struct LoadedSound {
  Boolean Loaded = false;
  std::vector<std::uint8_t> Data;  // Length samples
  Longint Length = 0;
};

constexpr int MaxLoadedSounds = 100;
// Sound k (1..74) of the game is entry k; entry 0 is the start-up growl.
extern Arr<LoadedSound, 0, MaxLoadedSounds - 1> SoundTable;
// Number of the last sound loaded (0 when none of the game's is).
extern Integer SoundTableIndex;

// Reads a voice file as the next entry of the table. A file that cannot be
// opened ends the program with exit code 1003 ("Sound file NAME not
// found!"); a file whose header is damaged with the same code ("Sound file
// NAME is damaged!"). Sample blocks are taken up to the end of the file.
void LoadVOCFile(std::string_view name);

// Decodes the samples of a voice file as the loader keeps them (the first
// and last 17 samples silenced); false when the header is damaged.
bool DecodeVOC(const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& samples);

}  // namespace gx
