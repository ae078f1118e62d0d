// The graphics kernel: exact, repeatable rasterising at the edges of the
// screen and of viewports, erasing by redrawing, XOR, images and text.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "platform/video.h"

namespace {

using namespace platform::bgi;

// Starts each test in 640 x 480 with a fixed palette. The helpers read the frame buffer itself, so
// a viewport set by a test neither shifts nor limits what they see.
class Graph : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("GX_HEADLESS", "1", 1);
    InitGraph(kMode640x480);
    ASSERT_EQ(GraphResult(), grOk);
    // A grey ramp, so that saved pictures show every colour index used.
    std::uint8_t pal[768];
    for (int i = 0; i < 256; ++i) {
      // DAC components have six bits, hence the mask: index 10 gives 6, 30, 2. Red repeats after
      // 64 indexes and blue rises by one every 4, so together they give each index its own colour.
      pal[i * 3] = static_cast<std::uint8_t>((i * 7) & 63);
      pal[i * 3 + 1] = static_cast<std::uint8_t>((i * 3) & 63);
      pal[i * 3 + 2] = static_cast<std::uint8_t>(i >> 2);
    }
    pal[0] = pal[1] = pal[2] = 0;
    platform::DacWrite(0, 256, pal);
  }
  static std::vector<std::uint8_t> Screen() {
    const std::uint8_t* p = platform::VideoPixels();
    return std::vector<std::uint8_t>(p, p + platform::VideoWidth() * platform::VideoHeight());
  }
  static bool AllZero() {
    for (std::uint8_t v : Screen())
      if (v) return false;
    return true;
  }
  // FNV-1a of the frame buffer: the golden value of a picture.
  static std::uint64_t Hash() {
    std::uint64_t h = 1469598103934665603ull;
    // Each pixel is xored in before a multiplication that wraps modulo 2^64, so the result depends
    // on where a colour stands and not just on how often it occurs.
    for (std::uint8_t v : Screen()) h = (h ^ v) * 1099511628211ull;
    return h;
  }
  // With GX_PICTURES=<dir> the pictures are written there to be looked at.
  static void Save(const std::string& name) {
    const char* dir = std::getenv("GX_PICTURES");
    if (dir) platform::VideoSavePng(std::string(dir) + "/" + name + ".png");
  }
  // Saves a 160 x 120 part of the screen four times enlarged (the screen
  // is overwritten).
  static void SaveZoom(const std::string& name, int x0, int y0) {
    if (!std::getenv("GX_PICTURES")) return;
    // The copy is needed because the enlargement is written over the buffer it comes from. With x0
    // = 240, columns 0 to 3 all take source column 240.
    auto s = Screen();
    std::uint8_t* p = platform::VideoPixels();
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        int sx = x0 + x / 4, sy = y0 + y / 4;
        p[y * 640 + x] = (sx < 640 && sy < 480) ? s[sy * 640 + sx] : 0;
      }
    Save(name);
  }
  static int Count(int color) {
    int n = 0;
    for (std::uint8_t v : Screen()) n += v == color;
    return n;
  }
};

// Shapes that reach past every edge of the screen, drawn with colour c.
void EdgeScene(int c, int thickness) {
  SetColor(c);
  SetLineStyle(SolidLn, 0, thickness);
  SetFillStyle(SolidFill, c);
  Line(-100, -50, 700, 530);
  Line(639, 0, 0, 479);
  // This line and the next change their minor coordinate just once, halfway at coordinate 0, while
  // their ends lie far off the screen. Clipping has to keep the position of that step instead of
  // starting the line afresh at the screen edge.
  Line(-30000, 240, 30000, 241);
  Line(320, -32000, 321, 32000);
  Line(600, 470, 700, 475);
  Line(5, -3, -7, 600);
  Line(0, 0, 0, 0);
  Rectangle(-10, -10, 650, 490);
  Rectangle(630, 470, 700, 520);
  Circle(2, 2, 40);
  Circle(637, 477, 25);
  PointType tri[] = {{600, 400}, {800, 700}, {500, 900}};
  FillPoly(3, tri);
  PointType star[] = {{100, -40}, {130, 60}, {20, 0}, {180, 0}, {70, 60}};
  FillPoly(5, star);
  // The last point differs from the first, so the outline stays open; DrawPoly gets a closed shape
  // when the first point is repeated.
  PointType open[] = {{-20, 300}, {40, 250}, {40, 350}, {-20, 420}};
  DrawPoly(4, open);
}

TEST_F(Graph, DrawingAgainInColourZeroErasesEveryShape) {
  struct Case {
    const char* name;
    std::function<void(int)> draw;
  };
  const Case cases[] = {
      {"thin edge scene", [](int c) { EdgeScene(c, NormWidth); }},
      {"thick edge scene", [](int c) { EdgeScene(c, ThickWidth); }},
      {"bar with pattern",
       [](int c) {
         SetFillStyle(HatchFill, c);
         Bar(-5, 470, 700, 500);
         Bar(630, -10, 600, 20);
       }},
      {"text of every font at the edges",
       [](int c) {
         SetColor(c);
         for (int font = 0; font <= 2; ++font) {
           SetTextStyle(font, HorizDir, font == 0 ? 2 : 4);
           OutTextXY(-7, 470, "Edge text gjpqy");
           OutTextXY(600, -5, "Corner");
         }
       }},
      {"lines in a clipped viewport",
       [](int c) {
         SetViewPort(480, 0, 639, 119, true);
         SetColor(c);
         SetLineStyle(SolidLn, 0, ThickWidth);
         Line(-50, 60, 300, 10);
         Rectangle(7, 6, 154, 113);
         SetViewPort(0, 0, 639, 479, true);
       }},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ClearDevice();
    t.draw(200);
    // Without this check a shape that drew nothing at all would pass the erasing test below.
    EXPECT_FALSE(AllZero());
    t.draw(0);
    EXPECT_TRUE(AllZero());
  }
}

TEST_F(Graph, XorDrawingTwiceRestoresTheScreen) {
  // A busy background: the cursor cross and the rubber band of the editor
  // are drawn over pictures.
  std::uint8_t* p = platform::VideoPixels();
  // The product wraps in 32 bits and its top byte is kept, giving 0, 158, 60 for the first three
  // pixels. Neighbours differ strongly, so a misplaced pixel is easily noticed.
  for (int i = 0; i < 640 * 480; ++i) p[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 24);
  auto before = Screen();
  SetWriteMode(XorPut);
  // The second pass undoes the first because v ^ 15 ^ 15 is v, provided both passes touch each
  // pixel equally often.
  for (int pass = 0; pass < 2; ++pass) {
    SetColor(15);
    SetLineStyle(SolidLn, 0, NormWidth);
    Line(315, 240, 325, 240);
    Line(320, 235, 320, 245);
    PointType band[] = {{100, 100}, {300, 100}, {300, 200}, {100, 200}, {100, 100}};
    DrawPoly(5, band);
    Rectangle(-5, 470, 50, 500);
    SetLineStyle(SolidLn, 0, ThickWidth);
    Line(600, 10, 700, 300);
    Line(10, 10, 11, 400);
    if (pass == 0) {
      Save("xor_once");
      EXPECT_NE(Screen(), before);
    }
  }
  EXPECT_EQ(Screen(), before);
  SetWriteMode(CopyPut);
}

TEST_F(Graph, XorOutlinesShowEveryCorner) {
  // Shared corners are drawn once, so an XOR rectangle or closed polygon is
  // a complete outline.
  SetWriteMode(XorPut);
  SetColor(9);
  Rectangle(10, 10, 20, 15);
  // Columns 10 to 20 make 11 pixels in each horizontal side, rows 11 to 14 make 4 in each vertical
  // one, 30 in all. A corner drawn twice would xor back to 0 and be missing from the count.
  EXPECT_EQ(Count(9), 2 * 11 + 2 * 4);
  ClearDevice();
  PointType band[] = {{100, 100}, {110, 100}, {110, 105}, {100, 105}, {100, 100}};
  DrawPoly(5, band);
  EXPECT_EQ(Count(9), 2 * 11 + 2 * 4);
  SetWriteMode(CopyPut);
}

TEST_F(Graph, ClippedLinesAreTheUnclippedLinesCutToTheViewport) {
  struct L {
    int x1, y1, x2, y2, thickness;
  };
  // The third line runs along row 300, the last of the viewport, and leaves it at the step to row
  // 301, about halfway across. The last line lies at column 479, right of the viewport even at
  // width 3, so its expected picture is empty.
  const L lines[] = {{-300, -200, 900, 700, 1}, {620, -40, 10, 479, 3}, {0, 300, 639, 301, 1},
                     {200, 10, 205, 470, 3},   {-5000, 17, 6000, 400, 1}, {479, 0, 479, 479, 3}};
  const int vx1 = 100, vy1 = 80, vx2 = 400, vy2 = 300;
  for (const L& l : lines) {
    SCOPED_TRACE(l.x1);
    ClearDevice();
    SetViewPort(0, 0, 639, 479, true);
    SetColor(7);
    SetLineStyle(SolidLn, 0, l.thickness);
    Line(l.x1, l.y1, l.x2, l.y2);
    auto full = Screen();
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (x < vx1 || x > vx2 || y < vy1 || y > vy2) full[y * 640 + x] = 0;
    ClearDevice();
    SetViewPort(vx1, vy1, vx2, vy2, true);
    // Viewport coordinates count from its top left corner, so subtracting (100, 80) puts the line
    // back on the same screen pixels.
    Line(l.x1 - vx1, l.y1 - vy1, l.x2 - vx1, l.y2 - vy1);
    SetViewPort(0, 0, 639, 479, true);
    EXPECT_EQ(Screen(), full);
  }
}

TEST_F(Graph, ClippingKeepsEveryPixelOutsideTheViewport) {
  std::memset(platform::VideoPixels(), 77, 640 * 480);
  SetViewPort(200, 150, 300, 250, true);
  EdgeScene(5, ThickWidth);
  SetFillStyle(SolidFill, 5);
  // This fills the whole viewport with 5. What follows also draws in 5, so from here on a change
  // of the picture can only be a pixel outside the viewport.
  Bar(-1000, -1000, 1000, 1000);
  SetTextStyle(SmallFont, HorizDir, 4);
  OutTextXY(-20, -3, "Clipped at every side of the viewport");
  // Coordinates at the ends of the int range.
  Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  // Moving to screen coordinates adds the origin (200, 150), and INT_MAX + 200 no longer fits in
  // an int. Nor does the distance between the two ends.
  Line(INT_MAX, -7, INT_MIN + 5, 60);
  Circle(50, 50, INT_MAX);
  PointType huge[] = {{INT_MIN, 0}, {INT_MAX, 50}, {0, INT_MAX}};
  FillPoly(3, huge);
  auto s = Screen();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      bool inside = x >= 200 && x <= 300 && y >= 150 && y <= 250;
      // ASSERT stops at the first wrong pixel; EXPECT could report up to 307200 of them.
      ASSERT_EQ(s[y * 640 + x], inside ? 5 : 77) << x << "," << y;
    }
}

TEST_F(Graph, LinePixelsAreExact) {
  SetColor(1);
  Line(0, 0, 4, 2);
  // The slope is 1/2, so y is 0.5 at x = 1 and 1.5 at x = 3: exact halves go up, to rows 1 and 2.
  const int want[][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}};
  EXPECT_EQ(Count(1), 5);
  for (auto& w : want) EXPECT_EQ(GetPixel(w[0], w[1]), 1) << w[0] << "," << w[1];
  ClearDevice();
  // A thick line is three lines, one pixel apart across its major axis.
  SetLineStyle(SolidLn, 0, ThickWidth);
  Line(10, 10, 20, 10);
  EXPECT_EQ(Count(1), 33);
  EXPECT_EQ(GetPixel(10, 9), 1);
  EXPECT_EQ(GetPixel(20, 11), 1);
}

TEST_F(Graph, GoldenPictures) {
  // Clipped lines and polygons.
  SetViewPort(40, 40, 599, 439, true);
  SetColor(200);
  EdgeScene(180, NormWidth);
  SetViewPort(0, 0, 639, 479, true);
  SetColor(100);
  Rectangle(39, 39, 600, 440);
  Save("clipped");
  // Each hash has to be taken before ClearDevice makes room for the next picture.
  const std::uint64_t clipped = Hash();

  // Width-3 lines at all angles.
  ClearDevice();
  SetLineStyle(SolidLn, 0, ThickWidth);
  for (int a = 0; a < 16; ++a) {
    SetColor(16 + a * 12);
    // Sixteen directions, 22.5 degrees apart, at radius 200: 200 * cos 22.5 rounds to 185 and 200
    // * sin 22.5 to 77.
    static const int dx[16] = {200, 185, 141, 77, 0, -77, -141, -185, -200, -185, -141, -77, 0, 77, 141, 185};
    static const int dy[16] = {0, 77, 141, 185, 200, 185, 141, 77, 0, -77, -141, -185, -200, -185, -141, -77};
    Line(320, 240, 320 + dx[a], 240 + dy[a]);
  }
  Save("thick");
  const std::uint64_t thick = Hash();

  // Text at every justification, around marked points.
  ClearDevice();
  const int font[3] = {DefaultFont, TriplexFont, SmallFont};
  const int size[3] = {1, 2, 4};
  for (int f = 0; f < 3; ++f)
    for (int h = 0; h < 3; ++h)
      for (int v = 0; v < 3; ++v) {
        // Horizontal justification picks the column, 110, 320 or 530. Font and vertical
        // justification pick one of nine rows from 30 to 430, three rows for each font.
        int x = 110 + h * 210, y = 30 + (f * 3 + v) * 50;
        PutPixel(x, y, 250);
        SetColor(40 + f * 60 + v * 10);
        SetTextStyle(font[f], HorizDir, size[f]);
        SetTextJustify(h, v);
        OutTextXY(x, y, "Graxor 42!");
      }
  Save("text");
  // Taken before SaveZoom, which can overwrite the screen.
  const std::uint64_t text = Hash();
  SaveZoom("text_zoom", 240, 320);
  ClearDevice();
  SetColor(15);
  // The loops above end with both justifications at 2, which would shift the text that follows.
  SetTextJustify(LeftText, TopText);
  SetTextStyle(SmallFont, HorizDir, 4);
  OutTextXY(0, 0, "Play Game  Back to Main Menu");
  OutTextXY(0, 12, "Difficulty: Terror! [UP] 0123456789");
  SetTextStyle(TriplexFont, HorizDir, 4);
  OutTextXY(0, 30, "Graxor Setup");
  SetTextStyle(DefaultFont, HorizDir, 1);
  OutTextXY(0, 70, "Bitmap: The quick brown fox");
  SaveZoom("fonts_zoom", 0, 0);

  // On a mismatch the message gives the new hash in hexadecimal, while the constants here are
  // decimal.
  EXPECT_EQ(clipped, 12650951919647415259ull) << std::hex << clipped;
  EXPECT_EQ(thick, 3059665285182101579ull) << std::hex << thick;
  EXPECT_EQ(text, 15760939741813998243ull) << std::hex << text;
}

TEST_F(Graph, ImagesRoundTripAndStayOnTheScreen) {
  SetFillStyle(SolidFill, 3);
  Bar(10, 10, 19, 14);
  PutPixel(12, 12, 9);
  std::size_t n = ImageSize(10, 10, 19, 14);
  EXPECT_EQ(n, 4u + 10 * 5);
  std::vector<std::uint8_t> img(n);
  GetImage(10, 10, 19, 14, img.data());
  // The four bytes before the pixels hold the size less one: 9 for 10 columns at offset 0, 4 for 5
  // rows at offset 2.
  EXPECT_EQ(img[0], 9);
  EXPECT_EQ(img[2], 4);
  PutImage(100, 100, img.data(), CopyPut);
  EXPECT_EQ(GetPixel(102, 102), 9);
  EXPECT_EQ(GetPixel(109, 104), 3);
  EXPECT_EQ(GetPixel(110, 104), 0);
  PutImage(100, 100, img.data(), XorPut);
  // Image and screen hold the same 9 here, and 9 ^ 9 is 0.
  EXPECT_EQ(GetPixel(102, 102), 0);
  // Put past the bottom right corner, read past the top left: only the
  // screen's pixels are touched, outside pixels read as 0.
  PutImage(635, 477, img.data(), CopyPut);
  // The image would reach to (644, 481). The screen's last pixel is its column 4, row 2, which has
  // the bar's colour 3.
  EXPECT_EQ(GetPixel(639, 479), 3);
  std::vector<std::uint8_t> edge(ImageSize(-3, -3, 2, 2));
  GetImage(-3, -3, 2, 2, edge.data());
  EXPECT_EQ(edge[4], 0);
  std::vector<std::uint8_t> far(ImageSize(INT_MAX - 3, INT_MIN, INT_MAX, INT_MIN + 1));
  ASSERT_EQ(far.size(), 4u + 4 * 2);
  GetImage(INT_MAX - 3, INT_MIN, INT_MAX, INT_MIN + 1, far.data());
  EXPECT_EQ(far[4], 0);
  PutImage(INT_MAX - 3, INT_MIN, far.data(), CopyPut);
  // This width is 2^32 pixels, so neither the width nor the size may be computed in 32 bits.
  EXPECT_EQ(ImageSize(INT_MIN, 0, INT_MAX, 0), 4u + 4294967296ull);
}

TEST_F(Graph, ViewportsShiftCoordinatesAndClearTheirArea) {
  std::memset(platform::VideoPixels(), 1, 640 * 480);
  SetViewPort(100, 50, 199, 149, true);
  ClearViewPort();
  PutPixel(0, 0, 8);
  EXPECT_EQ(platform::VideoPixels()[50 * 640 + 100], 8);
  // Column -1 is screen column 99. Reading there returns the real pixel, although the viewport
  // clips drawing.
  EXPECT_EQ(GetPixel(-1, 0), 1);
  EXPECT_EQ(platform::VideoPixels()[50 * 640 + 99], 1);
  EXPECT_EQ(platform::VideoPixels()[149 * 640 + 199], 0);
  EXPECT_EQ(platform::VideoPixels()[150 * 640 + 199], 1);
  // Without clipping a viewport only moves the origin.
  SetViewPort(100, 50, 199, 149, false);
  PutPixel(200, 0, 8);
  EXPECT_EQ(platform::VideoPixels()[50 * 640 + 300], 8);
  // A viewport off the screen is refused.
  SetViewPort(0, 0, 640, 480, true);
  // The corners are inclusive, so 640 and 480 are one past the last column and row. The former
  // viewport stays in force.
  EXPECT_NE(GraphResult(), grOk);
  ViewPortType vp;
  GetViewSettings(vp);
  EXPECT_EQ(vp.x1, 100);
}

TEST_F(Graph, TextMetrics) {
  SetTextStyle(DefaultFont, HorizDir, 2);
  EXPECT_EQ(TextWidth("abc"), 48);
  EXPECT_EQ(TextHeight("abc"), 16);
  SetTextStyle(SmallFont, HorizDir, 4);
  EXPECT_EQ(TextHeight("Play Game"), 9);
  int w = TextWidth("Play Game");
  EXPECT_GT(w, 40);
  EXPECT_LT(w, 80);
  EXPECT_EQ(TextWidth(""), 0);
  // The drawn text lies inside its measured box.
  SetColor(5);
  OutTextXY(100, 100, "Play Game");
  int minX = 999, maxX = -1, minY = 999;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (GetPixel(x, y) == 5) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
      }
  EXPECT_GE(minX, 100);
  EXPECT_LE(maxX, 100 + w);
  EXPECT_EQ(minY, 100);
  // OutText moves the current position by the width of left-justified text.
  MoveTo(10, 10);
  OutText("Play Game");
  EXPECT_EQ(GetX(), 10 + w);
}

TEST_F(Graph, ModesAndResults) {
  InitGraph(kMode320x200);
  EXPECT_EQ(GetMaxX(), 319);
  EXPECT_EQ(GetMaxY(), 199);
  InitGraph(7);
  EXPECT_EQ(GraphResult(), grInvalidMode);
  EXPECT_EQ(GetMaxX(), 319);
  InitGraph(kMode640x400);
  EXPECT_EQ(GetMaxY(), 399);
  CloseGraph();
  EXPECT_FALSE(platform::VideoInGraphics());
  // Drawing in text mode touches nothing.
  Line(0, 0, 10, 10);
  OutTextXY(0, 0, "x");
  EXPECT_EQ(GetPixel(0, 0), 0);
}

// A detection function returns the mode to use, or a negative number when it finds no hardware.
// InitGraph calls these when the driver passed to it is Detect.
int AnswersMode1() { return kMode640x400; }
int FindsNothing() { return -2; }

TEST_F(Graph, RegisteredDriversAndTheirDetection) {
  // Nothing registered answers: detection finds no driver.
  int driver = Detect, mode = 0;
  const int none = InstallUserDriver("NOTHERE", FindsNothing);
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), grNotDetected);
  EXPECT_EQ(driver, Detect);
  // The first registered driver that answers gives driver and mode.
  const int bgi256 = InstallUserDriver("BGI256", AnswersMode1);
  EXPECT_NE(bgi256, none);
  // NOTHERE is still registered and again answers -2, so detection has to pass over it to reach
  // BGI256.
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), grOk);
  EXPECT_EQ(driver, bgi256);
  EXPECT_EQ(mode, kMode640x400);
  EXPECT_EQ(GetMaxY(), 399);
  // Registered again (any case): the same number; a named driver takes the
  // mode it is given.
  EXPECT_EQ(InstallUserDriver("bgi256", FindsNothing), bgi256);
  driver = bgi256;
  // The mode asked for differs from the one AnswersMode1 reports, so a width of 320 shows that the
  // given mode was used without detection.
  mode = kMode320x200;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), grOk);
  EXPECT_EQ(GetMaxX(), 319);
  // An unknown driver and an unknown mode change nothing.
  driver = 99;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), grInvalidDriver);
  driver = bgi256;
  mode = 7;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), grInvalidMode);
  EXPECT_EQ(GetMaxX(), 319);
}

}  // namespace
