#include "platform/mouse.h"

#include <algorithm>
#include <cstdint>

#include "platform/video.h"

namespace platform {
namespace {
struct State {
  int x = 0, y = 0, buttons = 0;
  int pressed = 0;  // buttons pressed since the program last looked
  int minX = 0, maxX = 639, minY = 0, maxY = 199;
  std::int16_t mx = 0, my = 0;
};
State& S() {
  static State s;
  return s;
}
void Clamp() {
  State& s = S();
  s.x = std::clamp(s.x, s.minX, s.maxX);
  s.y = std::clamp(s.y, s.minY, s.maxY);
}
}  // namespace

int MouseDriverReset() {
  State& s = S();
  int w = VideoInGraphics() ? VideoWidth() : 640;
  int h = VideoInGraphics() ? VideoHeight() : 200;
  s.minX = 0;
  s.maxX = w - 1;
  s.minY = 0;
  s.maxY = h - 1;
  s.x = w / 2;
  s.y = h / 2;
  s.buttons = 0;
  s.pressed = 0;
  s.mx = s.my = 0;
  return 3;
}

void MouseDriverState(int& x, int& y, int& buttons) {
  x = S().x;
  y = S().y;
  // A click that went down and up again since the last look (a quick
  // click, a touchpad's tap, both reported in one batch of window events)
  // is seen held once.
  buttons = S().buttons | S().pressed;
  S().pressed = 0;
}

void MouseDriverSetRangeX(int lo, int hi) {
  S().minX = std::min(lo, hi);
  S().maxX = std::max(lo, hi);
  Clamp();
}

void MouseDriverSetRangeY(int lo, int hi) {
  S().minY = std::min(lo, hi);
  S().maxY = std::max(lo, hi);
  Clamp();
}

void MouseDriverMotion(int& dx, int& dy) {
  dx = S().mx;
  dy = S().my;
  S().mx = S().my = 0;
}

void MouseInjectMotion(int dx, int dy) {
  State& s = S();
  // The counters are 16-bit and wrap like the driver's.
  s.mx = static_cast<std::int16_t>(static_cast<std::uint16_t>(s.mx + dx));
  s.my = static_cast<std::int16_t>(static_cast<std::uint16_t>(s.my + dy));
  s.x += dx;
  s.y += dy;
  Clamp();
}

void MouseInjectButtons(int buttons) {
  State& s = S();
  s.pressed |= buttons & ~s.buttons & 7;
  s.buttons = buttons & 7;
}

}  // namespace platform
