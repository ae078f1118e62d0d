#include "platform/vesa.h"

#include <cstring>

namespace platform {
namespace {
std::function<VesaInfo()> g_info;
std::function<int(int)> g_granularity;
}  // namespace

VesaInfo VesaControllerInfo() {
  if (g_info) return g_info();
  return VesaInfo{true, "Graxor 256-colour display"};
}

int VesaWindowGranularityKB(int mode) {
  if (g_granularity) return g_granularity(mode);
  return 64;
}

bool VesaModeInformation(int mode, std::uint8_t* block) {
  std::memset(block, 0, 256);
  if (mode != 0x101) return false;
  auto put16 = [block](int at, int v) {
    block[at] = static_cast<std::uint8_t>(v & 0xFF);
    block[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
  };
  put16(0, 0x1B);  // supported, extended information, colour, graphics
  block[2] = 7;    // window A: present, readable, writable
  block[3] = 0;    // no window B
  const int granularity = VesaWindowGranularityKB(mode);
  put16(4, granularity);
  put16(6, 64);       // window size in KB
  put16(8, 0xA000);   // window A segment
  put16(16, 640);     // bytes per scan line
  put16(18, 640);     // width
  put16(20, 480);     // height
  block[22] = 8;      // character cell width
  block[23] = 16;     // character cell height
  block[24] = 1;      // planes
  block[25] = 8;      // bits per pixel
  block[26] = 1;      // banks
  block[27] = 4;      // packed pixels
  return true;
}

void SetVesaProvider(std::function<VesaInfo()> info, std::function<int(int)> granularity) {
  g_info = std::move(info);
  g_granularity = std::move(granularity);
}

}  // namespace platform
