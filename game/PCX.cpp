#include "game/PCX.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/GXvar.h"
#include "platform/console.h"
#include "platform/dosfile.h"
#include "platform/exitchain.h"
#include "platform/video.h"

namespace gx {

namespace {

constexpr std::size_t kHeaderSize = 128;

// The fields of the 128-byte header that the loader uses.
struct PcxHeader {
  Byte Manufacturer = 0, Version = 0, Encoding = 0, Bits_per_pixel = 0;
  std::array<Byte, 48> ColorMap{};
  Byte Nplanes = 0;
};

PcxHeader g_header;
std::string g_imageName;
// The 256-colour palette as last read; a picture without one keeps it.
std::array<Byte, 768> g_palette256{};

// True when the run-length coded lines of the picture end before the
// 769 bytes of the palette at the file's end, and those begin with the byte
// 12. The lines are counted, not decoded: a run adds its count, any other
// byte one pixel.
bool PaletteFollowsImage(const std::vector<std::uint8_t>& f) {
  constexpr std::size_t kTrailer = 769;
  if (f.size() < kHeaderSize + kTrailer || f[f.size() - kTrailer] != 12) return false;
  auto word = [&](std::size_t at) { return static_cast<std::uint64_t>(f[at] | (f[at + 1] << 8)); };
  const std::uint64_t ymin = word(6), ymax = word(10);
  const std::uint64_t lines = ymax >= ymin ? ymax - ymin + 1 : 0;
  const std::uint64_t total = lines * f[65] * word(66);
  const std::size_t end = f.size() - kTrailer;
  std::size_t pos = kHeaderSize;
  for (std::uint64_t pixels = 0; pixels < total;) {
    if (pos >= end) return false;
    std::uint8_t b = f[pos++];
    if (b < 0xC0) {
      pixels += 1;
    } else {
      if (pos >= end) return false;
      ++pos;
      pixels += b & 0x3F;
    }
  }
  return true;
}

}  // namespace

void PCXError(std::string_view message) {
  platform::VideoSetTextMode();
  std::string m(message.substr(0, 80));
  platform::ConsoleWriteLn("ERROR");
  platform::ConsoleWriteLn(m);
  platform::ConsoleWriteLn("Bits per pixel = " + std::to_string(g_header.Bits_per_pixel));
  platform::ConsoleWriteLn("N Planes = " + std::to_string(g_header.Nplanes));
  ErrText = message;
  platform::Halt(ErrPicture);
}

void LoadPCXPalette(std::string_view name) {
  g_imageName = std::string(name.substr(0, 80));
  int err = 0;
  auto file = platform::ReadBinaryFile(g_imageName, &err);
  if (!file) PCXError("Can't open file - " + g_imageName);
  const std::vector<std::uint8_t>& f = *file;
  if (f.size() < kHeaderSize) PCXError("Error reading file - " + g_imageName);
  g_header.Manufacturer = f[0];
  g_header.Version = f[1];
  g_header.Encoding = f[2];
  g_header.Bits_per_pixel = f[3];
  for (int i = 0; i < 48; ++i) g_header.ColorMap[i] = f[16 + i];
  g_header.Nplanes = f[65];
  if (g_header.Manufacturer != 10 || g_header.Encoding != 1) PCXError("This is not a valid PCX image file.");

  const char* wrongFormat = "PCX file is in wrong format - It must be a CGA, EGA, VGA, or MCGA image";
  int mode = 0;
  if (g_header.Nplanes == 4 && g_header.Bits_per_pixel == 1) {
    mode = 18;  // EGA/VGA 16 colours (the 350-line variant sets the same palette)
  } else if (g_header.Nplanes != 1) {
    PCXError(wrongFormat);
  } else if (g_header.Bits_per_pixel == 1) {
    mode = 6;
  } else if (g_header.Bits_per_pixel == 2) {
    mode = 4;
  } else if (g_header.Bits_per_pixel == 8) {
    mode = 19;
    // The 256-colour palette: a byte 12 and 768 bytes at the file's end. A
    // picture cut short has lost it, and whatever stands where it should be
    // is the picture's own data: such a file is damaged.
    if (g_header.Version == 5) {
      if (!PaletteFollowsImage(f)) PCXError("Error reading file - " + g_imageName);
      for (int i = 0; i < 768; ++i) g_palette256[i] = f[f.size() - 768 + i];
    }
  } else {
    PCXError(wrongFormat);
  }
  if (g_header.Version != 5) return;
  std::array<Byte, 768> dac{};
  if (mode == 19) {
    for (auto& c : g_palette256) c = static_cast<Byte>(c >> 2);  // 8-bit to the DAC's 6 bits
    dac = g_palette256;
  } else if (mode == 18) {
    // Colours 0..15 from the header's map; the rest as last read.
    for (int i = 0; i < 48; ++i) g_palette256[i] = static_cast<Byte>(g_header.ColorMap[i] >> 2);
    dac = g_palette256;
  } else {
    return;  // CGA pictures set only the attribute palette, which the DAC does not hold
  }
  platform::DacWrite(0, 255, dac.data());
}

}  // namespace gx
