// The sprite unit: every command, the two ways of drawing and the clip
// window's choice between them, silhouettes, blocks that hold anything at
// all, and every sprite of the data set drawn as the generator meant it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "datagen/codec.h"
#include "datagen/datagen.h"
#include "game/GXdraw.h"
#include "game/GXinit.h"
#include "game/GXvar.h"
#include "game/mvsprite.h"
#include "platform/graph.h"
#include "platform/video.h"
#include "tests/unit/graphics_fixture.h"

namespace {

using namespace gx;
namespace bgi = platform::bgi;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kBackground = 200;

// A sprite: the offset of its pixel data, its commands, its pixel data.
Bytes Sprite(const Bytes& commands, const Bytes& pixels) {
  Bytes d;
  datagen::Put32(d, std::uint32_t(4 + commands.size()));
  d.insert(d.end(), commands.begin(), commands.end());
  d.insert(d.end(), pixels.begin(), pixels.end());
  return d;
}

class Sprites : public gxtest::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    StartGraph(2);
    Clear();
  }
  static void Clear() {
    bgi::SetFillStyle(bgi::SolidFill, kBackground);
    bgi::Bar(0, 0, 639, 479);
  }
  static std::uint8_t At(int x, int y) { return platform::VideoPixels()[y * 640 + x]; }
  // The screen from (x, y) as text: '.' the background, '#' colour 8, other
  // colours as digits.
  static std::vector<std::string> Art(int x, int y, int w, int h) {
    std::vector<std::string> rows;
    for (int r = 0; r < h; ++r) {
      std::string row;
      for (int c = 0; c < w; ++c) {
        const std::uint8_t v = At(x + c, y + r);
        row += v == kBackground ? '.' : v == 8 ? '#' : char('0' + v % 10);
      }
      rows.push_back(row);
    }
    return rows;
  }
};

// Every kind of command on a 6 x 4 box: skip and copy, fill, a back
// reference to the first three pixels, copies round a long skip.
const Bytes kEveryCommand = Sprite({0x01, 0x43, 0x40, 0x84, 0x40, 0x02, 0xCC, 0x04, 0x40, 0x41, 0x04, 0x41, 0x00},
                                   {1, 2, 3, 5, 6, 7});

TEST_F(Sprites, EveryCommandDrawsItsPixels) {
  const std::vector<std::string> colours = {".123..", "5555..", "..123.", "6....7"};
  const std::vector<std::string> flat = {".###..", "####..", "..###.", "#....#"};
  // Inside the battle field (straight into the frame buffer) and at its
  // right edge (pixel by pixel): the same pixels.
  for (int x : {100, 476}) {
    SCOPED_TRACE(x);
    Clear();
    vsPutImage(x, 50, x + 6, 54, kEveryCommand);
    EXPECT_EQ(Art(x - 1, 49, 8, 6), (std::vector<std::string>{"........", "." + colours[0] + ".", "." + colours[1] + ".",
                                                            "." + colours[2] + ".", "." + colours[3] + ".", "........"}));
    Clear();
    vsFlatImage(x, 50, x + 6, 54, 8, kEveryCommand);
    EXPECT_EQ(Art(x, 50, 6, 4), flat);
  }
}

TEST_F(Sprites, BothWaysOfDrawingGiveTheSamePixels) {
  // Sprites of runs, repeats, noise and holes from the generator's writer,
  // drawn where a line crosses the frame buffer's first 64 KB (offset 65536
  // is line 102, column 256) and elsewhere.
  std::uint32_t seed = 7;
  for (auto [w, h] : {std::pair{33, 40}, std::pair{70, 5}, std::pair{1, 1}}) {
    datagen::Image8 img(w, h);
    for (auto& p : img.px) {
      seed = seed * 1103515245u + 12345u;
      p = (seed >> 16) % 100 < 30 ? 0 : std::uint8_t(1 + (seed >> 24) % 5);
    }
    const Bytes sprite = datagen::EncodeSprite(img);
    for (auto [x, y] : {std::pair{240, 90}, std::pair{0, 0}, std::pair{479 - w, 479 - h}}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " at " + std::to_string(x) + "," + std::to_string(y));
      for (bool silhouette : {false, true}) {
        Clear();
        if (silhouette) fastFlatImage(x, y, x + w, y + h, 8, sprite);
        else fastputimage(x, y, x + w, y + h, sprite);
        const auto fast = gxtest::Screen();
        Clear();
        if (silhouette) FlatImageByPixels(x, y, x + w, y + h, 8, sprite);
        else PutImageByPixels(x, y, x + w, y + h, sprite);
        ASSERT_EQ(gxtest::Screen(), fast);
        for (int r = 0; r < h; ++r)
          for (int c = 0; c < w; ++c)
            ASSERT_EQ(At(x + c, y + r), img.at(c, r) == 0 ? kBackground : silhouette ? 8 : img.at(c, r));
      }
    }
  }
}

TEST_F(Sprites, ABoxReachingPastTheClipWindowIsDrawnByPixels) {
  EXPECT_EQ(ClipX1, 0);
  EXPECT_EQ(ClipY1, 0);
  EXPECT_EQ(ClipX2, 479);
  EXPECT_EQ(ClipY2, 479);
  // A 10 x 10 block of colour 5. The kernel's viewport admits only its top
  // left corner: what the pixel path draws there is clipped away, the
  // frame buffer path does not look at it.
  const Bytes block = Sprite({0x8A, 0x40, 0x8A, 0x40, 0x8A, 0x40, 0x8A, 0x40, 0x8A, 0x40, 0x8A, 0x40, 0x8A, 0x40,
                              0x8A, 0x40, 0x8A, 0x40, 0x8A, 0x00},
                             {5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
  struct Case {
    int x, y;
    bool byPixels;
  } cases[] = {{100, 100, false}, {469, 100, false}, {470, 100, true},  {100, 469, false},
               {100, 470, true},  {-1, 100, true},   {100, -1, true},   {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    bgi::SetViewPort(0, 0, 639, 479, true);
    Clear();
    bgi::SetViewPort(0, 0, 10, 10, true);
    vsPutImage(c.x, c.y, c.x + 10, c.y + 10, block);
    // A pixel of the block on the screen: drawn by pixels it shows only
    // inside the viewport.
    const int cx = std::max(c.x, 0) + 5, cy = std::max(c.y, 0) + 5;
    const bool shown = !c.byPixels || (cx <= 10 && cy <= 10);
    EXPECT_EQ(At(cx, cy), shown ? 5 : kBackground);
  }
}

TEST_F(Sprites, NothingIsWrittenOutsideTheBoxWhateverTheBlockHolds) {
  struct Case {
    const char* what;
    Bytes block;
    SpriteEnd end;
    bool leftBox;
    std::vector<std::string> drawn;  // the 4 x 3 box afterwards
  };
  const std::vector<std::string> none = {"....", "....", "...."};
  const std::vector<Case> cases = {
      {"no end", Sprite({0x41}, {5}), SpriteEnd::NoEnd, false, {"5...", "....", "...."}},
      {"past the right edge", Sprite({0x03, 0x42, 0x00}, {5, 6}), SpriteEnd::Complete, true, {"...5", "....", "...."}},
      {"a long skip", Sprite({0x3F, 0x3F, 0x41, 0x40, 0x41, 0x00}, {5, 6}), SpriteEnd::Complete, true,
       {"....", "6...", "...."}},
      {"below the box", Sprite({0x41, 0x40, 0x40, 0x40, 0x41, 0x00}, {5, 6}), SpriteEnd::BelowBox, false,
       {"5...", "....", "...."}},
      {"line ends without an end", Sprite({0x40, 0x40, 0x40, 0x40}, {}), SpriteEnd::BelowBox, false, none},
      {"copy past the data", Sprite({0x41, 0x43, 0x00}, {5, 6}), SpriteEnd::OutsideData, false,
       {"5...", "....", "...."}},
      {"fill past the data", Sprite({0x81, 0x82, 0x00}, {5}), SpriteEnd::OutsideData, false, {"5...", "....", "...."}},
      {"back reference before the data", Sprite({0x41, 0xC4, 0x02, 0x00}, {5}), SpriteEnd::OutsideData, false,
       {"5...", "....", "...."}},
      {"back reference past the data", Sprite({0x41, 0xCC, 0x01, 0x00}, {5}), SpriteEnd::OutsideData, false,
       {"5...", "....", "...."}},
      {"back reference cut short", Sprite({0x41, 0xC4}, {5}), SpriteEnd::NoEnd, false, {"5...", "....", "...."}},
      {"offset past the block", Bytes{200, 0, 0, 0, 0x41, 5}, SpriteEnd::BadOffset, false, none},
      {"offset inside the offset", Bytes{2, 0, 0, 0, 0x41, 5}, SpriteEnd::BadOffset, false, none},
      {"empty", Bytes{}, SpriteEnd::BadOffset, false, none},
  };
  struct NoSink {
    void Copy(int, int, const std::uint8_t*, int) {}
    void Fill(int, int, std::uint8_t, int) {}
  } sink;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SpriteResult r = RunSpriteCommands(c.block, 4, 3, SpriteClip{0, 0, 4, 3}, sink);
    EXPECT_EQ(r.end, c.end);
    EXPECT_EQ(r.leftBox, c.leftBox);
    // In the field, at the screen's corners and off them; the rest of the
    // screen stays as it was.
    for (auto [x, y] : {std::pair{100, 100}, std::pair{636, 477}, std::pair{-2, -1}, std::pair{638, 0}}) {
      for (int way = 0; way < 4; ++way) {
        Clear();
        const Integer x1 = static_cast<Integer>(x), y1 = static_cast<Integer>(y);
        switch (way) {
          case 0: vsPutImage(x1, y1, x1 + 4, y1 + 3, c.block); break;
          case 1: vsFlatImage(x1, y1, x1 + 4, y1 + 3, 5, c.block); break;
          case 2: fastputimage(x1, y1, x1 + 4, y1 + 3, c.block); break;
          default: PutImageByPixels(x1, y1, x1 + 4, y1 + 3, c.block); break;
        }
        std::vector<std::uint8_t> want(640 * 480, kBackground);
        for (int by = 0; by < 3; ++by)
          for (int bx = 0; bx < 4; ++bx) {
            const int px = x + bx, py = y + by;
            if (px < 0 || px >= 640 || py < 0 || py >= 480 || c.drawn[by][bx] == '.') continue;
            want[py * 640 + px] = way == 1 ? 5 : static_cast<std::uint8_t>(c.drawn[by][bx] - '0');
          }
        const auto got = gxtest::Screen();
        const auto diff = std::mismatch(got.begin(), got.end(), want.begin());
        ASSERT_TRUE(diff.first == got.end())
            << "way " << way << " at " << x << "," << y << ": pixel " << (diff.first - got.begin()) % 640 << ","
            << (diff.first - got.begin()) / 640;
      }
    }
  }
}

TEST_F(Sprites, OnASmallScreenTheFrameBufferPathKeepsToTheScreen) {
  StartGraph(0);  // 320 x 200: the clip window reaches past it
  const Bytes wide = Sprite({0x94, 0x40, 0x94, 0x00}, {3, 4});
  vsPutImage(310, 198, 330, 202, wide);
  const std::uint8_t* p = platform::VideoPixels();
  for (int x = 310; x < 320; ++x) {
    EXPECT_EQ(p[198 * 320 + x], 3);
    EXPECT_EQ(p[199 * 320 + x], 4);
  }
}

TEST_F(Sprites, TheUnitStartsWithAnEmptyLog) {
  EXPECT_TRUE(dir_.Exists("VS.LOG"));
  EXPECT_EQ(dir_.Read("VS.LOG"), "");
  dir_.Write("VS.LOG", "left from an earlier run\r\n");
  ClipX2 = 100;
  mvspriteInitialization();
  EXPECT_EQ(dir_.Read("VS.LOG"), "");
  EXPECT_EQ(ClipX2, 479);
}

// The screen from (20, 20) shows the picture over the background, in its
// colours or as a silhouette of colour 0.
testing::AssertionResult BoxShows(const datagen::Image8& img, bool silhouette) {
  const std::uint8_t* fb = platform::VideoPixels();
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const std::uint8_t v = img.at(x, y);
      const std::uint8_t want = v == 0 ? kBackground : silhouette ? 0 : v;
      if (fb[(20 + y) * 640 + 20 + x] != want)
        return testing::AssertionFailure() << "pixel " << x << "," << y << " is " << int(fb[(20 + y) * 640 + 20 + x])
                                           << ", not " << int(want);
    }
  return testing::AssertionSuccess();
}

TEST_F(Sprites, EverySpriteOfTheDataSetDrawsAsTheGeneratorMeantIt) {
  {
    gxtest::ChangeDir run(GX_RUN_DIR);
    InitializeBitMappedImages();  // leaves the driver's mode 0
  }
  StartGraph(-1);
  StartGraph(2);
  Clear();
  long drawn = 0;
  for (const datagen::ImageSetInfo& set : datagen::ImageSets()) {
    const std::vector<datagen::Image8> meant = datagen::ImageSetPictures(set);
    const int first = (*ImageSet)[set.number];
    for (std::size_t k = 0; k < meant.size(); ++k) {
      SCOPED_TRACE(std::string(set.file) + " block " + std::to_string(k));
      const ImageBufferB& b = *(*ImageB)[static_cast<int>(first + k)];
      const datagen::Image8& img = meant[k];
      ASSERT_EQ(b.SizeX, img.w);
      ASSERT_EQ(b.SizeY, img.h);
      // Drawn in its colours, then erased by its silhouette in colour 0.
      bgi::Bar(20, 20, 20 + img.w, 20 + img.h);
      vsPutImage(20, 20, static_cast<Integer>(20 + b.SizeX), static_cast<Integer>(20 + b.SizeY), b.Data);
      ASSERT_TRUE(BoxShows(img, false));
      vsFlatImage(20, 20, static_cast<Integer>(20 + b.SizeX), static_cast<Integer>(20 + b.SizeY), 0, b.Data);
      ASSERT_TRUE(BoxShows(img, true));
      ++drawn;
    }
  }
  EXPECT_EQ(drawn, ImageBIndex);
}

}  // namespace
