// Start-up loading: the entity records, the angle tables, the image sets,
// the sounds and the default formation.
#pragma once

#include <string_view>

#include "game/gxtypes.h"

namespace gx {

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

// Appends the sprite blocks of an image set file to ImageB and makes
// ImageSet[image] their first index. A file that is missing, damaged (a
// block shorter than its header, longer than 16 bits or than the file) or
// more than ImageB can hold ends the program with exit code 1100.
void LoadImageFile(Integer image, std::string_view fileName);

// The image sets loaded at start-up, in their order.
constexpr int ImageSetFiles = 38;
struct ImageSetFile {
  Integer image;
  const char* file;
};
extern const ImageSetFile ImageSetList[ImageSetFiles];

// Loads the 74 sounds in their order, unless sounds are loaded already.
void LoadSounds();

}  // namespace gx
