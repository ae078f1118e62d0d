#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "game/PCX.h"
#include "game/PCX_file.h"
#include "platform/graph.h"

namespace gx {

namespace bgi = platform::bgi;

namespace {

using pcx::Unit;

// Decodes the next line of t bytes into PCXline. A run that goes past the
// line's end leaves its rest in Index, and the next line begins with it.
void DecodeLine(std::size_t t) {
  auto& line = Unit.PCXline;
  std::fill_n(line.begin(), Unit.Index, Unit.Data);
  while (static_cast<std::size_t>(Unit.Index) < t) {
    const Byte b = pcx::TakeByte();
    if (b < 0xC0) {
      line[Unit.Index++] = b;
      continue;
    }
    const Byte d = pcx::TakeByte();
    const int n = b & 0x3F;
    // A run that would pass the end of the line buffer is refused.
    if (static_cast<std::size_t>(Unit.Index) + n > line.size()) pcx::CloseAndReport(pcx::kWrongFormat);
    std::fill_n(line.begin() + Unit.Index, n, d);
    Unit.Index += n;
  }
  Unit.Index -= static_cast<int>(t);
}

// Draws the first w bytes of PCXline as one image of w x 1 pixels at
// (0, y), w being the picture's width cut at the screen's right edge. Every
// byte is one 8-bit pixel, whatever the picture's depth.
void DrawLine(int y) {
  const pcx::pcx_header& hd = Unit.Header;
  int w = std::min(hd.Xmax - hd.Xmin + 1, bgi::GetMaxX() + 1);
  w = std::min(w, static_cast<int>(Unit.PCXline.size()));
  if (w <= 0) return;
  static std::array<Byte, 4 + pcx::kLineSize> image;
  image[0] = static_cast<Byte>((w - 1) & 0xFF);
  image[1] = static_cast<Byte>((w - 1) >> 8);
  image[2] = image[3] = 0;
  std::memcpy(image.data() + 4, Unit.PCXline.data(), static_cast<std::size_t>(w));
  bgi::PutImage(0, y, image.data(), bgi::CopyPut);
}

}  // namespace

void BGI_ShowPCX(std::string_view name) {
  std::string file(name.substr(0, 80));
  if (file.find('.') == std::string::npos) file += ".pcx";
  pcx::OpenPicture(file);
  // A line must fit the line buffer.
  pcx::ReadHeaderAndChooseMode(479, Unit.PCXline.size());
  const pcx::pcx_header& hd = Unit.Header;
  const std::size_t t = static_cast<std::size_t>(hd.Nplanes) * hd.Bytes_per_line_per_plane;
  Unit.Index = 0;
  Unit.NextByte = Unit.BlockFill = 0;
  if (hd.Version == 5) pcx::SetPicturePalette();
  const int last = std::min(hd.Ymin + Unit.Ymax, static_cast<int>(hd.Ymax));
  // The picture covers the screen from its left edge, whatever viewport is
  // set (the battle screen's picture is shown while the field's is).
  bgi::ViewPortType view;
  bgi::GetViewSettings(view);
  bgi::SetViewPort(0, 0, bgi::GetMaxX(), bgi::GetMaxY(), true);
  for (int y = hd.Ymin; y <= last; ++y) {
    DecodeLine(t);
    DrawLine(y);
  }
  bgi::SetViewPort(view.x1, view.y1, view.x2, view.y2, view.clip);
  pcx::ClosePicture();
}

}  // namespace gx
