// The game's one random generator. Its seed RandSeed serves two streams,
// the logical and the graphic one, whose seeds the frame loop keeps apart
// (LogicalSeed, GraphicSeed).
#pragma once

#include "game/gxtypes.h"

namespace gx {

// Draws from RandSeed: 0..n-1 for 1 <= n <= 65535; Random(0) advances the
// seed as well and returns 0.
Word Random(Word n);
// A real in [0, 1).
Real RandomReal();
// Seeds the generator from the time of day.
void Randomize();

}  // namespace gx
