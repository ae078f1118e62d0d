// The members that only the randomizer's and the fleet builder's library
// carries: hexagonal steps, mixed fractions, the block copy, fixed points,
// stream input and output of strings, the mouse's screen buttons and the
// video BIOS diagnostic.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/unit/tools_support.h"
#include "tools/screen_old.h"
#include "tools/tools_old.h"

namespace {

using tools::fraction;
using tools::hexagon;
using tools::point;
using toolstest::ToolsTest;

TEST(ToolsHexagon, StepsDependOnTheColumnsParity) {
  struct Case {
    int x, y;
    char direction;
    int distance;
    int toX, toY;
  };
  const Case cases[] = {
      {2, 5, 1, 1, 3, 4}, {2, 5, 1, 2, 4, 4},  // north-east from an even, then an odd column
      {3, 5, 4, 1, 2, 6},                      // south-west from an odd column
      {2, 5, 0, 3, 2, 2}, {3, 5, 3, 2, 3, 7},  // north and south keep the column
      {2, 5, 2, 1, 3, 5}, {3, 5, 2, 1, 4, 6},  // south-east
      {2, 5, 5, 1, 1, 4}, {3, 5, 5, 1, 2, 5},  // north-west
      {-1, 0, 1, 1, 0, 0},                     // a negative odd column is odd
      {2, 5, 6, 3, 2, 5}, {2, 5, 1, 0, 2, 5}, {2, 5, 1, -2, 2, 5},  // no such direction, no steps
  };
  for (const auto& c : cases) {
    hexagon h(c.x, c.y);
    char d = c.direction;
    hexagon& same = h.move(d, c.distance);
    EXPECT_EQ(&same, &h);
    EXPECT_EQ(h, hexagon(c.toX, c.toY)) << c.x << "," << c.y << " dir " << int(c.direction) << " x"
                                        << c.distance << " gave " << h.X << "," << h.Y;
  }
}

struct Mixed {
  int whole, numerator, denominator;
};
fraction Make(Mixed m) {
  fraction f;
  f.Whole = static_cast<tools::Integer>(m.whole);
  f.Numerator = static_cast<tools::Integer>(m.numerator);
  f.Denominator = static_cast<tools::Integer>(m.denominator);
  return f;
}
::testing::AssertionResult Is(const fraction& f, Mixed m) {
  if (f.Whole == m.whole && f.Numerator == m.numerator && f.Denominator == m.denominator)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << f.Whole << " + " << f.Numerator << "/" << f.Denominator;
}

TEST(ToolsFraction, SimplifyReducesAndKeepsTheSign) {
  const std::pair<Mixed, Mixed> cases[] = {
      {{0, 6, 4}, {1, 1, 2}},     {{0, -9, 12}, {0, -3, 4}}, {{0, 0, 8}, {0, 0, 1}},
      {{2, 0, 7}, {2, 0, 7}},     {{0, 27, 54}, {0, 1, 2}},  {{0, 45, 75}, {0, 3, 5}},
      {{1, 50, 7}, {8, 1, 7}},    {{0, 81, 243}, {0, 1, 3}}, {{0, 3, 0}, {0, 3, 0}},
      {{5, 0, 0}, {5, 0, 0}},  // no denominator: left alone, and halving 0 / 0 never ends
      {{0, 0, 0}, {0, 0, 1}},  // nothing at all takes the denominator 1 first
  };
  for (const auto& [in, out] : cases) {
    fraction f = Make(in);
    f.simplify();
    EXPECT_TRUE(Is(f, out)) << in.whole << " + " << in.numerator << "/" << in.denominator;
  }
}

TEST(ToolsFraction, LcdBringsBothToTheLeastCommonDenominator) {
  struct Case {
    Mixed a, b;
    char done;
    Mixed toA, toB;
  };
  const Case cases[] = {
      {{0, 1, 4}, {0, 1, 6}, 1, {0, 3, 12}, {0, 2, 12}},
      {{0, 1, 3}, {0, 1, 5}, 1, {0, 5, 15}, {0, 3, 15}},  // coprime: the product
      {{0, 1, 2}, {0, 1, 2}, 1, {0, 1, 2}, {0, 1, 2}},
      {{0, 0, 8}, {0, 1, 3}, 1, {0, 0, 3}, {0, 1, 3}},  // an empty fraction takes any denominator
      {{0, 1, 4}, {0, 1, -6}, 1, {0, -6, -24}, {0, 4, -24}},
      {{0, 1, -4}, {0, 1, -6}, 1, {0, -3, 12}, {0, -2, 12}},
      // The product of 200 and 300 wraps in 16 bits; their common denominator is 600.
      {{0, 7, 200}, {0, 11, 300}, 1, {0, 21, 600}, {0, 22, 600}},
      // A common denominator beyond 16 bits: both stay as they were.
      {{0, 1, 251}, {0, 1, 241}, 0, {0, 1, 251}, {0, 1, 241}},
      // So does a numerator that would leave 16 bits.
      {{0, 20000, 3}, {0, 1, 2}, 0, {0, 20000, 3}, {0, 1, 2}},
      {{0, 1, 0}, {0, 1, 2}, 0, {0, 1, 0}, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    fraction a = Make(c.a), b = Make(c.b);
    EXPECT_EQ(a.LCD(b), c.done) << c.a.numerator << "/" << c.a.denominator;
    EXPECT_TRUE(Is(a, c.toA)) << c.a.numerator << "/" << c.a.denominator;
    EXPECT_TRUE(Is(b, c.toB)) << c.b.numerator << "/" << c.b.denominator;
  }
}

TEST(ToolsBlockCopy, DoubleWordsThenAWordThenAByte) {
  for (unsigned length : {0u, 1u, 2u, 3u, 4u, 7u, 9u}) {
    char source[16], destination[16];
    for (int i = 0; i < 16; ++i) {
      source[i] = static_cast<char>('a' + i);
      destination[i] = '.';
    }
    tools::fast_mem_copy(source, destination, length);
    const std::string want = std::string(source, length) + std::string(16 - length, '.');
    EXPECT_EQ(std::string(destination, 16), want) << length;
  }
}

TEST(ToolsFixedPoint, TenFractionBitsIn32) {
  tools::fixed_point p(point(-3, 32767));
  EXPECT_EQ(p.X, -3072);
  EXPECT_EQ(p.Y, 32767 * 1024);
}

class ToolsStreams : public ToolsTest {};

TEST_F(ToolsStreams, StringsOutAndLinesIn) {
  std::ostringstream out;
  tools::string formula("2d6+4");
  out << formula << "|";
  EXPECT_EQ(out.str(), "2d6+4|");

  dir_.Write("lines.txt", "first\r\nsecond\n" + std::string(2500, 'x') + "\n");
  std::ifstream in("lines.txt");
  tools::string line("old text");
  in >> line;
  EXPECT_EQ(line, "first");
  EXPECT_EQ(line.length(), 5);
  in >> line;
  EXPECT_EQ(line, "second");
  in >> line;  // the line reader stops after 1998 characters
  EXPECT_EQ(line.length(), 1998);
  EXPECT_TRUE(in.fail());
}

class ToolsMouse : public ToolsTest {
 protected:
  tools::mouse LoadButtons(const std::string& text) {
    dir_.Write("menu.fmt", text);
    std::FILE* f = std::fopen("menu.fmt", "rb");
    tools::mouse m;
    m.load_menu_format(f);
    std::fclose(f);
    return m;
  }
};

TEST_F(ToolsMouse, FindsTheFirstButtonUnderThePointer) {
  tools::mouse m = LoadButtons("3\n10 10 5 5\n12 12 10 10\n0 40 64 8\n");
  ASSERT_EQ(m.Number_of_screen_buttons, 3);
  EXPECT_EQ(m.Screen_button[2].location(), point(0, 40));
  EXPECT_EQ(m.Screen_button[2].size(), point(64, 8));
  const std::pair<point, int> cases[] = {
      {point(10, 10), 0}, {point(14, 14), 0}, {point(13, 13), 0},  // overlapping: the first wins
      {point(15, 14), 1}, {point(14, 15), 1},                      // right and bottom edges lie outside
      {point(22, 22), 3}, {point(63, 47), 2}, {point(64, 47), 3}, {point(0, 48), 3},
  };
  for (const auto& [at, task] : cases) {
    m.Mouse_position = at;
    EXPECT_EQ(m.get_task(), task) << at.x() << "," << at.y();
  }
}

TEST_F(ToolsMouse, AButtonCountOutsideOneTo255IsFatal) {
  for (const char* count : {"0\n", "-2\n", "\n", "256\n1 1 1 1\n"}) {
    std::string log = Fatal([&] { LoadButtons(count); });
    EXPECT_EQ(log.substr(log.rfind("\r\n") + 2), "Can't load menu format.") << count;
  }
  // Missing button lines leave empty buttons.
  tools::mouse m = LoadButtons("2\n1 2 3 4");
  EXPECT_EQ(m.Screen_button[1].size(), point(0, 0));
}

class ToolsVideo : public ToolsTest {};

TEST_F(ToolsVideo, DiagnosticPrintsFiveBytesAndEnds) {
  tools::early::screen s(point(42, 42), 0, 1);
  testing::internal::CaptureStdout();
  int code = -1;
  try {
    s.get_info();
  } catch (const platform::HaltRequest& h) {
    code = h.code;
  }
  EXPECT_EQ(code, 1);
  // Mode attributes 1Bh (a word), window A present, readable and writable,
  // no window B, a granularity of 64 KB.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "27 0 7 0 64\n");
}

}  // namespace
