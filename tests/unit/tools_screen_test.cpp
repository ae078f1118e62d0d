// Screens: page layout, viewport and clip area, the drawing primitives cut
// at every edge (golden pictures), copies, palettes and the swapped screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/video.h"
#include "tests/unit/tools_support.h"
#include "tools/screen.h"
#include "tools/screen_old.h"

namespace {

using toolstest::Joined;
using toolstest::Picture;
using toolstest::ToolsTest;
using tools::point;
using tools::poly_class;
using tools::screen;
using tools::vga_color;
using Rows = std::vector<std::string>;

// Draws on small in-memory screens and compares the result with pictures written as text. A test
// sets a viewport, then a colour, then calls drawing methods whose coordinates count from the
// viewport's corner; the screen cuts them to the clip area, the part of the viewport that lies on
// it. Picture turns the whole screen into rows, with '.' for colour 0, digits, then letters from a
// = 10, and Joined ends each row with a line break. Later shapes paint over earlier ones, so the
// order of calls matters. The last tests use the same interface on a file-backed screen and on the
// display.
TEST(ToolsScreen, PageLayoutOfMemoryScreens) {
  screen small(point(64, 48), 1, 1);
  EXPECT_EQ(small.skip_bytes(), 0u);
  for (int y : {0, 1, 47}) EXPECT_EQ(small.y_offset(y), 64u * y);

  screen big(point(640, 480), 0, 1);
  EXPECT_EQ(big.skip_bytes(), 256u);                 // 102 lines of 640 to a page
  EXPECT_EQ(big.y_offset(101), 256u + 101 * 640);
  EXPECT_EQ(big.y_offset(102), 65536u + 256);         // page 1, offset 256
  EXPECT_EQ(big.y_offset(479), 4 * 65536u + 256 + (479 - 408) * 640);
  // Pixels on both sides of a page boundary are kept apart.
  big.set_color(5);
  big.horizontal(point(0, 101), 640);
  big.set_color(6);
  big.horizontal(point(0, 102), 640);
  EXPECT_EQ(big.get_pixel(point(639, 101)), 5);
  EXPECT_EQ(big.get_pixel(point(0, 102)), 6);
  EXPECT_EQ(big.get_pixel(point(0, 103)), 0);
}

TEST(ToolsScreen, ViewportClipAreaAndPixels) {
  screen s(point(64, 48), 0, 1);
  // The viewport covers -10 to 19 in both directions, of which 0 to 19 lies on the screen. The
  // clip offset is the viewport corner seen from the clip corner, so it turns negative when the
  // left or top is cut.
  s.set_viewport(point(-10, -10), point(30, 30));
  EXPECT_EQ(s.clip_location(), point(0, 0));
  EXPECT_EQ(s.clip_size(), point(20, 20));
  EXPECT_EQ(s.clip_offset(), point(-10, -10));
  s.set_color(9);
  // Viewport position (10, 10) plus the corner (-10, -10) is screen pixel (0, 0), read back below
  // through a full-screen viewport.
  s.plot_pixel(point(10, 10));
  s.plot_pixel(point(5, 5));  // outside the screen: nothing
  // Outside the clip area get_pixel returns 127. That is also a possible colour, so the value
  // alone does not prove that a position was outside.
  EXPECT_EQ(s.get_pixel(point(5, 5)), 127);
  s.set_viewport(point(0, 0), s.size());
  EXPECT_EQ(s.get_pixel(point(0, 0)), 9);
  EXPECT_EQ(s.get_pixel(point(1, 0)), 0);

  struct Case {
    point location, size, clip_location, clip_size;
  };
  // An empty clip area is 0 in both directions even if only one of them is empty: the fourth case
  // has rows 5 to 9 on the screen, yet its height is 0. A location at the right or bottom edge is
  // kept, while a negative one becomes 0.
  const Case cases[] = {
      {{60, 40}, {10, 10}, {60, 40}, {4, 8}},
      {{64, 0}, {5, 5}, {64, 0}, {0, 0}},     // starts at the right edge
      {{0, 48}, {5, 5}, {0, 48}, {0, 0}},     // starts at the bottom
      {{-20, 5}, {10, 5}, {0, 5}, {0, 0}},    // ends before the left edge
      {{10, 10}, {0, 4}, {10, 10}, {0, 0}},
  };
  for (const auto& c : cases) {
    s.set_viewport(c.location, c.size);
    EXPECT_EQ(s.clip_location(), c.clip_location);
    EXPECT_EQ(s.clip_size(), c.clip_size);
    EXPECT_EQ(s.clip_offset(), c.location - s.clip_location());
  }
}

TEST(ToolsScreen, ClearLeavesTheColourAndCoversOnlyTheClipArea) {
  screen s(point(6, 4), 0, 1);
  s.set_color(3);
  // Nine rows from row 1 on a screen of four leave rows 1 to 3. The clear colour comes as an
  // argument, so the drawing colour 3 has to survive.
  s.set_viewport(point(1, 1), point(3, 9));
  s.clear_screen(7);
  EXPECT_EQ(s.get_color(), 3);
  EXPECT_EQ(Joined(Picture(s)), "......\n.777..\n.777..\n.777..\n");
}

TEST(ToolsScreen, LineFromTheBook) {
  screen s(point(6, 3), 0, 1);
  s.set_color(1);
  // The line falls half a row per column. At x 1 and x 3 the exact y is 0.5 and 1.5, and both ties
  // go to the lower row.
  s.line(point(0, 0), point(4, 2));
  EXPECT_EQ(Joined(Picture(s)), "1.....\n.11...\n...11.\n");
}

TEST(ToolsScreen, LinesCutAtEveryEdge) {
  screen s(point(16, 10), 0, 1);
  s.set_viewport(point(2, 2), point(12, 6));
  s.set_color(1);
  // Cutting must keep the slope of the full line. At x 0 the exact y is 1 + 3 * 3 / 17 = 1.53, so
  // the visible part starts in viewport row 2, screen row 4. Moving the end point to the edge with
  // its old y of 1 would start it a row too high.
  s.line(point(-3, 1), point(14, 4));  // through the left and right edges
  s.set_color(2);
  s.line(point(5, -4), point(8, 9));  // through the top and bottom
  s.set_color(3);
  // At viewport x 11 the exact y is -0.8, rounded to -1, and at x 0 it is 5.8, rounded to 6. Both
  // miss rows 0 to 5, so the two corner pixels stay empty.
  s.line(point(13, -2), point(-2, 7));  // through two corners
  const Rows golden = {
      "................",
      "................",
      "........2..33...",
      "........2.3.....",
      "..11111133......",
      "......33121111..",
      ".....3...2......",
      "...33....2......",
      "................",
      "................",
  };
  EXPECT_EQ(Joined(Picture(s)), Joined(golden));
}

TEST(ToolsScreen, SpansAndBoxOutlines) {
  screen s(point(10, 6), 0, 1);
  s.set_viewport(point(1, 1), point(8, 4));
  s.set_color(1);
  // The second argument is a length: columns -3 to 16 are cut to 0 to 7. The three columns lost on
  // the left must also come off the length.
  s.horizontal(point(-3, 0), 20);
  s.set_color(2);
  s.vertical(point(7, -5), 50);
  s.set_color(3);
  // Corner and size, not two corners: columns 1 to 4 and rows 1 to 3 of the viewport.
  s.rectangle(point(1, 1), point(4, 3));
  s.rectangle(point(0, 0), point(0, 3));  // a zero size draws nothing
  const Rows golden = {
      "..........",
      ".11111112.",
      "..3333..2.",
      "..3..3..2.",
      "..3333..2.",
      "..........",
  };
  EXPECT_EQ(Joined(Picture(s)), Joined(golden));
}

TEST(ToolsScreen, FilledCirclesFromTheBook) {
  screen s(point(9, 9), 0, 1);
  s.set_color(1);
  // Centre, then the radii across and down. A radius of 0 across still draws one column, rows 4 -
  // 3 to 4 + 3.
  s.filled_circle(point(1, 4), point(0, 3));
  s.set_color(2);
  // Radii of 2 give three columns and four rows, 2 to 5: two rows above the centre but one below
  // it. The picture fixes this uneven shape, so a symmetric algorithm would fail here.
  s.filled_circle(point(5, 4), point(2, 2));
  s.filled_circle(point(5, 4), point(-1, 2));  // a negative radius draws nothing
  const Rows golden = {
      ".........", ".1.......", ".1...2...", ".1..222..", ".1..222..",
      ".1...2...", ".1.......", ".1.......", ".........",
  };
  EXPECT_EQ(Joined(Picture(s)), Joined(golden));
}

TEST(ToolsScreen, EllipsesCutAtEveryEdge) {
  screen s(point(16, 12), 0, 1);
  s.set_viewport(point(1, 1), point(14, 10));
  s.set_color(1);
  s.filled_circle(point(0, 0), point(3, 3));  // top left corner
  s.set_color(2);
  s.filled_circle(point(13, 9), point(4, 2));  // bottom right, wider than high
  s.set_color(3);
  // Covers viewport rows 0 to 7, four above the centre and three below. Together with the wide
  // shape before it, this would reveal swapped radii.
  s.filled_circle(point(7, 4), point(2, 4));  // higher than wide
  const Rows golden = {
      "................",
      ".111....3.......",
      ".111...333......",
      ".11....333......",
      ".......333......",
      ".......333......",
      ".......333......",
      ".......333......",
      "........3...222.",
      "...........2222.",
      "...........2222.",
      "................",
  };
  EXPECT_EQ(Joined(Picture(s)), Joined(golden));
}

TEST(ToolsScreen, PolygonsCutAtEveryEdge) {
  screen s(point(16, 12), 0, 1);
  s.set_viewport(point(2, 2), point(12, 8));
  s.set_color(1);
  // The first argument is the number of vertices. None of the four lies inside the 12 x 8
  // viewport, yet only its two top corner pixels stay empty, so the fill has to follow edges whose
  // ends are both outside.
  poly_class quad(4, point(-4, 3), point(6, -3), point(15, 4), point(7, 11));
  s.display(point(0, 0), quad);
  s.set_color(2);
  // Its screen corners are (11, 7), (13, 7) and (11, 9). The slanted edge is at x 12 in row 8 and
  // x 11 in row 9, and the expected picture fills one pixel further right in both.
  poly_class triangle(3, point(0, 0), point(2, 0), point(0, 2));
  s.display(point(9, 5), triangle);  // relative to (9, 5)
  const Rows golden = {
      "................",
      "................",
      "...1111111111...",
      "..111111111111..",
      "..111111111111..",
      "..111111111111..",
      "..111111111111..",
      "..111111111222..",
      "..111111111222..",
      "..111111111221..",
      "................",
      "................",
  };
  EXPECT_EQ(Joined(Picture(s)), Joined(golden));
}

TEST(ToolsScreen, HugePolygonIsClampedToTheClipArea) {
  screen s(point(12, 8), 0, 1);
  s.set_viewport(point(3, 2), point(5, 4));
  s.set_color(4);
  // The vertices are 60000 apart, more than a signed 16-bit number holds, so a difference kept in
  // 16 bits would wrap. The viewport lies well inside the triangle and must be filled completely.
  poly_class huge(3, point(-30000, -30000), point(30000, -30000), point(0, 30000));
  s.display(point(0, 0), huge);
  poly_class none(0);
  s.display(point(0, 0), none);
  poly_class many(12);  // only ten points are held
  EXPECT_EQ(many.number_of_vertices(), 10);
  poly_class copy = huge;
  copy = many;
  EXPECT_EQ(copy.number_of_vertices(), 10);
  const Rows golden = {
      "............", "............", "...44444....", "...44444....",
      "...44444....", "...44444....", "............", "............",
  };
  EXPECT_EQ(Joined(Picture(s)), Joined(golden));
}

// The generator draws its 640 x 480 editor layout into a 64 x 48 screen:
// all but the top left corner is cut.
TEST(ToolsScreen, FullSizeLayoutDrawnIntoASmallScreen) {
  screen s(point(64, 48), 1, 1);
  s.clear_screen(16);
  s.set_color(17);
  for (int y = 0; y < 12; ++y) s.horizontal(point(0, y), 640);  // menu bar
  s.set_color(2);
  // The right and bottom sides fall off the screen. Buttons drawn next cover most of the rest, and
  // colour 2 shows only in their gaps: columns 41 to 43 of row 11 and rows 31 to 34 of column 11.
  s.rectangle(point(11, 11), point(68, 238));  // tool panel
  s.set_color(3);
  // Two columns 33 apart and ten rows 24 apart. The first four buttons reach the screen; the fifth
  // starts at y 11 + 48 = 59, below the last row, 47.
  for (int k = 0; k < 20; ++k) s.rectangle(point(11 + 33 * (k % 2), 11 + 24 * (k / 2)), point(30, 20));
  s.set_color(4);
  // At x 0 the line is at y 48, just below the screen, so its first pixel is at x 1, where 47.4
  // rounds to 47. It leaves at x 63 in row 10.
  s.line(point(-20, 60), point(80, 0));
  s.set_color(6);
  poly_class frame(4, point(40, 30), point(600, 40), point(620, 470), point(30, 400));
  s.display(point(0, 0), frame);
  s.set_color(5);
  s.filled_circle(point(58, 44), point(12, 6));
  const Rows golden = {
      "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
      "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
      "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
      "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
      "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
      "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
      "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
      "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
      "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
      "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh",
      "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh4",
      "hhhhhhhhhhh33333333333333333333333333333322233333333333333333443",
      "ggggggggggg3gggggggggggggggggggggggggggg3ggg3ggggggggggggggg4ggg",
      "ggggggggggg3gggggggggggggggggggggggggggg3ggg3ggggggggggggg44gggg",
      "ggggggggggg3gggggggggggggggggggggggggggg3ggg3ggggggggggg44gggggg",
      "ggggggggggg3gggggggggggggggggggggggggggg3ggg3gggggggggg4gggggggg",
      "ggggggggggg3gggggggggggggggggggggggggggg3ggg3gggggggg44ggggggggg",
      "ggggggggggg3gggggggggggggggggggggggggggg3ggg3gggggg44ggggggggggg",
      "ggggggggggg3gggggggggggggggggggggggggggg3ggg3ggggg4ggggggggggggg",
      "ggggggggggg3gggggggggggggggggggggggggggg3ggg3ggg44gggggggggggggg",
      "ggggggggggg3gggggggggggggggggggggggggggg3ggg3g44gggggggggggggggg",
      "ggggggggggg3gggggggggggggggggggggggggggg3ggg34gggggggggggggggggg",
      "ggggggggggg3gggggggggggggggggggggggggggg3gg44ggggggggggggggggggg",
      "ggggggggggg3gggggggggggggggggggggggggggg344g3ggggggggggggggggggg",
      "ggggggggggg3gggggggggggggggggggggggggggg4ggg3ggggggggggggggggggg",
      "ggggggggggg3gggggggggggggggggggggggggg443ggg3ggggggggggggggggggg",
      "ggggggggggg3gggggggggggggggggggggggg44gg3ggg3ggggggggggggggggggg",
      "ggggggggggg3ggggggggggggggggggggggg4gggg3ggg3ggggggggggggggggggg",
      "ggggggggggg3ggggggggggggggggggggg44ggggg3ggg3ggggggggggggggggggg",
      "ggggggggggg3ggggggggggggggggggg44ggggggg3ggg3ggggggggggggggggggg",
      "ggggggggggg33333333333333333334333333333666666666666666666666666",
      "ggggggggggg2gggggggggggggggg44gggggggggg666666666666666666666666",
      "ggggggggggg2gggggggggggggg44gggggggggggg666666666666666666666666",
      "ggggggggggg2ggggggggggggg4gggggggggggggg666666666666666666666666",
      "ggggggggggg2ggggggggggg44ggggggggggggggg666666666666666666666666",
      "ggggggggggg33333333334433333333333333333666666666666666666666666",
      "ggggggggggg3gggggggg4ggggggggggggggggggg666666666666666666666666",
      "ggggggggggg3gggggg44gggggggggggggggggggg666666666666666666666666",
      "ggggggggggg3gggg44gggggggggggggggggggggg666666666666665555555556",
      "ggggggggggg3ggg4gggggggggggggggggggggggg666666666665555555555555",
      "ggggggggggg3g44ggggggggggggggggggggggggg666666666555555555555555",
      "ggggggggggg44ggggggggggggggggggggggggggg666666665555555555555555",
      "gggggggggg43gggggggggggggggggggggggggggg666666655555555555555555",
      "gggggggg44g3gggggggggggggggggggggggggggg666666655555555555555555",
      "gggggg44ggg3gggggggggggggggggggggggggggg666666655555555555555555",
      "ggggg4ggggg3gggggggggggggggggggggggggggg666666655555555555555555",
      "ggg44gggggg3gggggggggggggggggggggggggggg666666665555555555555555",
      "g44gggggggg3gggggggggggggggggggggggggggg666666666555555555555555",
  };
  EXPECT_EQ(Joined(Picture(s)), Joined(golden));
}

TEST(ToolsScreen, CopyPlacesTheSourceViewportAndCutsAtTheTarget) {
  screen source(point(4, 3), 0, 1);
  toolstest::Paint(source, {"1234", "5678", "9abc"});
  screen target(point(8, 6), 0, 1);
  target.set_viewport(point(1, 1), point(6, 4));
  // Viewport (3, 2) is screen (4, 3). The viewport ends at column 6 and row 4, so the last source
  // column and row are lost.
  target.display(point(3, 2), source, 0);  // cut at the right and bottom
  // Two columns and one row are cut, which leaves 78 and bc. The start inside the source must move
  // along with the cut, or 12 and 56 would land here.
  target.display(point(-2, -1), source, 1);  // cut at the left and top
  const Rows golden = {
      "........",
      ".78.....",
      ".bc.....",
      "....123.",
      "....567.",
      "........",
  };
  EXPECT_EQ(Joined(Picture(target)), Joined(golden));

  // A source viewport that starts off its screen: its clip area starts two
  // pixels into the viewport and lands two pixels into the target's.
  source.set_viewport(point(-2, 0), point(6, 3));
  screen other(point(8, 3), 0, 1);
  other.display(point(0, 0), source, 0);
  EXPECT_EQ(Joined(Picture(other)), "..1234..\n..5678..\n..9abc..\n");
}

TEST(ToolsScreen, DifferentPixelsAndColourCount) {
  screen a(point(4, 2), 0, 1), b(point(4, 2), 0, 1);
  toolstest::Paint(a, {"1122", "3344"});
  toolstest::Paint(b, {"1222", "3345"});
  a.set_color(8);
  // Pixels (1, 0) and (3, 1) differ and turn 9. The drawing colour 8 set before must still be
  // current afterwards.
  a.change_different_pixel_colors(b, 9);
  EXPECT_EQ(a.get_color(), 8);
  EXPECT_EQ(Joined(Picture(a)), "1922\n3349\n");
  auto counts = a.color_count();
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts[9], 2u);
  EXPECT_EQ(counts[2], 2u);
  EXPECT_EQ(counts[0], 0u);
  screen big(point(256, 256), 0, 1);
  EXPECT_FALSE(big.color_count());  // 65,536 pixels or more
}

class ToolsPalette : public ToolsTest {};

TEST_F(ToolsPalette, EntriesDacAndClosestColour) {
  // A second argument of 1 gives the screen a palette; the fatal cases below pass 0.
  screen s(point(2, 2), 1, 1);
  s.set_palette(5, vga_color(10, 20, 30));
  s.set_palette(9, vga_color(10, 20, 30));
  // Where char is signed, 200 becomes -56. The index must be taken as an unsigned byte, or the DAC
  // entry read next and the search result 200 below would be wrong.
  s.set_palette(static_cast<char>(200), vga_color(63, 0, 0));
  std::uint8_t dac[3];
  platform::DacRead(200, 1, dac);
  EXPECT_EQ(dac[0], 63);
  EXPECT_EQ(s.palette_value(5), vga_color(10, 20, 30));
  EXPECT_EQ(s.find_closest_color(vga_color(10, 20, 30)), 5);  // the first of two equal entries
  EXPECT_EQ(s.find_closest_color(vga_color(60, 2, 1)), 200);
  EXPECT_EQ(s.find_closest_color(vga_color(0, 0, 0)), 0);
  // Components count on their low six bits only.
  EXPECT_EQ(s.find_closest_color(vga_color(64 + 10, 128 + 20, 30)), 5);
}

TEST_F(ToolsPalette, ScreensWithoutPaletteAreFatal) {
  struct Case {
    const char* message;
    void (*op)(screen&);
  };
  const Case cases[] = {
      {"Illegal reference to nonexistant palette.", [](screen& s) { s.palette_value(1); }},
      {"Illegal attempt to change null palette", [](screen& s) { s.set_palette(1, vga_color(1, 2, 3)); }},
      {"Call to find closest color with no palette", [](screen& s) { s.find_closest_color(vga_color(1, 2, 3)); }},
  };
  for (const auto& c : cases) {
    // Each case starts without a log, so the entry compared comes from its own call.
    std::remove("log");
    screen s(point(2, 2), 0, 1);
    EXPECT_EQ(Fatal([&] { c.op(s); }), toolstest::LogEntry(c.message)) << c.message;
  }
}

class ToolsFileScreen : public ToolsTest {};

TEST_F(ToolsFileScreen, SwapsPagesAndDrawsLikeAMemoryScreen) {
  tools::file_screen f(640, 480, "SWAP.TMP", 0, 1);
  EXPECT_EQ(dir_.Read("SWAP.TMP").size(), 5u * 65536);  // four full pages and a partial one
  screen m(point(640, 480), 0, 1);
  // The cast gives both list elements one type, so the same calls run on both screens through the
  // base class.
  for (screen* s : {static_cast<screen*>(&f), &m}) {
    s->set_color(3);
    s->filled_circle(point(320, 240), point(250, 200));
    s->set_color(7);
    s->line(point(0, 0), point(639, 479));
    s->vertical(point(100, 0), 480);
    // Rows 50 to 449 touch all five pages, so the clear has to change pages on the way.
    s->set_viewport(point(50, 50), point(500, 400));
    s->clear_screen(1);
    s->set_viewport(point(0, 0), s->size());
  }
  EXPECT_EQ(Picture(f), Picture(m));
  f.fast_change_page(0u);
  EXPECT_EQ(f.vesa_page(), 0);
  EXPECT_EQ(f.get_pixel(point(100, 479)), 7);
  EXPECT_EQ(f.vesa_page(), 4);
}

TEST(ToolsScreen, EarlyFormKeepsABackgroundColour) {
  tools::early::screen s(point(42, 42), 0, 1);
  s.set_background_color(7);
  EXPECT_EQ(s.background_color(), 7);
  EXPECT_EQ(s.get_pixel(point(41, 41)), 0);
}

TEST(ToolsHardwareScreen, DrawsThroughTheDisplay) {
  ::setenv("GX_HEADLESS", "1", 1);  // the display kept in memory
  // The environment variable has to be set before this screen opens the display.
  screen s(257);
  EXPECT_FALSE(s.is_virtual());
  EXPECT_EQ(s.size(), point(640, 480));
  EXPECT_EQ(s.y_offset(64), 65536u);  // lines 1024 bytes apart
  // Must hold before going on, because the index arithmetic on fb below counts on lines of 640
  // pixels, not the 1024 of y_offset.
  ASSERT_EQ(platform::VideoWidth(), 640);
  s.set_color(12);
  // Asks for columns 600 to 699 and gets 600 to 639; the checks look at the last pixel drawn and
  // the one before the first.
  s.horizontal(point(600, 470), 100);
  const std::uint8_t* fb = platform::VideoPixels();
  EXPECT_EQ(fb[470 * 640 + 639], 12);
  EXPECT_EQ(fb[470 * 640 + 599], 0);
  screen none(3);  // no pixel memory: everything is cut
  none.plot_pixel(point(0, 0));
  EXPECT_EQ(none.get_pixel(point(0, 0)), 127);
}

}  // namespace
