// Run-length sprites (their exact bytes, their clipping) and fonts (file
// layout, round trips, printing, the font registry of a screen, corrupt
// files).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/dosfile.h"
#include "tests/unit/tools_support.h"
#include "tools/screen.h"

namespace {

using toolstest::Joined;
using toolstest::LogEntry;
using toolstest::Paint;
using toolstest::Picture;
using toolstest::ToolsTest;
using tools::font;
using tools::point;
using tools::screen;
using tools::sprite_header;
using Bytes = std::vector<std::uint8_t>;
using Rows = std::vector<std::string>;

// Builds sprites from rows of text, by painting them on a screen of the same size and encoding its
// clip area, and checks the encoded bytes, the drawing and the parser that takes such bytes back.
// The font tests put these sprites into fonts as glyphs, save and load them, and print through a
// screen that keeps a list of fonts. Rows must have equal length, since the first one sets the
// width. A glyph's ownership moves into its font, while a screen either owns a registered font or
// only points to it, depending on how it was handed over.
std::unique_ptr<sprite_header> SpriteOf(const Rows& rows, char transparent = 0) {
  screen s(point(static_cast<int>(rows[0].size()), static_cast<int>(rows.size())), 0, 1);
  Paint(s, rows);
  return s.build_sprite(transparent);
}

TEST(ToolsSprite, BytesOfTheSevenPixelRow) {
  // t t A A A t B with t = 1, A = 10, B = 11.
  auto sp = SpriteOf({"11aaa1b"}, 1);
  ASSERT_TRUE(sp);
  // Numbers are stored low byte first. A run's flags are 4 * (length % 4) plus its pad bytes, and
  // its count is length / 4: three pixels give 4 * 3 + 1 = 13 and count 0, one pixel gives 4 * 1 +
  // 3 = 7. The gap is the number of transparent pixels up to the next run, and padding keeps
  // records at multiples of four.
  const Bytes expected = {
      7, 0, 1, 0,            // Width, Height
      0, 0, 0, 0,            // Memory: no address stored
      0, 0, 0, 0,            // Sprite_y_offset: no address stored
      44, 0, 0, 0,           // Size
      0, 0, 0, 0,            // Sprite_segment, Dummy
      24, 0, 0, 0,           // row table: row 0 at 24
      2, 0, 2, 0,            // two runs, the first at X 2
      13, 0, 1, 0, 10, 10, 10, 0,  // flags 13, count 0, gap 1, A A A, one pad byte
      7, 0, 0, 0, 11, 0, 0, 0,     // flags 7, count 0, gap 0, B, three pad bytes
  };
  EXPECT_EQ(sp->bytes(), expected);
  EXPECT_EQ(sp->size(), 44u);
}

TEST(ToolsSprite, TransparentViewportAndEmptyClipArea) {
  auto sp = SpriteOf({"....", "....", "...."});
  ASSERT_TRUE(sp);
  // A fully transparent row still costs 8 bytes, 4 in the row table and 4 for a row record with no
  // runs.
  EXPECT_EQ(sp->size(), 20u + 8 * 3);
  screen s(point(4, 4), 0, 1);
  // The viewport starts at the right edge, so the clip area is empty and the result is null, not a
  // sprite of size 0.
  s.set_viewport(point(4, 0), point(2, 2));
  EXPECT_EQ(s.build_sprite(0), nullptr);
}

TEST(ToolsSprite, LongRowsAreCutInto255PixelRuns) {
  screen s(point(300, 1), 0, 1);
  for (int x = 0; x < 300; ++x) {
    // Colours run from 1 to 200 and never hit the transparent 0, so the row is one unbroken
    // stretch that only the length limit can split.
    s.set_color(static_cast<char>(1 + x % 200));
    s.plot_pixel(point(x, 0));
  }
  auto sp = s.build_sprite(0);
  ASSERT_TRUE(sp);
  const Bytes& b = sp->bytes();
  EXPECT_EQ(b[24] | (b[25] << 8), 2);  // two runs
  EXPECT_EQ(b[28], 13);                // 255: remainder 3, one pad byte
  EXPECT_EQ(b[29], 63);
  EXPECT_EQ(b[30] | (b[31] << 8), 0);  // gap 0 before the rest
  // Header 20, row table and row record 8, two run heads 8, then 255 pixels with 1 pad byte and 45
  // pixels with 3.
  EXPECT_EQ(sp->size(), 20u + 8 + 8 + 256 + 48);
  screen t(point(300, 1), 0, 1);
  t.display(point(0, 0), *sp);
  EXPECT_EQ(Picture(t), Picture(s));
}

TEST(ToolsSprite, ClippingAtEveryEdge) {
  auto sp = SpriteOf({"1.2", "345", "6.7"});
  ASSERT_TRUE(sp);
  struct Case {
    const char* name;
    point at;
    Rows picture;
  };
  // Screen 9 x 7, viewport (2, 2) size (5, 4): clip columns 2..6, rows 2..5.
  const Case cases[] = {
      {"inside", {1, 1}, {".........", ".........", ".........", "...1.2...", "...345...", "...6.7...", "........."}},
      {"left by one: nothing", {-1, 0}, {".........", ".........", ".........", ".........", ".........",
                                         ".........", "........."}},
      {"right by one: nothing", {3, 0}, {".........", ".........", ".........", ".........", ".........",
                                         ".........", "........."}},
      {"touching the right edge", {2, 0}, {".........", ".........", "....1.2..", "....345..", "....6.7..",
                                           ".........", "........."}},
      {"above: upper rows lost", {0, -2}, {".........", ".........", "..6.7....", ".........", ".........",
                                           ".........", "........."}},
      {"below: lower rows lost", {0, 3}, {".........", ".........", ".........", ".........", ".........",
                                          "..1.2....", "........."}},
      {"wholly below: nothing", {0, 4}, {".........", ".........", ".........", ".........", ".........",
                                         ".........", "........."}},
  };
  for (const auto& c : cases) {
    screen s(point(9, 7), 0, 1);
    s.set_viewport(point(2, 2), point(5, 4));
    s.display(c.at, *sp);
    EXPECT_EQ(Joined(Picture(s)), Joined(c.picture)) << c.name;
  }
  // One pixel wide.
  auto thin = SpriteOf({"8", "9"});
  screen s(point(3, 3), 0, 1);
  s.display(point(2, 1), *thin);
  EXPECT_EQ(Joined(Picture(s)), "...\n..8\n..9\n");
}

TEST(ToolsSprite, CheckedBytesOnly) {
  auto sp = SpriteOf({"11aaa1b"}, 1);
  Bytes b = sp->bytes();
  auto back = sprite_header::from_bytes(b.data(), b.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->bytes(), b);  // taken byte for byte
  struct Case {
    const char* name;
    std::size_t at;
    std::uint8_t value;
  };
  // Each case changes one byte of a valid 44-byte sprite, so a single check has to catch it. The
  // runs end at column 2 + 3 + 1 + 1 = 7, so width 5 is too small, and a gap of 3 would end at 9.
  // Nine rows need a table of 36 bytes, which from offset 20 ends at 56, past the block.
  const Case cases[] = {
      {"width too small for the runs", 0, 5},
      {"height beyond the block", 2, 9},
      {"size disagrees", 12, 40},
      {"row record outside", 20, 200},
      {"too many runs", 24, 9},
      {"flags not matching", 28, 12},
      {"flags with high bits", 28, 13 | 0x10},
      {"gap past the width", 30, 3},
  };
  for (const auto& c : cases) {
    Bytes bad = b;
    bad[c.at] = c.value;
    EXPECT_FALSE(sprite_header::from_bytes(bad.data(), bad.size())) << c.name;
  }
  // The header alone takes 20 bytes, so 19 must be refused before its fields are read.
  EXPECT_FALSE(sprite_header::from_bytes(b.data(), 19));
}

// ---------------------------------------------------------------- fonts ----

class ToolsFont : public ToolsTest {
 protected:
  // Dereferences the result without a check, so the file has to exist.
  Bytes FileBytes(const char* name) { return *platform::ReadBinaryFile(name); }
  void WriteBytes(const char* name, const Bytes& b) { platform::WriteBinaryFile(name, b.data(), b.size()); }
};

TEST_F(ToolsFont, FileLayoutAndByteForByteRoundTrip) {
  font f(2, point(3, 3), 77);
  auto glyph = SpriteOf({"1.2", "345", "6.7"});
  // Copied now, because the next set_image call takes the glyph over and leaves this pointer null.
  Bytes glyphBytes = glyph->bytes();
  const unsigned B = static_cast<unsigned>(glyphBytes.size());
  f.set_image(1, std::move(glyph));
  f.set_image(5, SpriteOf({"1"}));  // beyond the font: nothing
  tools::string name("two.fnt");
  f.save(name);
  // Head of four 16-bit numbers: character count, id, width and height. Character 0 has no glyph
  // and takes four bytes, all zero. Character 1 has a glyph, so a 16-bit byte count and the
  // sprite's bytes follow, which start at offset 18.
  Bytes expected = {2, 0, 77, 0, 3, 0, 3, 0, 0, 0, 0, 0, 1, 0, 1, 0,
                    static_cast<std::uint8_t>(B & 0xFF), static_cast<std::uint8_t>(B >> 8)};
  expected.insert(expected.end(), glyphBytes.begin(), glyphBytes.end());
  EXPECT_EQ(FileBytes("two.fnt"), expected);

  font g;
  // Spacing is set before loading to show that load leaves it alone.
  g.set_spacing(4);
  tools::string upper("TWO.FNT");  // found whatever the case
  g.load(upper);
  EXPECT_EQ(g.id(), 77);
  EXPECT_EQ(g.number_of_characters(), 2);
  EXPECT_EQ(g.size(), point(3, 3));
  EXPECT_EQ(g.spacing(), 4);  // not in the file
  EXPECT_EQ(g.image(0), nullptr);
  tools::string again("again.fnt");
  g.save(again);
  EXPECT_EQ(FileBytes("again.fnt"), expected);

  // A file with meaningful values in the address fields comes back as read.
  Bytes odd = expected;
  // Offsets 4 and 16 within the glyph are header fields that hold 0 in a newly built sprite. Load
  // and save must carry them through unchanged instead of writing zeros again.
  odd[18 + 4] = 0xAB;
  odd[18 + 16] = 0xCD;
  WriteBytes("odd.fnt", odd);
  tools::string oddName("odd.fnt");
  g.load(oddName);
  g.save(again);
  EXPECT_EQ(FileBytes("again.fnt"), odd);
}

TEST_F(ToolsFont, DefaultsAndCopies) {
  font d;
  EXPECT_EQ(d.id(), 32000);
  EXPECT_EQ(d.number_of_characters(), 0);
  EXPECT_EQ(d.spacing(), 1);
  EXPECT_EQ(d.image(0), nullptr);

  // A list of fonts copied with set: the copy holds glyphs of its own.
  tools::list<font> fonts;
  fonts.append(new font(1, point(1, 1), 1));
  {
    font source(3, point(1, 2), 2);
    source.set_image(2, SpriteOf({"5", "6"}));
    // Replaces the list's current font by a copy. The source dies at the end of this block, so a
    // copy that shared its glyphs would leave the pointer below dangling.
    fonts.set(&source);
  }
  const sprite_header* kept = fonts.item()->image(2);
  ASSERT_NE(kept, nullptr);
  screen s(point(1, 2), 0, 1);
  s.display(point(0, 0), *kept);  // still valid after the source went
  EXPECT_EQ(Joined(Picture(s)), "5\n6\n");
  EXPECT_EQ(fonts.item()->id(), 2);
}

TEST_F(ToolsFont, PrintingWithTheCurrentFont) {
  font f(128, point(8, 10), 1);
  Rows cell(10, std::string(8, '.'));
  // Only the top left pixel of the cell is set, so it marks where a character was placed.
  cell[0][0] = '3';
  f.set_image('A', SpriteOf(cell));
  f.set_image('B', SpriteOf(cell));
  screen s(point(40, 20), 0, 1);
  s.register_font(&f);
  // Each character advances by its width 8 plus the spacing 1, so B starts at 5 + 9 = 14. The
  // returned width leaves out the last spacing: 2 * 9 - 1 = 17. Empty text gives -1 by the same
  // sum.
  EXPECT_EQ(s.printxy(point(5, 5), "AB"), point(17, 10));
  EXPECT_EQ(s.get_pixel(point(5, 5)), 3);
  EXPECT_EQ(s.get_pixel(point(14, 5)), 3);
  EXPECT_EQ(s.printxy(point(0, 0), ""), point(-1, 10));
  // Codes without a glyph and codes from 128 take their place, empty.
  EXPECT_EQ(s.printxy(point(0, 12), "\xc1" "zA"), point(26, 10));
  EXPECT_EQ(s.get_pixel(point(18, 12)), 3);
  EXPECT_EQ(s.get_pixel(point(0, 12)), 0);
}

TEST_F(ToolsFont, RegistryOfAScreen) {
  auto owned = std::make_unique<font>(1, point(1, 1), 3);
  // Keeps the address for comparison, since ownership moves to the screen below. After
  // remove_font(3) it must not be used any more.
  font* third = owned.get();
  font first(1, point(1, 1), 1), second(1, point(1, 1), 2);
  {
    screen s(point(4, 4), 0, 1);
    EXPECT_EQ(s.set_font(1), 0);  // no fonts
    EXPECT_EQ(s.current_font(), nullptr);
    EXPECT_EQ(s.printxy(point(0, 0), "x"), point(0, 0));
    s.register_font(&first);
    s.register_font(&second);
    s.register_font(std::move(owned));
    EXPECT_EQ(s.current_font(), third);
    EXPECT_EQ(s.set_font(1), 1);
    EXPECT_EQ(s.current_font(), &first);
    // An unknown id returns 0 but still changes the current font, to the last one registered.
    EXPECT_EQ(s.set_font(9), 0);
    EXPECT_EQ(s.current_font(), third);  // the last font
    // Font 2 is neither first nor last in the list, so a reset of the current font by the failed
    // removal would show.
    s.set_font(2);
    s.remove_font(9);  // no such font: nothing changes
    EXPECT_EQ(s.current_font(), &second);
    s.remove_font(1);  // not the screen's: unlinked, not destroyed
    EXPECT_EQ(first.id(), 1);
    EXPECT_EQ(s.set_font(1), 0);
    s.remove_font(3);  // the screen's own: destroyed
    EXPECT_EQ(s.set_font(3), 0);
    EXPECT_EQ(s.set_font(2), 1);
  }
  EXPECT_EQ(second.id(), 2);  // the screen went without touching it
}

TEST_F(ToolsFont, CorruptFilesAreRejected) {
  font f(3, point(3, 3), 5);
  f.set_image(0, SpriteOf({"1.2", "345", "6.7"}));
  f.set_image(2, SpriteOf({"9"}));
  tools::string name("good.fnt");
  f.save(name);
  const Bytes good = FileBytes("good.fnt");
  auto with = [&](std::size_t at, std::uint8_t v) {
    Bytes b = good;
    b[at] = v;
    return b;
  };
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // After the 8-byte head come the 6 bytes before the first glyph, with its byte count at offsets
  // 12 and 13. The cases below change these bytes or cut the file around them.
  const std::size_t glyph0 = 8 + 6;  // the first glyph's bytes
  const Case cases[] = {
      {"empty file", {}},
      {"head cut short", Bytes(good.begin(), good.begin() + 5)},
      {"glyph cut short", Bytes(good.begin(), good.begin() + 30)},
      {"last entry missing", Bytes(good.begin(), good.end() - 2)},
      {"more characters than entries", with(0, 4)},
      {"byte count too small", with(12, 10)},
      {"byte count past the end", with(13, 0x40)},
      {"glyph height beyond its block", with(glyph0 + 2, 0x30)},
      {"glyph row outside", with(glyph0 + 20, 0xF0)},
  };
  for (const auto& c : cases) {
    std::remove("log");
    WriteBytes("bad.fnt", c.bytes);
    font g;
    tools::string bad("bad.fnt");
    EXPECT_EQ(Fatal([&] { g.load(bad); }), LogEntry("Error: can't load font!")) << c.name;
  }
  std::remove("log");
  font g;
  tools::string missing("missing.fnt");
  EXPECT_EQ(Fatal([&] { g.load(missing); }), LogEntry("Error: can't load font!"));
}

TEST_F(ToolsFont, GlyphsTooLargeForTheFileAreAnError) {
  screen big(point(300, 300), 0, 1);
  big.clear_screen(9);
  auto sp = big.build_sprite(0);
  // Each row takes 8 + 8 + 256 + 48 = 320 bytes, so the sprite has 20 + 300 * 320 = 96020, more
  // than the file's 16-bit byte count can express. Saving must fail without leaving a file behind.
  ASSERT_GT(sp->size(), 0xFFFFu);
  font f(1, point(300, 300), 1);
  f.set_image(0, std::move(sp));
  tools::string name("big.fnt");
  EXPECT_EQ(Fatal([&] { f.save(name); }), LogEntry("Error: can't save font!"));
  EXPECT_FALSE(dir_.Exists("big.fnt"));
}

TEST_F(ToolsFont, TheBuiltDefaultFont) {
  font f;
  tools::string name(GX_RUN_DIR "/default.fnt");
  f.load(name);
  EXPECT_EQ(f.number_of_characters(), 128);
  EXPECT_EQ(f.size(), point(8, 8));
  EXPECT_NE(f.image('A'), nullptr);
  EXPECT_EQ(f.image(10), nullptr);
  screen s(point(64, 10), 0, 1);
  s.register_font(&f);
  // Four characters 8 wide with spacing 1 give 4 * 9 - 1 = 35.
  EXPECT_EQ(s.printxy(point(0, 1), "File"), point(35, 8));
  auto counts = s.color_count();
  EXPECT_GT(counts[15], 20u);  // drawn in colour 15
  // 640 is the 64 x 10 pixels of the screen, so no third colour was drawn.
  EXPECT_EQ(counts[15] + counts[0], 640u);
}

}  // namespace
