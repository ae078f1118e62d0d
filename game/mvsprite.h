// The sprite unit: draws the compressed sprites of the image sets, straight
// into the frame buffer when a sprite lies wholly inside the clip window
// (the battle field), else pixel by pixel through the graphics kernel;
// either in its own colours or as a silhouette of one colour.
#pragma once

#include <cstdint>
#include <span>

#include "game/gxtypes.h"
#include "game/mvsprite_commands.h"

namespace gx {

// The clip window: a sprite whose box reaches beyond it is drawn pixel by
// pixel (0, 0, 479, 479: the battle field).
extern Integer ClipX1, ClipY1, ClipX2, ClipY2;

// Unit initialisation: the clip window, and VS.LOG created empty in the
// current folder.
void mvspriteInitialization();

// The sprite of a block: the Data of an ImageBufferB.
using SpriteData = std::span<const std::uint8_t>;

// Draws a sprite with the top-left corner of its box at (X1, Y1); callers
// pass X2 = X1 + SizeX and Y2 = Y1 + SizeY. The sprite draws in the columns
// X1 .. X2 - 1 and the rows Y1 .. Y2 - 1 only, whatever its block holds.
void vsPutImage(Integer X1, Integer Y1, Integer X2, Integer Y2, SpriteData sprite);
// The same shape in one colour (a sprite is erased by its silhouette in
// colour 0).
void vsFlatImage(Integer X1, Integer Y1, Integer X2, Integer Y2, Byte colour, SpriteData sprite);

// The frame-buffer versions: runs written straight into the screen's
// lines, kept to the box and the screen.
void fastputimage(Integer X1, Integer Y1, Integer X2, Integer Y2, SpriteData sprite);
void fastFlatImage(Integer X1, Integer Y1, Integer X2, Integer Y2, Byte colour, SpriteData sprite);
// The pixel versions: the pixels the kernel's PutPixel would set one by
// one at viewport coordinates, clipped to the kernel's viewport (when its
// clipping is on) and to the screen.
void PutImageByPixels(Integer X1, Integer Y1, Integer X2, Integer Y2, SpriteData sprite);
void FlatImageByPixels(Integer X1, Integer Y1, Integer X2, Integer Y2, Byte colour, SpriteData sprite);

}  // namespace gx
