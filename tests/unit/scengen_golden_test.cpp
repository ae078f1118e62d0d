// Scenarios generated from fixed groupings files with fixed seeds, byte for
// byte. Each fixture is named by its parameters and seed:
// tests/scengen/golden/<groupings>-seed<N>.gxb holds what GRXSCN writes for
// <groupings>.scn when the C library's generator starts from N. The
// "shipped-" fixtures pin the battles of the run folder's own data files.
//
// GX_UPDATE_GOLDEN=1 rewrites the fixtures from the generator (then look at
// the difference before committing it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/crand.h"
#include "scengen/grxscn.h"
#include "tests/unit/tools_support.h"

namespace {

const std::string kGolden = std::string(GX_SOURCE_DIR) + "/tests/scengen/golden/";

struct GoldenCase {
  const char* groupings;  // without ".scn"
  unsigned seed;
  bool shipped;  // the run folder's data files, else the fixtures' own
};

class Golden : public toolstest::ToolsTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(Golden, TheScenarioIsByteForByteTheFixture) {
  const GoldenCase& c = GetParam();
  if (c.shipped) {
    dir_.CopyFromRun({"grxrand.cfg", "grxunits.dsc", "allunits.chc", "fighters.chc", "bombers.chc", "escorts.chc",
                      "capital.chc", "carriers.chc", "stations.chc", "civil.chc", "fgtwing.grp", "battlegp.grp",
                      std::string(c.groupings) + ".scn"});
  } else {
    for (const char* f : {"grxrand.cfg", "units.dsc", "units.chc", "mix.chc", "wing.grp"})
      dir_.Write(f, gxtest::ReadFileText(kGolden + f));
    dir_.Write(std::string(c.groupings) + ".scn", gxtest::ReadFileText(kGolden + c.groupings + ".scn"));
  }
  platform::CSrand(c.seed);
  scengen::generate_and_write((std::string(c.groupings) + ".scn").c_str());
  std::string got = dir_.Read("TEMPGXB.GXB");
  std::string fixture = kGolden + (c.shipped ? "shipped-" : "") + c.groupings + "-seed" + std::to_string(c.seed) + ".gxb";
  if (std::getenv("GX_UPDATE_GOLDEN")) std::ofstream(fixture, std::ios::binary) << got;
  EXPECT_EQ(got, gxtest::ReadFileText(fixture)) << fixture;
  EXPECT_FALSE(dir_.Exists("logscn.fil")) << dir_.Read("logscn.fil");
}

const GoldenCase kCases[] = {
    {"line2-n3-s100-at1000x1000", 1, false},
    {"line5-n3-s100-at1000x1000", 1, false},
    {"wedge3-n5-s100x80-h48", 1, false},
    {"circle4-n6-r300-h32", 1, false},
    {"expand-h192-d100", 1, false},
    {"mixed-dice-chance", 7, false},
    {"mixed-dice-chance", 8, false},
    {"skirmish", 1, true},
    {"fleet", 2, true},
    {"convoy", 3, true},
    {"station", 4, true},
};

INSTANTIATE_TEST_SUITE_P(Scengen, Golden, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = std::string(info.param.shipped ? "shipped_" : "") + info.param.groupings + "_seed" +
                     std::to_string(info.param.seed);
  for (char& ch : name)
    if (ch == '-') ch = '_';
  return name;
});

}  // namespace
