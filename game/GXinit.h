// Start-up loading: the entity records, the angle tables, the image sets,
// the sounds and the default formation.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/gxtypes.h"

namespace gx {

struct ImageBufferB;

// The module's own initialisation: no vessels yet.
void GXinitInitialization();

// Loads the random names, allocates and zero-fills every entity record,
// builds the default formation and sets the camera defaults.
void InitializeGeneralRecords();

// Prints the sound banner lines, starts CD audio when enabled and, with sound
// on, loads the game's 74 sounds.
void InitializeSound();
// Loads the image sets, enters the start-up graph mode, loads the palette
// picture graxpal.pcx and keeps the palette as the game palette ColorBuffer.
void InitializeBitMappedImages();
// Prints "Calculating... please wait..." and builds the angle tables.
void InitCalculations();
// Allocates (when needed) and fills the default formation.
void InitFormation();

// The sine, cosine, arc tangent and arc sine tables in 384ths of a turn.
// The Real tables hold the values rounded to the 40-bit significand of the
// 6-byte Real the game was built on, so every machine holds the same table.
void BuildTrigTables();

// Splits the bytes of an image set file into its sprite blocks. False when
// the file is damaged: a block whose length field is cut short, or a block
// shorter than its 14-byte header, longer than 16 bits or than the file.
bool ReadImageBlocks(const std::vector<std::uint8_t>& file, std::vector<ImageBufferB>& blocks);

// Appends the sprite blocks of an image set file to ImageB and makes
// ImageSet[image] their first index. A file that is missing, damaged, holds
// fewer blocks than the drawing asks of its image number (ImageSetList) or
// more than ImageB can hold ends the program with exit code 1100 and the
// picture unit's message naming the file.
void LoadImageFile(Integer image, std::string_view fileName);

// The blocks the drawing asks of each kind of image set: a vessel in 24
// headings at each of the 4 zoom steps, a device in three animation phases
// of those, a blast in its 3 (Blast1) or 5 frames at each zoom step.
constexpr Integer VesselImageBlocks = 24 * 4;
constexpr Integer DeviceImageBlocks = 3 * VesselImageBlocks;
constexpr Integer Blast1ImageBlocks = 3 * 4;
constexpr Integer BlastImageBlocks = 5 * 4;

// The image sets loaded at start-up, in their order, with the number of
// blocks the drawing asks of each.
constexpr int ImageSetFiles = 38;
struct ImageSetFile {
  Integer image;
  const char* file;
  Integer blocks;
};
extern const ImageSetFile ImageSetList[ImageSetFiles];
// The blocks the drawing asks of an image number: its entry's in
// ImageSetList, 0 for a number that is not listed.
Integer ImageBlocksNeeded(Integer image);

// Loads the 74 sounds in their order, unless sounds are loaded already.
void LoadSounds();

}  // namespace gx
