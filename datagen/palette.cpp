/*
 * Builds the 256-colour table and the shading ramps once, on the first call of GetGamePalette.
 * Build sets the colours with fixed indices first and marks them reserved, then hands the
 * remaining indices to the ramps in the order of the calls, and fills what is left with greys.
 * Changing a ramp's length or place therefore moves the indices of the ramps after it.
 */
#include "datagen/palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace datagen {

// Rounds to the nearest entry: with 24 entries, level 0.5 gives 11.5, which rounds to entry 12.
// The ramp must not be empty, or n - 1 would wrap round.
std::uint8_t Ramp::At(double level) const {
  level = std::clamp(level, 0.0, 1.0);
  const size_t n = idx.size();
  size_t i = size_t(std::lround(level * double(n - 1)));
  return idx[std::min(i, n - 1)];
}

namespace {

struct Rgb {
  double r, g, b;  // DAC units 0..63
};

// A DAC value v (0..63) stored so that the game's shift right by 2 gives v
// back exactly.
std::uint8_t ToByte(double v) {
  // c / 16 is at most 3 and so stays within the two low bits that the shift drops: 42 is stored as
  // 168 + 2 = 170, and 63 as 255, full brightness.
  int c = int(std::lround(std::clamp(v, 0.0, 63.0)));
  return std::uint8_t(c * 4 + c / 16);
}

void Set(Palette& p, int i, Rgb c) {
  p[size_t(i) * 3] = ToByte(c.r);
  p[size_t(i) * 3 + 1] = ToByte(c.g);
  p[size_t(i) * 3 + 2] = ToByte(c.b);
}

// Colour at t in 0..1 along a polyline of key colours.
Rgb Along(const std::vector<Rgb>& keys, double t) {
  // Needs at least two keys. At t = 1 pos is the last key, so k is held one lower and f becomes 1.
  // With five keys, t = 0.3 gives pos 1.2: a fifth of the way from key 1 to key 2.
  const double pos = t * double(keys.size() - 1);
  size_t k = std::min(size_t(pos), keys.size() - 2);
  const double f = pos - double(k);
  const Rgb& a = keys[k];
  const Rgb& b = keys[k + 1];
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
}

GamePalette Build() {
  GamePalette gp;
  Palette& p = gp.pal;
  p.fill(0);
  // The classic sixteen text colours.
  const Rgb text[16] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
                        {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 16; ++i) Set(p, i, text[i]);
  // Registers the scenario generator loads itself: a dim grey ramp until then.
  for (int i = kGeneratorFirst; i <= kGeneratorLast; ++i) {
    double v = 4 + (i - kGeneratorFirst) * 2.0;
    Set(p, i, {v, v, v});
  }

  std::array<bool, 256> reserved{};
  for (int i = 0; i <= kGeneratorLast; ++i) reserved[size_t(i)] = true;
  reserved[255] = true;  // never loaded into the hardware
  auto fix = [&](int i, Rgb c) {
    Set(p, i, c);
    reserved[size_t(i)] = true;
  };
  // Shield glow from faint to bright: 1 = 61 .. 8 = 254.
  const Rgb glow[9] = {{0, 0, 0},     {4, 6, 20},    {6, 10, 32},   {8, 16, 44},  {10, 24, 54},
                       {16, 36, 63},  {28, 48, 63},  {44, 60, 63},  {63, 63, 21}};
  for (int k = 1; k <= 8; ++k) fix(kShieldColor[k], glow[k]);
  fix(kCyan, {0, 42, 42});
  fix(kCursorLine, {16, 16, 20});
  fix(kCursorFill, {60, 60, 50});
  fix(kRadarGreen, {0, 13, 6});
  fix(kGreen, {6, 48, 10});
  fix(kBrown, {42, 24, 6});
  fix(kDarkGray, {21, 21, 21});
  fix(kLightGray, {42, 42, 42});
  fix(244, {50, 50, 50});
  fix(245, {32, 32, 32});
  fix(246, {56, 56, 56});
  fix(kWhite, {63, 63, 63});
  fix(kRed, {56, 6, 4});
  fix(kLightMagenta, {63, 21, 63});
  fix(kLightCyan, {21, 63, 63});
  fix(kLightBlue, {24, 40, 63});
  fix(kLightGreen, {21, 63, 21});
  fix(kLightRed, {63, 21, 21});
  fix(kYellow, {63, 63, 21});
  Set(p, 255, {0, 0, 0});

  // Of the 225 indices from 30 to 254, 26 are reserved, which leaves 199. The ramps below take 154
  // and the greys the last 45. A ramp's indices may have gaps: blue gets 31 to 46, 50 to 53 and 55
  // to 58.
  std::vector<int> freeIdx;
  for (int i = 30; i < 255; ++i)
    if (!reserved[size_t(i)]) freeIdx.push_back(i);
  size_t next = 0;
  // The first entry gets the first key and the last entry the last key, so n must be at least 2.
  // The lengths together must fit in freeIdx.
  auto ramp = [&](Ramp& r, int n, const std::vector<Rgb>& keys) {
    for (int i = 0; i < n; ++i) {
      const int idx = freeIdx[next++];
      Set(p, idx, Along(keys, double(i) / double(n - 1)));
      r.idx.push_back(std::uint8_t(idx));
    }
  };
  ramp(gp.blue, 24, {{2, 3, 10}, {6, 12, 32}, {14, 28, 54}, {36, 48, 63}, {58, 62, 63}});
  ramp(gp.red, 24, {{10, 2, 2}, {30, 6, 4}, {52, 16, 10}, {63, 38, 28}, {63, 60, 56}});
  ramp(gp.grey, 24, {{3, 3, 4}, {18, 18, 21}, {38, 38, 42}, {63, 63, 63}});
  ramp(gp.fire, 24, {{10, 0, 0}, {36, 4, 0}, {58, 22, 0}, {63, 44, 6}, {63, 60, 30}, {63, 63, 60}});
  ramp(gp.smoke, 10, {{5, 4, 4}, {16, 14, 13}, {28, 25, 22}});
  ramp(gp.cyan, 10, {{0, 8, 12}, {6, 30, 40}, {30, 58, 63}, {56, 63, 63}});
  ramp(gp.amber, 10, {{12, 6, 0}, {40, 24, 2}, {63, 48, 10}, {63, 62, 44}});
  ramp(gp.gold, 16, {{12, 8, 0}, {40, 28, 4}, {60, 50, 16}, {63, 63, 48}});
  ramp(gp.green, 12, {{0, 6, 3}, {4, 30, 12}, {30, 63, 36}});
  // Whatever is left continues the neutral greys for the pictures.
  const size_t left = freeIdx.size() - next;
  for (size_t i = 0; i < left; ++i) {
    double v = 6 + 50.0 * double(i) / double(left > 1 ? left - 1 : 1);
    Set(p, freeIdx[next++], {v, v, v + 2});
  }
  return gp;
}

}  // namespace

const GamePalette& GetGamePalette() {
  static const GamePalette gp = Build();
  return gp;
}

}  // namespace datagen
