#include "game/PCX.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/GXvar.h"
#include "game/PCX_file.h"
#include "platform/console.h"
#include "platform/dosfile.h"
#include "platform/exitchain.h"
#include "platform/video.h"

namespace gx {

namespace pcx {

PictureUnit Unit;

const char* const kWrongFormat = "PCX file is in wrong format - It must be a CGA, EGA, VGA, or MCGA image";

void CloseAndReport(std::string_view message) {
  if (Unit.BlockFile) std::fclose(Unit.BlockFile);
  Unit.BlockFile = nullptr;
  PCXError(message);
}

namespace {

// The kinds of failed file operation, each with its report.
enum class IoKind { Open, Read, Close, Other };

[[noreturn]] void PCXCheckIO(IoKind kind) {
  switch (kind) {
    case IoKind::Open: CloseAndReport("Can't open file - " + Unit.ImageName);
    case IoKind::Read: CloseAndReport("Error reading file - " + Unit.ImageName);
    case IoKind::Close: CloseAndReport("Error closing file - " + Unit.ImageName + " - disk may be full");
    case IoKind::Other: break;
  }
  CloseAndReport("Error doing file I/O - " + Unit.ImageName);
}

int Get16(const Byte* p) { return p[0] | (p[1] << 8); }

// True when the run-length coded lines of the picture end before the 769
// bytes of the palette at the file's end, and those begin with the byte 12.
// The lines are counted, not decoded: a run adds its count, any other byte
// one pixel. A picture cut short has lost its palette, and whatever stands
// where the palette should be is the picture's own data.
bool PaletteFollowsImage(long size) {
  constexpr long kTrailer = 769;
  std::FILE* f = Unit.BlockFile;
  if (size < static_cast<long>(kHeaderSize) + kTrailer) return false;
  Byte marker = 0;
  if (std::fseek(f, size - kTrailer, SEEK_SET) != 0 || std::fread(&marker, 1, 1, f) != 1 || marker != 12) return false;
  const pcx_header& hd = Unit.Header;
  const std::uint64_t lines = hd.Ymax >= hd.Ymin ? static_cast<std::uint64_t>(hd.Ymax - hd.Ymin + 1) : 0;
  const std::uint64_t total = lines * hd.Nplanes * hd.Bytes_per_line_per_plane;
  if (std::fseek(f, static_cast<long>(kHeaderSize), SEEK_SET) != 0) return false;
  long left = size - kTrailer - static_cast<long>(kHeaderSize);
  std::size_t have = 0, at = 0;
  auto next = [&](Byte& b) {
    if (at == have) {
      if (left <= 0) return false;
      have = std::fread(Unit.BlockData.data(), 1, std::min<std::size_t>(kBlockSize, static_cast<std::size_t>(left)), f);
      if (have == 0) return false;
      left -= static_cast<long>(have);
      at = 0;
    }
    b = Unit.BlockData[at++];
    return true;
  };
  for (std::uint64_t pixels = 0; pixels < total;) {
    Byte b = 0, d = 0;
    if (!next(b)) return false;
    if (b < 0xC0) {
      pixels += 1;
    } else {
      if (!next(d)) return false;
      pixels += b & 0x3F;
    }
  }
  return true;
}

// The 256-colour palette: the byte 12 and 768 bytes at the end of the file,
// behind the picture's lines; a picture without it is damaged. The file is
// left at the image data.
void ReadPalette256() {
  std::FILE* f = Unit.BlockFile;
  if (std::fseek(f, 0, SEEK_END) != 0) PCXCheckIO(IoKind::Other);
  const long size = std::ftell(f);
  if (size < 0) PCXCheckIO(IoKind::Other);
  if (!PaletteFollowsImage(size)) PCXCheckIO(IoKind::Read);
  if (std::fseek(f, size - 768, SEEK_SET) != 0) PCXCheckIO(IoKind::Other);
  if (std::fread(Unit.Palette256.data(), 1, 768, f) != 768) PCXCheckIO(IoKind::Read);
  if (std::fseek(f, static_cast<long>(kHeaderSize), SEEK_SET) != 0) PCXCheckIO(IoKind::Other);
}

}  // namespace

void OpenPicture(std::string_view name) {
  Unit.ImageName = std::string(name);
  Unit.BlockFile = std::fopen(platform::ResolvePath(Unit.ImageName).c_str(), "rb");
  if (!Unit.BlockFile) PCXCheckIO(IoKind::Open);
  Unit.NextByte = Unit.BlockFill = 0;
}

void ReadHeaderAndChooseMode(int onePlaneYmax, std::size_t longestLine) {
  Byte h[kHeaderSize];
  if (std::fread(h, 1, kHeaderSize, Unit.BlockFile) != kHeaderSize) PCXCheckIO(IoKind::Read);
  pcx_header& hd = Unit.Header;
  hd.Manufacturer = h[0];
  hd.Version = h[1];
  hd.Encoding = h[2];
  hd.Bits_per_pixel = h[3];
  hd.Xmin = static_cast<Integer>(Get16(h + 4));
  hd.Ymin = static_cast<Integer>(Get16(h + 6));
  hd.Xmax = static_cast<Integer>(Get16(h + 8));
  hd.Ymax = static_cast<Integer>(Get16(h + 10));
  for (std::size_t i = 0; i < hd.ColorMap.size(); ++i) hd.ColorMap[i] = h[16 + i];
  hd.Nplanes = h[65];
  hd.Bytes_per_line_per_plane = static_cast<Word>(Get16(h + 66));
  if (hd.Manufacturer != 10 || hd.Encoding != 1) CloseAndReport("This is not a valid PCX image file.");

  if (hd.Nplanes == 4 && hd.Bits_per_pixel == 1) {
    // EGA and VGA 16-colour pictures: 350 or 480 lines.
    const bool tall = hd.Ymax - hd.Ymin >= 350;
    Unit.PictureMode = tall ? 18 : 16;
    Unit.Ymax = tall ? 479 : 349;
  } else if (hd.Nplanes != 1) {
    CloseAndReport(kWrongFormat);
  } else {
    Unit.Ymax = onePlaneYmax;
    switch (hd.Bits_per_pixel) {
      case 1: Unit.PictureMode = 6; break;
      case 2: Unit.PictureMode = 4; break;
      case 8: Unit.PictureMode = 19; break;
      default: CloseAndReport(kWrongFormat);
    }
  }
  // The line length is a size of the header: checked before the data is read.
  if (static_cast<std::size_t>(hd.Nplanes) * hd.Bytes_per_line_per_plane > longestLine) CloseAndReport(kWrongFormat);
  if (Unit.PictureMode == 19 && hd.Version == 5) ReadPalette256();
}

void SetPicturePalette() {
  auto& pal = Unit.Palette256;
  const pcx_header& hd = Unit.Header;
  switch (Unit.PictureMode) {
    case 19:
      for (auto& c : pal) c = static_cast<Byte>(c >> 2);  // 8-bit to the DAC's 6 bits
      platform::DacWrite(0, 255, pal.data());
      break;
    case 18:
      // Palette registers straight through to the DAC, whose colours 0..15
      // come from the header's map.
      for (int i = 0; i < 16; ++i) Unit.PaletteEGA[i] = static_cast<Byte>(i);
      Unit.PaletteEGA[16] = 0;
      platform::EgaSetPalette(Unit.PaletteEGA.data());
      for (std::size_t i = 0; i < hd.ColorMap.size(); ++i) pal[i] = static_cast<Byte>(hd.ColorMap[i] >> 2);
      platform::DacWrite(0, 255, pal.data());
      break;
    default:
      // The 16 palette registers as 2-bit red, green and blue (rgbRGB
      // order: red in bits 4 and 5).
      for (int i = 0; i < 16; ++i) {
        const Byte r = hd.ColorMap[3 * i], g = hd.ColorMap[3 * i + 1], b = hd.ColorMap[3 * i + 2];
        Unit.PaletteEGA[i] = static_cast<Byte>(((r >> 6) << 4) | ((g >> 6) << 2) | (b >> 6));
      }
      Unit.PaletteEGA[16] = 0;
      platform::EgaSetPalette(Unit.PaletteEGA.data());
      break;
  }
}

Byte TakeByte() {
  if (Unit.NextByte >= Unit.BlockFill) {
    // A short block at the end of the file is not an error; no data at all
    // where the lines want more is.
    Unit.BlockFill = std::fread(Unit.BlockData.data(), 1, kBlockSize, Unit.BlockFile);
    Unit.NextByte = 0;
    if (Unit.BlockFill == 0) PCXCheckIO(IoKind::Read);
  }
  Unit.Data = Unit.BlockData[Unit.NextByte++];
  return Unit.Data;
}

void ClosePicture() {
  std::FILE* f = Unit.BlockFile;
  Unit.BlockFile = nullptr;
  if (f && std::fclose(f) != 0) PCXCheckIO(IoKind::Close);
}

}  // namespace pcx

void PCXError(std::string_view message) {
  platform::VideoSetTextMode();
  std::string m(message.substr(0, 80));
  platform::ConsoleWriteLn("ERROR");
  platform::ConsoleWriteLn(m);
  platform::ConsoleWriteLn("Bits per pixel = " + std::to_string(pcx::Unit.Header.Bits_per_pixel));
  platform::ConsoleWriteLn("N Planes = " + std::to_string(pcx::Unit.Header.Nplanes));
  ErrText = message;
  platform::Halt(ErrPicture);
}

void LoadPCXPalette(std::string_view name) {
  pcx::OpenPicture(name.substr(0, 80));
  // One-plane pictures would show 200 lines here; nothing is shown, so a
  // line may be of any length.
  pcx::ReadHeaderAndChooseMode(199, SIZE_MAX);
  if (pcx::Unit.Header.Version == 5) pcx::SetPicturePalette();
  pcx::ClosePicture();
}

}  // namespace gx
