// Minimal in-memory display; replaced by the full display layer.
#include <vector>

#include "platform/video.h"

namespace platform {
namespace {
int g_w = 0, g_h = 0;
bool g_graphics = false, g_blank = false;
int g_dsx = 0, g_dsy = 0;
std::vector<std::uint8_t> g_pixels;
std::uint8_t g_dac[768] = {};
}  // namespace

bool VideoSetMode(int width, int height) {
  g_w = width;
  g_h = height;
  // Zeroes every pixel even when the size stays the same; a pointer taken from VideoPixels before
  // is stale, as assign may move the buffer.
  g_pixels.assign(static_cast<std::size_t>(width) * height, 0);
  g_graphics = true;
  return true;
}
// Size and pixels stay; VideoPixels returns null from here on.
void VideoSetTextMode() { g_graphics = false; }
bool VideoInGraphics() { return g_graphics; }
int VideoWidth() { return g_w; }
int VideoHeight() { return g_h; }
std::uint8_t* VideoPixels() { return g_graphics ? g_pixels.data() : nullptr; }
void VideoPresent() {}
void DacWrite(int first, int count, const std::uint8_t* rgb) {
  // Triples past entry 255 are dropped, and the mask keeps 6 bits, so 64 is stored as 0.
  for (int i = 0; i < count * 3 && first * 3 + i < 768; ++i) g_dac[first * 3 + i] = rgb[i] & 63;
}
void DacRead(int first, int count, std::uint8_t* rgb) {
  // Past entry 255 the rest of rgb stays unwritten.
  for (int i = 0; i < count * 3 && first * 3 + i < 768; ++i) rgb[i] = g_dac[first * 3 + i];
}
void VideoBlank(bool off) { g_blank = off; }
bool VideoBlanked() { return g_blank; }
void VideoSetDisplayStart(int x, int y) { g_dsx = x; g_dsy = y; }
void VideoGetDisplayStart(int& x, int& y) { x = g_dsx; y = g_dsy; }
bool VideoSavePng(const std::string&) { return false; }

}  // namespace platform
