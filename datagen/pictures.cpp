// The pictures: the title, the battle screen's frame and the main menu.
// All are 640 x 480 in the game palette.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "datagen/datagen.h"
#include "datagen/render.h"

namespace datagen {

namespace {

constexpr int kW = 640;
constexpr int kH = 480;
const char* const kFontDir = "/usr/share/hershey-fonts/";

std::uint32_t Mix(std::uint32_t a) {
  a ^= a >> 16;
  a *= 0x7feb352dU;
  a ^= a >> 15;
  a *= 0x846ca68bU;
  a ^= a >> 16;
  return a;
}

double Rand01(std::uint32_t k) { return double(Mix(k) & 0xFFFFFF) / double(0xFFFFFF); }

void Stars(Image8& img, std::uint32_t seed, int count) {
  const GamePalette& gp = GetGamePalette();
  for (int i = 0; i < count; ++i) {
    int x = int(Rand01(seed + 3u * i) * img.w);
    int y = int(Rand01(seed + 3u * i + 1) * img.h);
    double b = Rand01(seed + 3u * i + 2);
    img.at(std::min(x, img.w - 1), std::min(y, img.h - 1)) = gp.grey.At(0.25 + 0.75 * b * b);
    if (b > 0.96) {  // a few bright stars with a cross
      for (int d = -2; d <= 2; ++d) {
        if (d == 0) continue;
        int xx = std::clamp(x + d, 0, img.w - 1), yy = std::clamp(y + d, 0, img.h - 1);
        img.at(xx, std::min(y, img.h - 1)) = gp.cyan.At(0.5 - 0.1 * std::abs(d));
        img.at(std::min(x, img.w - 1), yy) = gp.cyan.At(0.5 - 0.1 * std::abs(d));
      }
    }
  }
}

// Coverage of text turned into palette colours: a ramp by height (top
// bright), edges darker.
void Ink(Image8& img, const Coverage& c, const Ramp& ramp, int top, int bottom, double lo, double hi) {
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      float a = c.v[size_t(y) * c.w + x];
      if (a < 0.25f) continue;
      double t = bottom > top ? std::clamp(double(y - top) / (bottom - top), 0.0, 1.0) : 0.5;
      double level = hi + (lo - hi) * t;
      img.at(x, y) = ramp.At(level * (a < 0.6f ? 0.6 : 1.0));
    }
}

void Blit(Image8& dst, const Image8& src, int cx, int cy) {
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) {
      std::uint8_t v = src.at(x, y);
      if (!v) continue;
      int X = cx - src.w / 2 + x, Y = cy - src.h / 2 + y;
      if (X >= 0 && Y >= 0 && X < dst.w && Y < dst.h) dst.at(X, Y) = v;
    }
}

void Box(Image8& img, int x0, int y0, int x1, int y1, std::uint8_t c) {
  for (int y = std::max(0, y0); y <= std::min(img.h - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(img.w - 1, x1); ++x) img.at(x, y) = c;
}

// A raised metal frame: light on the top and left edges, dark on the
// others, as if lit from the upper left like the sprites.
void Bevel(Image8& img, int x0, int y0, int x1, int y1, int width, bool raised) {
  const Ramp& g = GetGamePalette().grey;
  for (int k = 0; k < width; ++k) {
    std::uint8_t light = g.At(raised ? 0.85 - 0.06 * k : 0.2);
    std::uint8_t dark = g.At(raised ? 0.2 : 0.8 - 0.06 * k);
    for (int x = x0 + k; x <= x1 - k; ++x) {
      img.at(x, y0 + k) = light;
      img.at(x, y1 - k) = dark;
    }
    for (int y = y0 + k; y <= y1 - k; ++y) {
      img.at(x0 + k, y) = light;
      img.at(x1 - k, y) = dark;
    }
  }
}

bool LoadFont(StrokeFont& f, const char* name, std::string& err) {
  return f.Load(std::string(kFontDir) + name, err);
}

void Centered(Coverage& c, const StrokeFont& f, const std::string& text, double cx, double baseline, double height,
              double stroke) {
  f.Draw(c, text, cx - f.Width(text, height) / 2, baseline, height, stroke);
}

Image8 Title(const StrokeFont& bold, const StrokeFont& plain) {
  const GamePalette& gp = GetGamePalette();
  Image8 img(kW, kH, 0);
  Stars(img, 1001, 700);
  // A planet low on the right, lit from the upper left.
  const double pcx = 500, pcy = 600, pr = 330;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      double dx = (x - pcx) / pr, dy = (y - pcy) / pr;
      double d2 = dx * dx + dy * dy;
      if (d2 > 1.0) {
        if (d2 < 1.04) img.at(x, y) = gp.cyan.At(0.4 * (1.04 - d2) / 0.04);  // thin atmosphere
        continue;
      }
      double dz = std::sqrt(1 - d2);
      double light = std::max(0.0, -0.55 * dx - 0.6 * dy + 0.58 * dz);
      double band = 0.5 + 0.5 * std::sin(dy * 22 + 3 * std::sin(dx * 5));
      double s = light * (0.78 + 0.22 * band);
      img.at(x, y) = s < 0.05 ? std::uint8_t(0) : gp.blue.At(s * 0.85);
    }
  // A cruiser and fighters of both sides closing in.
  const Colours blue{&gp.blue, &gp.cyan}, red{&gp.red, &gp.amber}, grey{&gp.grey, &gp.cyan};
  auto ship = [&](int image, double px, int cx, int cy, double angleDeg, const Colours& c) {
    Shape s = VesselShape(image);
    ShapeRaster r(s, std::max(60, int(px * 1.5)));
    const double ext = ShapeExtent(s);
    Blit(img, r.Draw(angleDeg * M_PI / 180, px / ext, int(px) + 2, c), cx, cy);
  };
  ship(79, 190, 260, 330, -18, grey);
  ship(70, 34, 560, 230, 200, blue);
  ship(70, 30, 600, 290, 195, blue);
  ship(73, 36, 520, 330, 205, blue);
  ship(82, 28, 70, 200, 15, red);
  ship(82, 24, 40, 250, 20, red);
  ship(83, 40, 70, 420, 330, red);
  // The name, large, in gold; a line beneath it.
  Coverage c(kW, kH);
  Centered(c, bold, "GRAXOR", kW / 2.0, 120, 92, 11);
  Ink(img, c, gp.gold, 28, 122, 0.45, 1.0);
  Coverage s(kW, kH);
  Centered(s, plain, "SPACE FLEET COMBAT", kW / 2.0, 162, 22, 2.6);
  Ink(img, s, gp.grey, 140, 162, 0.7, 0.95);
  return img;
}

Image8 BattleScreen() {
  const GamePalette& gp = GetGamePalette();
  Image8 img(kW, kH, 0);
  // The side bar: four panels of 120 lines from x 479 to 639. The panels
  // draw inside 7..154 x 5..113 of their own box; the rest is the frame.
  const int bx = 479;
  Box(img, bx, 0, kW - 1, kH - 1, gp.grey.At(0.42));
  for (int k = 0; k < 4; ++k) {
    const int y0 = 120 * k, y1 = y0 + 119;
    Bevel(img, bx, y0, kW - 1, y1, 3, true);
    Box(img, bx + 3, y0 + 3, kW - 4, y1 - 3, gp.grey.At(0.38));
    // The recess of the screen, one pixel round the drawn interior.
    Bevel(img, bx + 5, y0 + 3, bx + 156, y0 + 115, 2, false);
    Box(img, bx + 7, y0 + 5, bx + 154, y0 + 113, 0);
    // Rivets in the corners of the frame.
    for (int rx : {bx + 2, bx + 157})
      for (int ry : {y0 + 2, y1 - 3}) {
        img.at(rx, ry) = gp.grey.At(0.9);
        img.at(rx + 1, ry + 1) = gp.grey.At(0.15);
      }
  }
  // A dark seam between the field and the bar.
  for (int y = 0; y < kH; ++y) img.at(bx, y) = gp.grey.At(0.12);
  return img;
}

Image8 MainMenu(const StrokeFont& bold, const StrokeFont& plain) {
  const GamePalette& gp = GetGamePalette();
  Image8 img(kW, kH, 0);
  // Faint nebula behind the stars.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      double n = 0.5 + 0.25 * std::sin(x * 0.013 + 2 * std::sin(y * 0.011)) + 0.25 * std::sin(y * 0.02 + x * 0.004);
      double v = n * n * 0.22 * (1.0 - double(y) / kH * 0.4);
      if (v > 0.06) img.at(x, y) = gp.blue.At(v);
    }
  Stars(img, 2002, 500);
  Coverage c(kW, kH);
  Centered(c, bold, "GRAXOR", kW / 2.0, 118, 70, 9);
  Ink(img, c, gp.gold, 46, 120, 0.45, 1.0);
  // The four menu bands; the game frames each band in black, or in yellow
  // when it is highlighted.
  struct Band {
    const char* word;
    int y0, y1;
  };
  const Band bands[4] = {{"GAME", 170, 208}, {"NETWORK", 220, 260}, {"CONFIGURATION", 270, 310}, {"QUIT", 325, 360}};
  for (const Band& b : bands) {
    for (int y = b.y0 + 2; y <= b.y1 - 2; ++y) {
      double t = double(y - b.y0) / (b.y1 - b.y0);
      std::uint8_t col = gp.grey.At(0.28 - 0.14 * t);
      for (int x = 60; x < kW - 60; ++x) img.at(x, y) = col;
    }
    Bevel(img, 60, b.y0 + 2, kW - 61, b.y1 - 2, 1, true);
    Coverage w(kW, kH);
    const double height = (b.y1 - b.y0) * 0.55;
    const double baseline = (b.y0 + b.y1) / 2.0 + height / 2;
    Centered(w, plain, b.word, kW / 2.0, baseline, height, 3.2);
    Ink(img, w, gp.gold, int(baseline - height), int(baseline), 0.6, 1.0);
  }
  return img;
}

}  // namespace

bool WritePictures(const Options& opt, std::string& err) {
  StrokeFont bold, plain;
  if (!LoadFont(bold, "futuram.jhf", err) || !LoadFont(plain, "futural.jhf", err)) return false;
  const Palette& pal = GetGamePalette().pal;
  struct Pic {
    const char* file;
    Image8 img;
  };
  Pic pics[3] = {{"GXTITLE.PCX", Title(bold, plain)}, {"GXPLAY.PCX", BattleScreen()}, {"MAINMENU.PCX", MainMenu(bold, plain)}};
  for (const Pic& p : pics) {
    if (!WriteFile(opt.outDir + "/" + p.file, EncodePcx(p.img, pal), err)) return false;
    if (!opt.contactDir.empty()) {
      std::vector<std::uint8_t> rgb(size_t(p.img.w) * p.img.h * 3);
      for (size_t i = 0; i < p.img.px.size(); ++i)
        for (int k = 0; k < 3; ++k) rgb[i * 3 + size_t(k)] = pal[size_t(p.img.px[i]) * 3 + size_t(k)];
      if (!WritePng(opt.contactDir + "/" + p.file + ".png", p.img.w, p.img.h, rgb, err)) return false;
    }
  }
  return true;
}

}  // namespace datagen
