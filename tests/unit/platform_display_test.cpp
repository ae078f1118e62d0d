// The display layer and the text console: DAC, blanking, display start,
// attribute palette, the presented picture, PNG output, and the 80 x 25
// console with its window, cursor, clearing and scrolling.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/exitchain.h"
#include "platform/graph.h"
#include "platform/video.h"
#include "tests/support/tempdir.h"

namespace {

class Display : public ::testing::Test {
 protected:
  void SetUp() override { setenv("GX_HEADLESS", "1", 1); }
  static std::vector<std::uint8_t> Composed() {
    int w, h;
    platform::VideoComposeSize(w, h);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    platform::VideoCompose(rgb.data(), w, h);
    return rgb;
  }
};

TEST_F(Display, PictureGoesThroughTheDacWithSixBitExpansion) {
  ASSERT_TRUE(platform::VideoSetMode(320, 200));
  const std::uint8_t colours[] = {0, 1, 31, 32, 62, 63};
  std::uint8_t entry[3] = {63, 32, 1};
  platform::DacWrite(7, 1, entry);
  platform::VideoPixels()[0] = 7;
  auto rgb = Composed();
  EXPECT_EQ(rgb[0], 255);
  EXPECT_EQ(rgb[1], (32 << 2) | (32 >> 4));
  EXPECT_EQ(rgb[2], 4);
  for (std::uint8_t v : colours) {
    std::uint8_t e[3] = {v, v, v};
    platform::DacWrite(7, 1, e);
    EXPECT_EQ(Composed()[0], static_cast<std::uint8_t>((v << 2) | (v >> 4))) << int(v);
  }
  // Reads give back 6-bit values; blocks past register 255 are cut.
  std::uint8_t big[9] = {255, 64, 65, 1, 2, 3, 4, 5, 6};
  platform::DacWrite(254, 3, big);
  std::uint8_t back[6];
  platform::DacRead(254, 2, back);
  EXPECT_EQ(back[0], 63);
  EXPECT_EQ(back[1], 0);
  EXPECT_EQ(back[5], 3);
  platform::DacWrite(-1, 1, big);
  platform::DacWrite(300, 1, big);
}

TEST_F(Display, BlankingDisplayStartAndAttributePalette) {
  ASSERT_TRUE(platform::VideoSetMode(640, 480));
  std::uint8_t white[3] = {63, 63, 63};
  platform::DacWrite(5, 1, white);
  platform::VideoPixels()[10 * 640] = 5;
  platform::VideoBlank(true);
  EXPECT_TRUE(platform::VideoBlanked());
  for (std::uint8_t v : Composed()) ASSERT_EQ(v, 0);
  platform::VideoBlank(false);
  // Display start line 10: line 10 shows at the top; lines past the end of
  // the frame buffer are black.
  platform::VideoSetDisplayStart(0, 10);
  auto rgb = Composed();
  EXPECT_EQ(rgb[0], 255);
  platform::VideoSetDisplayStart(0, 475);
  rgb = Composed();
  EXPECT_EQ(rgb[(10 * 640) * 3], 0);
  platform::VideoSetDisplayStart(0, 0);
  // The attribute palette maps a pixel's low four bits.
  std::uint8_t regs[17];
  platform::EgaGetPalette(regs);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(regs[i], i);
  regs[5] = 6;
  platform::EgaSetPalette(regs);
  std::uint8_t red[3] = {63, 0, 0};
  platform::DacWrite(6, 1, red);
  rgb = Composed();
  EXPECT_EQ(rgb[(10 * 640) * 3 + 1], 0);
  // A mode set puts the attribute palette and the screen back.
  platform::VideoBlank(true);
  ASSERT_TRUE(platform::VideoSetMode(640, 480));
  EXPECT_FALSE(platform::VideoBlanked());
  platform::EgaGetPalette(regs);
  EXPECT_EQ(regs[5], 5);
  EXPECT_FALSE(platform::VideoSetMode(0, 480));
}

TEST_F(Display, RetraceWaitPresentsAndPaletteWriteFollowsIt) {
  ASSERT_TRUE(platform::VideoSetMode(640, 480));
  long before = platform::VideoPresentCount();
  std::uint8_t pal[768];
  for (int i = 0; i < 768; ++i) pal[i] = static_cast<std::uint8_t>(i % 64);
  platform::DacWriteAfterRetrace(pal);
  EXPECT_EQ(platform::VideoPresentCount(), before + 1);
  std::uint8_t back[768];
  platform::DacRead(0, 256, back);
  EXPECT_EQ(std::vector<std::uint8_t>(back, back + 768), std::vector<std::uint8_t>(pal, pal + 768));
}

TEST_F(Display, SavesThePictureAsPng) {
  gxtest::TempDir dir;
  namespace bgi = platform::bgi;
  bgi::InitGraph(bgi::kMode640x480);
  bgi::SetColor(40);
  bgi::Circle(320, 240, 100);
  ASSERT_TRUE(platform::VideoSavePng(dir.File("screen.png")));
  std::string png = dir.Read("screen.png");
  ASSERT_GT(png.size(), 100u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_FALSE(platform::VideoSavePng(dir.File("no/such/folder/x.png")));
}

TEST_F(Display, ConsoleWindowCursorClearAndScroll) {
  platform::VideoSetTextMode();
  platform::ConsoleWriteLn("Graxor start-up");
  EXPECT_EQ(platform::ConsoleRowText(0), "Graxor start-up");
  EXPECT_EQ(platform::ConsoleWhereY(), 2);
  // Colours go into the cells.
  platform::ConsoleTextColor(14);
  platform::ConsoleTextBackground(1);
  platform::ConsoleWrite("Y");
  EXPECT_EQ(platform::ConsoleCell(0, 1).attr, 0x1E);
  // A window: positions relative to it, lines wrap and scroll inside it.
  platform::ConsoleWindow(11, 5, 20, 7);
  platform::ConsoleClrScr();
  EXPECT_EQ(platform::ConsoleCell(10, 4).attr, 0x1E);
  EXPECT_EQ(platform::ConsoleCell(9, 4).ch, ' ');
  platform::ConsoleWrite("0123456789abc");  // wraps after 10 columns
  EXPECT_EQ(platform::ConsoleRowText(4).substr(10), "0123456789");
  EXPECT_EQ(platform::ConsoleRowText(5).substr(10), "abc");
  platform::ConsoleWrite("\r\nline3\r\nline4");  // scrolls the window only
  EXPECT_EQ(platform::ConsoleRowText(4).substr(10), "abc");
  EXPECT_EQ(platform::ConsoleRowText(6).substr(10), "line4");
  EXPECT_EQ(platform::ConsoleRowText(0), "Graxor start-up");
  platform::ConsoleGotoXY(3, 2);
  platform::ConsoleClrEol();
  EXPECT_EQ(platform::ConsoleRowText(5).substr(10), "li");
  platform::ConsoleGotoXY(11, 1);  // outside the window: ignored
  EXPECT_EQ(platform::ConsoleWhereX(), 3);
  platform::ConsoleWindow(0, 0, 90, 30);  // invalid: ignored
  int x1, y1, x2, y2;
  platform::ConsoleGetWindow(x1, y1, x2, y2);
  EXPECT_EQ(x1, 11);
  EXPECT_EQ(y2, 7);
  // Inserting and deleting rows moves only the window's rows below the cursor.
  platform::ConsoleGotoXY(1, 2);
  platform::ConsoleInsLine();
  EXPECT_LE(platform::ConsoleRowText(5).size(), 10u);
  EXPECT_EQ(platform::ConsoleRowText(6).substr(10), "li");
  platform::ConsoleDelLine();
  EXPECT_EQ(platform::ConsoleRowText(5).substr(10), "li");
  EXPECT_LE(platform::ConsoleRowText(6).size(), 10u);
  if (const char* d = std::getenv("GX_PICTURES")) platform::VideoSavePng(std::string(d) + "/console_window.png");
  platform::ConsoleGotoXY(3, 2);
  // Backspace steps left; the text mode set clears everything.
  platform::ConsoleWrite("\b\b\b");
  EXPECT_EQ(platform::ConsoleWhereX(), 1);
  platform::ConsoleWrite("\b");
  EXPECT_EQ(platform::ConsoleWhereX(), 1);
  platform::VideoSetTextMode();
  EXPECT_EQ(platform::ConsoleRowText(0), "");
}

TEST_F(Display, ConsoleEchoesToStandardOutputAndShowsInTheWindow) {
  platform::VideoSetTextMode();
  testing::internal::CaptureStdout();
  platform::ConsoleWrite("Initializing network subsystem...");
  platform::ConsoleWriteLn("Done");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "Initializing network subsystem...Done\n");
  // Drawn with the bitmap font: the text row has lit pixels, the row below
  // the cursor none.
  int w, h;
  platform::VideoComposeSize(w, h);
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 400);
  auto rgb = Composed();
  int lit = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 640; ++x) lit += rgb[(y * 640 + x) * 3] != 0;
  EXPECT_GT(lit, 100);
  for (int y = 32; y < 400; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(rgb[(y * 640 + x) * 3], 0);
  gxtest::TempDir dir;
  ASSERT_TRUE(platform::VideoSavePng(dir.File("console.png")));
  if (const char* d = std::getenv("GX_PICTURES")) platform::VideoSavePng(std::string(d) + "/console.png");
}

TEST(DisplayWithoutHeadless, NoDisplayEndsWithAClearMessage) {
  unsetenv("GX_HEADLESS");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  // A driver that does not exist, and no window system at all (where SDL
  // would fall back to a driver that shows nothing).
  for (const char* driver : {"no-such-driver", ""}) {
    SCOPED_TRACE(driver);
    if (*driver) setenv("SDL_VIDEODRIVER", driver, 1);
    else unsetenv("SDL_VIDEODRIVER");
    platform::ResetExitChain();
    testing::internal::CaptureStderr();
    int code = platform::RunProgram([] { platform::VideoSetMode(640, 480); });
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("No display available"), std::string::npos) << err;
    EXPECT_NE(err.find("GX_HEADLESS=1"), std::string::npos) << err;
  }
}

}  // namespace
