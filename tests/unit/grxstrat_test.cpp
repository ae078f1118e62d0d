// The randomizer's layouts (spacing test, the five formation kinds, the
// formation areas drawn for a run) and its readers of formula, chance and
// variant files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/crand.h"
#include "randgen/GRXSTRAT.h"
#include "tests/unit/tools_support.h"

namespace {

using randgen::check_distance;
using randgen::set_points;
using tools::list;
using tools::point;
using toolstest::ToolsTest;

// A list of n points, all (-1, -1).
list<point> Points(int n) {
  list<point> l;
  for (int i = 0; i < n; ++i) l.append(new point(-1, -1));
  return l;
}

std::vector<point> Vec(list<point>& l) {
  std::vector<point> v;
  if (l.is_empty()) return v;
  l.rewind();
  for (;;) {
    v.push_back(*l.item());
    if (l.at_end()) return v;
    l.next();
  }
}

std::string Show(const std::vector<point>& v) {
  std::string s;
  for (const point& p : v) s += "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
  return s;
}

TEST(GrxrndSpacing, FarEnoughInXOrInY) {
  struct Case {
    point a, b, spacing;
    char apart;
  };
  const Case cases[] = {
      {{0, 0}, {10, 0}, {10, 10}, 1},   {{0, 0}, {9, 9}, {10, 10}, 0},   {{0, 0}, {9, -10}, {10, 10}, 1},
      {{5, 5}, {-4, 14}, {10, 10}, 0},  {{0, 0}, {100, 0}, {100, 100}, 1}, {{0, 0}, {99, 99}, {100, 100}, 0},
      // With no Y spacing only the X distance counts.
      {{0, 0}, {5, 500}, {10, 0}, 0},   {{0, 0}, {-10, 0}, {10, 0}, 1},
      // No X spacing asked: any two points are far enough apart.
      {{0, 0}, {0, 0}, {0, 10}, 1},
      // Points across the whole 16-bit range.
      {{-32768, 0}, {32767, 0}, {100, 100}, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(check_distance(c.a, c.b, c.spacing), c.apart)
        << Show({c.a, c.b}) << " spacing " << Show({c.spacing});
}

TEST(GrxrndLayout, GridsFillRowsAndHexagonalRowsShiftEveryOther) {
  list<point> grid = Points(10);
  set_points(grid, 10, randgen::Grid, point(4000, 2000), point(1000, 500), point());
  EXPECT_EQ(Show(Vec(grid)),
            "(0,0)(1000,0)(2000,0)(3000,0)(0,500)(1000,500)(2000,500)(3000,500)(0,1000)(1000,1000)");

  // Six spacings to the area's width leave five columns; rows 0 and 2 are
  // shifted by half a spacing.
  list<point> hex = Points(11);
  set_points(hex, 11, randgen::Hexag, point(600, 600), point(100, 100), point());
  EXPECT_EQ(Show(Vec(hex)),
            "(50,0)(150,0)(250,0)(350,0)(450,0)(0,100)(100,100)(200,100)(300,100)(400,100)(50,200)");
}

TEST(GrxrndLayout, CircleOfSevenStartsAtAngleZero) {
  list<point> c = Points(7);
  set_points(c, 7, randgen::Circle, point(), point(), point(2000, 1000));
  std::vector<point> v = Vec(c);
  ASSERT_EQ(v.size(), 7u);
  EXPECT_EQ(v[0], point(3000, 500));  // cos 0 x 2000 + 1000, sin 0 x 1000 + 500
  for (int k = 0; k < 7; ++k) {
    // Angles 0, 2571, 5142 ... of 18000 to the full turn, on the ellipse
    // of radii (2000, 1000) around (1000, 500).
    const double a = k * 2571 * 2 * M_PI / 18000;
    EXPECT_NEAR(v[k].x(), std::cos(a) * 2000 + 1000, 1.0) << k;
    EXPECT_NEAR(v[k].y(), std::sin(a) * 1000 + 500, 1.0) << k;
  }
}

TEST(GrxrndLayout, RandomAndRingPointsKeepTheirSpacing) {
  platform::CSrand(77);
  list<point> r = Points(60);
  set_points(r, 60, randgen::Random, point(2000, 1500), point(80, 60), point());
  std::vector<point> v = Vec(r);
  for (std::size_t i = 0; i < v.size(); ++i) {
    EXPECT_TRUE(v[i].x() >= 0 && v[i].x() < 2000 && v[i].y() >= 0 && v[i].y() < 1500) << Show({v[i]});
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_TRUE(std::abs(v[i].x() - v[j].x()) >= 80 || std::abs(v[i].y() - v[j].y()) >= 60)
          << i << " " << j << Show({v[i], v[j]});
  }
  // A candidate draws its Y before its X.
  platform::CSrand(5);
  const int y = platform::CRandN(1500);
  const int x = platform::CRandN(2000);
  platform::CSrand(5);
  list<point> one = Points(1);
  set_points(one, 1, randgen::Random, point(2000, 1500), point(80, 60), point());
  EXPECT_EQ(*one.item(), point(x, y));

  // A ring of radius 8000 with the inner radius 7200: the spacing (10, 10)
  // is squared, so two points differ by 100 in X or in Y.
  platform::CSrand(78);
  list<point> ring = Points(80);
  set_points(ring, 80, randgen::Ring, point(8000, 8000), point(10, 10), point(8000, 7200));
  v = Vec(ring);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const double d = std::hypot(v[i].x(), v[i].y());
    EXPECT_TRUE(d > 7199 && d < 8001) << Show({v[i]});
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_TRUE(std::abs(v[i].x() - v[j].x()) >= 100 || std::abs(v[i].y() - v[j].y()) >= 100) << i << " " << j;
  }
}

class GrxrndLimits : public ToolsTest {};

TEST_F(GrxrndLimits, PointsThatCannotFitEndThroughTheLog) {
  struct Case {
    char kind;
    int count;
    point area, spacing, radius;
    const char* message;
  };
  const Case cases[] = {
      // Four cells of 60 x 60 hold no more than four points: the retries end.
      {randgen::Random, 10, {100, 100}, {60, 60}, {}, "Too many points for spacing requirements in random."},
      {randgen::Ring, 200, {100, 100}, {10, 10}, {100, 90}, "Too many points for spacing requirements in ring."},
      {randgen::Grid, 5, {100, 100}, {50, 50}, {}, "Too many points for spacing requirements in grid."},
      {randgen::Grid, 1, {100, 100}, {0, 50}, {}, "Too many points for spacing requirements in grid."},
      {randgen::Grid, 1, {10, 1000}, {20, 1}, {}, "Too many points for spacing requirements in grid."},
      {randgen::Hexag, 5, {150, 100}, {50, 50}, {}, "Too many points for spacing requirements in hexag."},
      {randgen::Hexag, 1, {150, 100}, {50, 0}, {}, "Too many points for spacing requirements in hexag."},
  };
  for (const auto& c : cases) {
    list<point> l = Points(c.count);
    std::string log = Fatal([&] { set_points(l, c.count, c.kind, c.area, c.spacing, c.radius); });
    EXPECT_EQ(log.substr(log.rfind("\r\n") + 2), c.message) << int(c.kind);
  }
}

TEST(GrxrndLayout, NoPointsAskedLeavesTheListAlone) {
  for (char kind = 0; kind < randgen::kFormationKinds; ++kind)
    for (int count : {0, -3}) {
      list<point> l = Points(2);
      set_points(l, count, kind, point(1000, 1000), point(10, 10), point(1000, 900));
      EXPECT_EQ(Show(Vec(l)), "(-1,-1)(-1,-1)") << int(kind);
    }
}

// The areas of a run: drawn Y first, the grid's spacing a quarter of the
// area each way for 10 units (Root 4), the hexagonal grid's a sixth (Root
// 6), every point then moved by half the area.
TEST(GrxrndLayout, FormationAreasOfARun) {
  struct Case {
    char kind;
    int root;
  };
  for (const Case c : {Case{randgen::Grid, 4}, Case{randgen::Hexag, 6}}) {
    platform::CSrand(31);
    const int ay = platform::CRandN(15000) + 1000;
    const int ax = platform::CRandN(15000) + 1000;
    std::vector<list<point>> sides(2);
    for (auto& s : sides)
      for (int i = 0; i < 10; ++i) s.append(new point);
    platform::CSrand(31);
    std::string file;
    testing::internal::CaptureStdout();
    randgen::lay_out_formation(c.kind, sides, 10, file);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), file);
    EXPECT_EQ(file, randgen::formation_line(c.kind));
    const point spacing(ax / c.root, ay / c.root);
    list<point> want = Points(10);
    set_points(want, 10, c.kind, point(ax, ay), spacing, point());
    std::vector<point> w = Vec(want);
    for (point& p : w) p -= point(ax / 2, ay / 2);
    EXPECT_EQ(Show(Vec(sides[0])), Show(w)) << int(c.kind);
    EXPECT_EQ(Show(Vec(sides[1])), Show(w)) << int(c.kind);
  }
}

// --------------------------------------------------------------- files ----

// An open file holding the text.
struct MemFile {
  explicit MemFile(const std::string& text) : data(text) {
    f = data.empty() ? std::fopen("/dev/null", "rb") : fmemopen(data.data(), data.size(), "rb");
  }
  ~MemFile() { std::fclose(f); }
  std::string data;
  std::FILE* f;
};

TEST(GrxrndFiles, FormulaFile) {
  MemFile in("2d6 + 3\r\n4\r\n5000 -3000");
  randgen::formula_settings s;
  randgen::read_formulas(in.f, s);
  EXPECT_EQ(s.Formula, "2d6 + 3");
  EXPECT_EQ(s.Number_of_sides, 4);
  EXPECT_EQ(s.Map_size, point(5000, -3000));
}

TEST(GrxrndFiles, NumbersAreReadAsTheSixteenBitMachineRead) {
  struct Case {
    const char* text;
    int n, read, first, second;
  };
  const Case cases[] = {
      {"12", 1, 1, 12, -1},       {"  -7 x", 1, 1, -7, -1},   {"+5", 1, 1, 5, -1},
      {"-", 1, 0, -1, -1},        {"", 2, 0, -1, -1},         {"x12", 1, 0, -1, -1},
      {"70000", 1, 1, 4464, -1},  {"32768", 1, 1, -32768, -1}, {"99999999999999999999", 1, 1, -1, -1},
      {"5000 -3000 9", 2, 2, 5000, -3000}, {"5000,3000", 2, 1, 5000, -1},
  };
  for (const auto& c : cases) {
    int v[2] = {-1, -1};
    EXPECT_EQ(randgen::scan_numbers(c.text, v, c.n), c.read) << c.text;
    EXPECT_EQ(v[0], c.first) << c.text;
    EXPECT_EQ(v[1], c.second) << c.text;
  }
}

TEST(GrxrndFiles, ChanceListTakesFirstWordsUpperCased) {
  struct Case {
    const char* text;
    const char* names;
  };
  const Case cases[] = {
      {"chance.chn\ntactical.chn  the fighters\n\nfleet.chn\nEND_OF_FILE\nafter.chn\n",
       "CHANCE.CHN|TACTICAL.CHN||FLEET.CHN|"},
      {"one.chn\r\n  two.chn\r\nend_of_file\r\n", "ONE.CHN|TWO.CHN|"},  // the first word, upper-cased
      {"one.chn\ntwo.chn", "ONE.CHN|TWO.CHN|"},                          // no END_OF_FILE: its end
      {"", ""},
  };
  for (const auto& c : cases) {
    MemFile in(c.text);
    list<tools::string> names;
    randgen::read_chance_list(in.f, names);
    std::string got;
    if (!names.is_empty()) {
      names.rewind();
      for (;;) {
        got += std::string(names.item()->c_str()) + "|";
        if (names.at_end()) break;
        names.next();
      }
    }
    EXPECT_EQ(got, c.names) << c.text;
  }
}

TEST(GrxrndFiles, ChanceFileAndVariantsMatchedExactly) {
  MemFile chance("3\nhornet\n50\ngraxor\n30\nfrigate\n-5\n");
  randgen::chance_table t;
  randgen::read_chance_file(chance.f, t);
  ASSERT_EQ(t.Number_of_types, 3);
  EXPECT_EQ(t.Type_table[1], "graxor");
  EXPECT_EQ(t.Total_chance, 75);

  // Graxor in another case names no class; an unknown name only skips its
  // count; a later count of a class replaces an earlier one; a negative
  // count is no variant; the list ends at its end.
  MemFile variants("Graxor\n5\nwyvern\n3\nhornet\n3\nhornet\n9\ngraxor\n6\nfrigate\n-2");
  randgen::read_variants(variants.f, t.Type_table, t.Variant_count);
  EXPECT_EQ(t.Variant_count, (std::vector<tools::Integer>{9, 6, 0}));

  MemFile shortFile("5\nhornet\n");  // fewer classes than its count: empty names of weight 0
  randgen::read_chance_file(shortFile.f, t);
  EXPECT_EQ(t.Number_of_types, 5);
  EXPECT_EQ(t.Total_chance, 0);
  randgen::read_variants(nullptr, t.Type_table, t.Variant_count);  // no variants.dat: no variants
  EXPECT_EQ(t.Variant_count, (std::vector<tools::Integer>(5, 0)));
}

}  // namespace
