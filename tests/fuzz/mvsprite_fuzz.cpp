// Fuzz target of the sprite unit: any bytes as a sprite, drawn in any box
// at any place by each of its routines, touch no pixel outside the box (nor
// anything outside the frame buffer, which the sanitizers see).
//
// Input: box width and height (each byte modulo 64), the place (x and y
// from one byte each, -32 .. 607 and -32 .. 447), then the sprite.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/mvsprite.h"
#include "platform/graph.h"
#include "platform/video.h"

namespace {

constexpr std::uint8_t kCanary = 0xA5;

bool Setup() {
  ::setenv("GX_HEADLESS", "1", 1);  // no window: the frame buffer in memory
  platform::bgi::InitGraph(platform::bgi::kMode640x480);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = Setup();
  (void)ready;
  if (size < 4) return 0;
  const int w = data[0] % 64, h = data[1] % 64;
  const int x = data[2] * 5 / 2 - 32, y = data[3] * 15 / 8 - 32;
  const gx::SpriteData sprite(data + 4, size - 4);
  std::uint8_t* fb = platform::VideoPixels();
  const int W = platform::VideoWidth(), H = platform::VideoHeight();
  static const std::vector<std::uint8_t> canary(static_cast<std::size_t>(W), kCanary);
  for (int way = 0; way < 4; ++way) {
    std::memset(fb, kCanary, static_cast<std::size_t>(W) * H);
    const gx::Integer x1 = static_cast<gx::Integer>(x), y1 = static_cast<gx::Integer>(y);
    const gx::Integer x2 = static_cast<gx::Integer>(x + w), y2 = static_cast<gx::Integer>(y + h);
    switch (way) {
      case 0: gx::vsPutImage(x1, y1, x2, y2, sprite); break;
      case 1: gx::vsFlatImage(x1, y1, x2, y2, 7, sprite); break;
      case 2: gx::fastputimage(x1, y1, x2, y2, sprite); break;
      default: gx::FlatImageByPixels(x1, y1, x2, y2, 7, sprite); break;
    }
    // Outside the box every pixel keeps the canary.
    for (int r = 0; r < H; ++r) {
      const std::uint8_t* row = fb + static_cast<std::size_t>(r) * W;
      const bool rowInBox = r >= y && r < y + h;
      const int a = rowInBox ? std::clamp(x, 0, W) : W, b = rowInBox ? std::clamp(x + w, 0, W) : W;
      if (std::memcmp(row, canary.data(), static_cast<std::size_t>(a)) != 0 ||
          std::memcmp(row + b, canary.data(), static_cast<std::size_t>(W - b)) != 0) {
        std::fprintf(stderr, "sprite routine %d wrote outside its box %d,%d %dx%d on line %d\n", way, x, y, w, h, r);
        std::abort();
      }
    }
  }
  return 0;
}
