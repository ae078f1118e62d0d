// Font data of the graphics kernel and the text console, generated at build
// time by platform/fontgen from Debian's console and Hershey font packages.
#pragma once

#include <cstdint>

namespace platform::fontdata {

// 8x8 bitmap font in the PC code page 437 order: row by row, bit 7 is the
// leftmost pixel. Codes the source font lacks are blank.
extern const std::uint8_t kBitmap8x8[256][8];

// A stroke glyph: horizontal extent (left and right bearing around the
// glyph's origin) and its moves in kStrokePoints. A point with x = kPenUp
// lifts the pen.
struct StrokeGlyph {
  std::int8_t left;
  std::int8_t right;
  std::uint16_t first;
  std::uint16_t count;
};
constexpr std::int8_t kPenUp = -128;
struct StrokePoint {
  std::int8_t x;
  std::int8_t y;
};

// Stroke fonts for the codes 32..126: font 1 (a triplex roman) and font 2
// (a simplex roman, the kernel's small font). Coordinates are font units
// with y growing downwards; the capitals run from -12 to the baseline at
// 9, the descenders down to 16.
extern const StrokeGlyph kTriplexGlyphs[95];
extern const StrokePoint kTriplexPoints[];
extern const StrokeGlyph kSimplexGlyphs[95];
extern const StrokePoint kSimplexPoints[];

}  // namespace platform::fontdata
