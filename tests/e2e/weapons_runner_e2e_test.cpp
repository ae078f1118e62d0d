// Two stations of a battle under heavy fire over a serial cable (a
// pseudo-terminal pair): guns, missiles with their transient vessels, and
// hyperspace jumps of the ship each station shows, whose new star field
// comes from that station's own stream. Both stations print the same
// hashes and seeds frame by frame.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/stations.h"
#include "tests/support/tempdir.h"

namespace {

const std::string kBattles = std::string(GX_SOURCE_DIR) + "/tests/runner/battles/";

using gxtest::HashLines;

TEST(WeaponsRunner, TwoStationsUnderHeavyFireStayInLockStep) {
  const int stations = 2;
  const char* names[] = {"ALPHA", "BRAVO"};
  // ALPHA flies the hyperspace fighter (Alt jumps), BRAVO the missile
  // bomber; both hold every trigger while they turn.
  const char* keys[] = {"barrage-alpha.keys", "barrage-bravo.keys"};
  std::vector<gxtest::TempDir> dirs(stations);
  std::vector<std::string> paths;
  std::vector<std::vector<std::string>> args;
  for (int k = 0; k < stations; ++k) {
    paths.push_back(dirs[k].path());
    args.push_back({kBattles + "barrage.gxb", "--frames", "3000", "--every", "25", "--keys", kBattles + keys[k],
                    "--name", names[k], "--stations", "2", "--com", "1"});
  }
  const auto results = gxtest::RunStationsOnRelay(paths, args, 240000, 11);
  for (int k = 0; k < stations; ++k) ASSERT_EQ(results[k].exitCode, 0) << names[k] << ": " << results[k].err;
  const auto a = HashLines(results[0].out);
  const auto b = HashLines(results[1].out);
  ASSERT_EQ(a.size(), 121u) << results[0].out;
  EXPECT_EQ(a, b);
  // The fire drew from the logical stream: the seed moved many times.
  std::set<std::string> seeds;
  for (const auto& line : a) seeds.insert(line.substr(line.find(" seed ")));
  EXPECT_GT(seeds.size(), 5u);
}

}  // namespace
