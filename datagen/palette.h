// The game palette: the classic text colours, the named colours of the game,
// the shield glow, the cursor colours, and ramps from dark to bright that
// the sprites and pictures shade with.
#pragma once

#include <cstdint>
#include <vector>

#include "datagen/codec.h"

namespace datagen {

// Named palette indices of the game.
enum NamedColour : std::uint8_t {
  kBlack = 0,
  kRandom = 10,
  kBlue = 14,
  kMagenta = 14,
  kCyan = 54,
  kCursorLine = 112,
  kCursorFill = 129,
  kRadarGreen = 139,
  kGreen = 143,
  kBrown = 217,
  kDarkGray = 242,
  kLightGray = 243,
  kWhite = 247,
  kRed = 248,
  kLightMagenta = 249,
  kLightCyan = 250,
  kLightBlue = 251,
  kLightGreen = 252,
  kLightRed = 253,
  kYellow = 254,
};

// Shield glow by strength 0..8; a shockwave steps down it to black.
constexpr std::uint8_t kShieldColor[9] = {0, 61, 86, 48, 30, 167, 49, 47, 254};

// First and last register that the scenario generator programs itself.
constexpr int kGeneratorFirst = 16;
constexpr int kGeneratorLast = 29;

// A ramp: palette indices from darkest to brightest.
struct Ramp {
  std::vector<std::uint8_t> idx;
  // Index for a level 0..1 (clamped).
  std::uint8_t At(double level) const;
};

struct GamePalette {
  Palette pal{};
  Ramp blue;    // hull of side 1
  Ramp red;     // hull of side 2
  Ramp grey;    // metal, neutral hulls, frames
  Ramp fire;    // flames, engines and explosions
  Ramp smoke;   // cooling explosions
  Ramp cyan;    // canopies of side 1, glows
  Ramp amber;   // canopies of side 2
  Ramp gold;    // markings, titles
  Ramp green;   // panel screens
};

// The one game palette; every picture of the data set uses it as well.
const GamePalette& GetGamePalette();

}  // namespace datagen
