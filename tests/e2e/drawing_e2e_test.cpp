// Drawing never feeds the battle: the same battle drawn on the field, on
// the tactical overview and not drawn at all gives the same state hash at
// every frame, on one station and on two stations over a cable that draw
// differently.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/stations.h"
#include "tests/support/tempdir.h"

namespace {

const std::string kBattles = std::string(GX_SOURCE_DIR) + "/tests/runner/battles/";

// The runner's arguments of a station drawing in a mode ("" for none).
std::vector<std::string> Args(std::vector<std::string> args, const std::string& draw) {
  if (!draw.empty()) args.insert(args.end(), {"--draw", draw});
  return args;
}

// The hash lines of one station drawing in a mode.
std::vector<std::string> Fight(const std::vector<std::string>& args, const std::string& draw) {
  gxtest::TempDir dir;
  dir.CopyFromRun();
  const gxtest::ProcResult r = gxtest::RunStation(dir.path(), Args(args, draw), 300000);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return gxtest::HashLines(r.out);
}

TEST(DrawnBattles, FieldOverviewOrNothingDrawnTheHashesAgreeEveryFrame) {
  // The barrage: heavy fire, hyperspace jumps, blasts and wrecks.
  const std::vector<std::string> args = {kBattles + "barrage.gxb", "--frames", "400", "--every", "1",
                                         "--keys", kBattles + "barrage-alpha.keys"};
  const std::vector<std::string> none = Fight(args, "");
  ASSERT_EQ(none.size(), 401u);
  EXPECT_EQ(Fight(args, "field"), none) << "drawn on the field";
  EXPECT_EQ(Fight(args, "overview"), none) << "drawn on the overview";
  // Sub-frames are paced on the clock even with the fast key held: a short
  // stretch with three, interpolated by the drawing.
  std::vector<std::string> shortArgs = args;
  shortArgs[2] = "40";
  shortArgs.insert(shortArgs.end(), {"--subframes", "3"});
  const std::vector<std::string> start(none.begin(), none.begin() + 40);
  std::vector<std::string> drawn = Fight(shortArgs, "field");
  ASSERT_EQ(drawn.size(), 41u);
  drawn.pop_back();  // the end line
  EXPECT_EQ(drawn, start) << "drawn in three sub-frames";
}

TEST(DrawnBattles, TwoStationsThatDrawDifferentlyFightTheSameBattle) {
  auto station = [](const char* name, const char* keys, const std::string& draw) {
    return Args({kBattles + "duel.gxb", "--frames", "300", "--every", "1", "--name", name, "--stations", "2", "--com",
                 "1", "--keys", keys},
                draw);
  };
  std::vector<std::vector<std::string>> battles;
  for (const auto& [alpha, bravo] : {std::pair<std::string, std::string>{"", ""}, {"field", "overview"}}) {
    SCOPED_TRACE(alpha + " " + bravo);
    gxtest::TempDir a, b;
    a.CopyFromRun();
    b.CopyFromRun();
    a.Write("keys", "0 30 up\n10 20 right space\n");
    b.Write("keys", "0 50 up left\n20 40 ctrl\n");
    const auto results = gxtest::RunStationsOnRelay({a.path(), b.path()},
                                                    {station("ALPHA", "keys", alpha), station("BRAVO", "keys", bravo)},
                                                    300000);
    ASSERT_EQ(results[0].exitCode, 0) << results[0].err;
    ASSERT_EQ(results[1].exitCode, 0) << results[1].err;
    const auto lines = gxtest::HashLines(results[0].out);
    ASSERT_EQ(lines.size(), 301u);
    EXPECT_EQ(gxtest::HashLines(results[1].out), lines) << "the two stations parted";
    battles.push_back(lines);
  }
  EXPECT_EQ(battles[1], battles[0]) << "drawing changed the battle";
}

}  // namespace
