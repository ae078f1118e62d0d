// The picture unit showing pictures: the lines as written (by the data-set
// generator's writer and by hand), runs across line ends, names, pictures
// larger than the screen, the palette of each kind of picture, and every
// bad picture ending with its text.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datagen/codec.h"
#include "game/GXdraw.h"
#include "game/GXvar.h"
#include "game/PCX.h"
#include "platform/graph.h"
#include "platform/video.h"
#include "tests/unit/graphics_fixture.h"

namespace {

using namespace gx;
namespace bgi = platform::bgi;

std::string Str(const datagen::Bytes& b) { return std::string(b.begin(), b.end()); }

// A header of a picture of w x h pixels at (0, ymin); the rest zero.
std::string Header(int w, int h, int bits = 8, int planes = 1, int version = 5, int bytesPerLine = -1,
                   int ymin = 0) {
  std::string s(128, '\0');
  auto put16 = [&](int at, int v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  };
  s[0] = 10;
  s[1] = static_cast<char>(version);
  s[2] = 1;
  s[3] = static_cast<char>(bits);
  put16(8, w - 1);
  put16(6, ymin);
  put16(10, ymin + h - 1);
  s[65] = static_cast<char>(planes);
  put16(66, bytesPerLine < 0 ? w : bytesPerLine);
  return s;
}

datagen::Palette TestPalette() {
  datagen::Palette p{};
  for (int i = 0; i < 768; ++i) p[size_t(i)] = std::uint8_t(i * 7);
  return p;
}

class Pictures : public gxtest::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    StartGraph(2);
    // A background the pictures draw over, so that what they leave alone
    // shows.
    bgi::SetFillStyle(bgi::SolidFill, 7);
    bgi::Bar(0, 0, 639, 479);
  }
  static std::uint8_t At(int x, int y) { return platform::VideoPixels()[y * 640 + x]; }
};

TEST_F(Pictures, AreShownAsWrittenWithTheirPalette) {
  struct Case {
    int w, h;
    std::uint8_t fill;
  };
  // Odd width (a padded line), runs longer than 63, bytes that need a run
  // code even alone (C0h and above), a whole screen line.
  for (Case c : {Case{1, 1, 0}, Case{7, 3, 0xC5}, Case{640, 4, 0}, Case{130, 9, 0xFF}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    datagen::Image8 img(c.w, c.h, c.fill);
    for (int x = 0; x < c.w; x += 3) img.at(x, c.h - 1) = std::uint8_t(0xC0 + x % 64);
    dir_.Write("PIC.PCX", Str(datagen::EncodePcx(img, TestPalette())));
    std::array<std::uint8_t, 3> marker = {1, 2, 3};
    platform::DacWrite(255, 1, marker.data());
    bgi::Bar(0, 0, 639, 479);
    BGI_ShowPCX("PIC.PCX");
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 640; ++x) ASSERT_EQ(At(x, y), x < c.w && y < c.h ? img.at(x, y) : 7) << x << "," << y;
    const auto dac = gxtest::Dac();
    for (int i = 0; i < 765; ++i) ASSERT_EQ(dac[i], TestPalette()[i] >> 2) << i;
    EXPECT_EQ(dac[765], 1);  // register 255 keeps its value
  }
}

TEST_F(Pictures, ARunGoesOnPastTheLineEndIntoTheNextLines) {
  // Lines of four: six 9s and two 3s; lines of two: a run of five 4s over
  // three lines, then a 6.
  dir_.Write("FOUR.PCX", Header(4, 2, 8, 1, 0) + "\xC6\x09\x03\x03");
  dir_.Write("TWO.PCX", Header(2, 3, 8, 1, 0) + "\xC5\x04\x06");
  BGI_ShowPCX("FOUR.PCX");
  const std::uint8_t four[2][4] = {{9, 9, 9, 9}, {9, 9, 3, 3}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At(x, y), four[y][x]) << x << "," << y;
  BGI_ShowPCX("TWO.PCX");
  const std::uint8_t two[3][2] = {{4, 4}, {4, 4}, {4, 6}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(At(x, y), two[y][x]) << x << "," << y;
}

TEST_F(Pictures, ANameWithoutADotGetsPcx) {
  const std::string pic = Header(1, 1, 8, 1, 0) + "\x05";
  dir_.Write("TITLE.PCX", pic);
  dir_.Write("PICTURE.", pic);
  for (const char* name : {"TITLE", "title", "TITLE.PCX", "PICTURE."}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(gxtest::HaltCode([&] { BGI_ShowPCX(name); }), -1);
  }
  // "TITLE." keeps its name, which names no file.
  EXPECT_EQ(gxtest::HaltCode([] { BGI_ShowPCX("TITLE."); }), ErrPicture);
  EXPECT_EQ(ErrText.str(), "Can't open file - TITLE.");
}

TEST_F(Pictures, ATallOrWidePictureIsCutAtTheScreen) {
  // 700 x 500: column x and line y of the picture hold (x + 3 y) & 0x7F.
  datagen::Image8 img(700, 500);
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 700; ++x) img.at(x, y) = std::uint8_t((x + 3 * y) & 0x7F);
  std::string file = Str(datagen::EncodePcx(img, TestPalette()));
  dir_.Write("BIG.PCX", file);
  BGI_ShowPCX("BIG.PCX");
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(At(x, y), img.at(x, y)) << x << "," << y;
  // From line 10 on: its first line at line 10, the lines that run past
  // the screen's bottom not shown.
  file[6] = 10;
  file[10] = static_cast<char>((10 + 499) & 0xFF);
  file[11] = static_cast<char>((10 + 499) >> 8);
  dir_.Write("LOW.PCX", file);
  bgi::Bar(0, 0, 639, 479);
  BGI_ShowPCX("LOW.PCX");
  for (int x = 0; x < 640; ++x) {
    ASSERT_EQ(At(x, 9), 7) << x;
    ASSERT_EQ(At(x, 10), img.at(x, 0)) << x;
    ASSERT_EQ(At(x, 479), img.at(x, 469)) << x;
  }
}

TEST_F(Pictures, EachKindOfPictureSetsItsPalette) {
  // A header colour map with colour 1 bright red and colour 2 dim green.
  auto withMap = [](std::string h) {
    h[16 + 3] = static_cast<char>(0xFC);
    h[16 + 7] = static_cast<char>(0x50);
    return h;
  };
  struct Case {
    const char* what;
    std::string file;
    std::uint8_t ega1, ega2;  // attribute registers 1 and 2 afterwards
    bool dacFromMap;          // DAC colours 0..15 from the colour map
  } cases[] = {
      // 16 colours in 480 lines: registers straight through, the map in the DAC.
      {"EGA 480 lines", withMap(Header(8, 400, 1, 4, 5, 1)) + std::string(400 * 4, '\0'), 1, 2, true},
      // 350 lines and the one-plane kinds: the map in the registers (rgbRGB).
      {"EGA 350 lines", withMap(Header(8, 350, 1, 4, 5, 1)) + std::string(350 * 4, '\0'), 0x30, 0x04, false},
      {"CGA 2 colours", withMap(Header(8, 2, 1, 1, 5, 1)) + std::string(2, '\0'), 0x30, 0x04, false},
      {"CGA 4 colours", withMap(Header(8, 2, 2, 1, 5, 2)) + std::string(4, '\0'), 0x30, 0x04, false},
      // Version 3 carries no palette to set.
      {"VGA version 3", withMap(Header(8, 2, 8, 1, 3)) + std::string(16, '\0'), 1, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartGraph(-1);
    StartGraph(2);  // default attribute registers and DAC
    const auto before = gxtest::Dac();
    dir_.Write("KIND.PCX", c.file);
    BGI_ShowPCX("KIND.PCX");
    std::array<std::uint8_t, 17> ega{};
    platform::EgaGetPalette(ega.data());
    EXPECT_EQ(ega[1], c.ega1);
    EXPECT_EQ(ega[2], c.ega2);
    EXPECT_EQ(ega[16], 0);
    const auto dac = gxtest::Dac();
    if (c.dacFromMap) {
      EXPECT_EQ(dac[3], 0xFC >> 2);
      EXPECT_EQ(dac[7], 0x50 >> 2);
    } else {
      EXPECT_EQ(dac, before);
    }
  }
}

TEST_F(Pictures, BadPicturesEndTheProgramWithTheirTexts) {
  const std::string wrong = "PCX file is in wrong format - It must be a CGA, EGA, VGA, or MCGA image";
  const std::string good = Str(datagen::EncodePcx(datagen::Image8(64, 64, 3), TestPalette()));
  std::string manufacturer = good, encoding = good;
  manufacturer[0] = 11;
  encoding[2] = 0;
  // A line of 4000 bytes, 3990 of them single, then a run of 63 that would
  // end past the line buffer.
  const std::string overshoot = Header(4000, 1, 8, 1, 0) + std::string(3990, '\x01') + "\xFF\x05";
  struct Case {
    const char* what;
    std::string file;  // empty: no file
    std::string error;
    int bits, planes;  // as the report prints them
  } cases[] = {
      {"missing", "", "Can't open file - BAD.pcx", 0, 0},
      {"short header", std::string(100, '\x0A'), "Error reading file - BAD.pcx", 0, 0},
      {"manufacturer", manufacturer, "This is not a valid PCX image file.", 8, 1},
      {"encoding", encoding, "This is not a valid PCX image file.", 8, 1},
      {"three planes", Header(8, 8, 8, 3), wrong, 8, 3},
      {"four bits", Header(8, 8, 4, 1), wrong, 4, 1},
      {"line past the buffer", Header(8, 8, 8, 1, 5, 4002), wrong, 8, 1},
      {"planes past the buffer", Header(8, 8, 1, 4, 5, 1001), wrong, 1, 4},
      {"run past the buffer", overshoot, wrong, 8, 1},
      {"data cut short", good.substr(0, 128 + 40), "Error reading file - BAD.pcx", 8, 1},
      {"no data", Header(8, 8), "Error reading file - BAD.pcx", 8, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ::unlink("BAD.PCX");
    if (!c.file.empty()) dir_.Write("BAD.PCX", c.file);
    StartGraph(-1);  // the last report left the text screen
    StartGraph(2);
    testing::internal::CaptureStdout();
    EXPECT_EQ(gxtest::HaltCode([] { BGI_ShowPCX("BAD"); }), ErrPicture);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(ErrText.str(), c.error);
    // The bits and planes of the picture read last: none read yet for the
    // first two.
    if (c.bits) {
      EXPECT_EQ(out, "ERROR\n" + c.error + "\nBits per pixel = " + std::to_string(c.bits) +
                         "\nN Planes = " + std::to_string(c.planes) + "\n");
    } else {
      EXPECT_EQ(out.substr(0, 7 + c.error.size()), "ERROR\n" + c.error + "\n");
    }
    EXPECT_FALSE(platform::VideoInGraphics());  // the report is on the text screen
  }
}

TEST_F(Pictures, ThePlayScreenAsTheGameShowsIt) {
  dir_.CopyFromRun({"GXPLAY.PCX"});
  bgi::ClearDevice();
  BGI_ShowPCX("GXPLAY.PCX");
  gxtest::SavePicture("play-screen");
  EXPECT_EQ(gxtest::Fnv(gxtest::Screen()), 0xeae04e2b7b0dec1bull);
  EXPECT_EQ(gxtest::Fnv(gxtest::Dac()), 0xaecc9a17de4a7273ull);  // the game palette, as the title's
}

}  // namespace
