// The picture unit's state and the steps that showing a picture and loading
// only its palette share: one picture is read at a time, through a 4096-byte
// buffer.
//
// The file: a 128-byte header (little-endian 16-bit values), then the
// run-length coded lines from offset 128. A byte below C0h is one pixel
// byte; a byte C0h + n (n = 0..63) is followed by the byte to repeat n
// times. Runs may go on past the end of a line into the next. An 8-bit
// picture of version 5 ends with the byte 0Ch and 768 palette bytes (red,
// green, blue, 8 bits each). For example a line of 4 bytes 1, 7, 7, 7 is
// stored as 01 C3 07, and C8 05 stores the two lines 5 5 5 5 / 5 5 5 5.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "game/gxtypes.h"

namespace gx::pcx {

// The fields of the header that the unit uses.
struct pcx_header {
  Byte Manufacturer = 0;  // 10 for a PCX picture
  Byte Version = 0;       // 5: the picture carries a palette to set
  Byte Encoding = 0;      // 1: run-length coded
  Byte Bits_per_pixel = 0;
  Integer Xmin = 0, Ymin = 0, Xmax = 0, Ymax = 0;  // the box, inclusive
  std::array<Byte, 48> ColorMap{};                 // 16 colours, 8-bit R, G, B
  Byte Nplanes = 0;
  Word Bytes_per_line_per_plane = 0;
};

constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kBlockSize = 4096;
constexpr std::size_t kLineSize = 4001;

// The unit's state, kept between pictures as the unit keeps it: a picture
// without a 256-colour palette leaves Palette256 as the last one set it.
struct PictureUnit {
  std::string ImageName;  // the file being read, named in the errors
  std::FILE* BlockFile = nullptr;
  std::array<Byte, kBlockSize> BlockData{};
  std::size_t NextByte = kBlockSize;  // the next byte to take; at BlockFill: refill
  std::size_t BlockFill = 0;          // bytes the last refill brought
  pcx_header Header;
  std::array<Byte, 768> Palette256{};  // 8-bit as read, 6-bit once set
  std::array<Byte, 17> PaletteEGA{};   // 16 palette registers and the border colour
  std::array<Byte, kLineSize> PCXline{};
  int Index = 0;  // bytes of a run that went past the end of the last line
  Byte Data = 0;  // the last byte taken
  int PictureMode = 0;  // 18, 16, 6, 4 or 19
  int Ymax = 0;         // lines shown, less one
};
extern PictureUnit Unit;

extern const char* const kWrongFormat;

// Opens the picture for reading ("Can't open file - " when it cannot be).
void OpenPicture(std::string_view name);
// Reads and checks the header and chooses the picture mode; one-plane
// pictures show onePlaneYmax + 1 lines, and a line longer than longestLine
// bytes (all planes) is the wrong format. An 8-bit picture of version 5 has
// its 256-colour palette read, and the file is left at the image data.
void ReadHeaderAndChooseMode(int onePlaneYmax, std::size_t longestLine);
// Sets the palette of a version-5 picture by its mode.
void SetPicturePalette();
// Takes the next byte of the image data, refilling the buffer from the
// file when it is used up; data that ends early is a read error.
Byte TakeByte();
// Closes the file ("Error closing file - " when that fails).
void ClosePicture();
// Closes the file, if open, and reports the error (PCXError): an error
// leaves no file open.
[[noreturn]] void CloseAndReport(std::string_view message);

}  // namespace gx::pcx
