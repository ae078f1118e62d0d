// Writers and readers of the game's data formats: 8-bit PCX pictures, the
// sprite blocks of the image sets (.IMG) with their compressed sprites, and
// Creative Voice Files (.VOC) of one 8-bit block.
//
// The readers follow the game's own loaders step by step, so that a file
// the generator writes is known to load the way the game will load it. They
// report bad input with a message instead of trusting it. Pictures are read
// back by the game's own picture unit, sprites by its sprite commands and
// sounds by its voice file reader.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

using Bytes = std::vector<std::uint8_t>;

// An 8-bit picture of palette indices, row by row.
struct Image8 {
  int w = 0;
  int h = 0;
  std::vector<std::uint8_t> px;
  Image8() = default;
  Image8(int width, int height, std::uint8_t fill = 0) : w(width), h(height), px(size_t(width) * height, fill) {}
  std::uint8_t& at(int x, int y) { return px[size_t(y) * w + x]; }
  std::uint8_t at(int x, int y) const { return px[size_t(y) * w + x]; }
};

// 256 colours as red, green, blue with 8-bit components (as stored in PCX).
using Palette = std::array<std::uint8_t, 768>;

// ---- PCX ----
// Version 5, run-length coded, 8 bits in one plane, palette at the end.
Bytes EncodePcx(const Image8& img, const Palette& pal);

// ---- Sprites and image set blocks ----
// Counts of the sprite commands used, by kind.
struct SpriteStats {
  long skips = 0, literals = 0, fills = 0, backrefs = 0;
  void Add(const SpriteStats& o) {
    skips += o.skips; literals += o.literals; fills += o.fills; backrefs += o.backrefs;
  }
};

// Compresses a sprite: index 0 is transparent (skipped), every other index
// is drawn. Returns the Data field of the block: the 32-bit offset of the
// pixel data, the command bytes, then the pixel data.
Bytes EncodeSprite(const Image8& img, SpriteStats* stats = nullptr);

// Runs the commands of a sprite through the game's own command routine
// (game/mvsprite_commands.h) onto a w x h canvas of -1 (untouched); drawn
// pixels get their colour. Fails, with what the game would have cut short,
// on a sprite that draws right of its box, goes on below it, reads outside
// its pixel data or has no end command.
bool DecodeSprite(const std::uint8_t* data, size_t size, int w, int h, std::vector<int>& canvas,
                  std::string& err, SpriteStats* stats = nullptr);

struct SpriteBlock {
  int sizeX = 0, sizeY = 0, centerX = 0, centerY = 0;
  int sizeXY = 0;
  Bytes data;  // the compressed sprite
};
// One block of an image set: 32-bit length, SizeXY, SizeX, SizeY, CenterX,
// CenterY, then the data. The game's loader reads the sets back
// (gx::ReadImageBlocks).
Bytes EncodeBlock(const SpriteBlock& b);

// ---- VOC ----
// One sound block of 8-bit samples at 11,111 a second; the game's loader
// reads it back (gx::DecodeVOC).
constexpr int kSampleRate = 11111;
// Largest sample count whose file stays below 64 KB, as the game's sound
// files always have.
constexpr size_t kMaxVocSamples = 65000;
Bytes EncodeVoc(const std::vector<std::uint8_t>& samples);

// Little-endian helpers.
void Put16(Bytes& b, unsigned v);
void Put32(Bytes& b, std::uint32_t v);

}  // namespace datagen
