// Battles fought by the computer pilots through the headless runner: the
// first battle of the data set and a generated battle of hundreds of
// vessels give the same state hashes run after run, and three stations over
// pseudo-terminal cables hold the same state frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/stations.h"
#include "tests/support/tempdir.h"

namespace {

using gxtest::GeneratedBattle;
using gxtest::HashLines;

gxtest::ProcResult Station(const gxtest::TempDir& dir, std::vector<std::string> args) {
  return gxtest::RunStation(dir.path(), args, 240000);
}

// Each run has its own folder, so the second cannot pick up anything the first one wrote.
TEST(CombatRunner, TheFirstBattleRepeats) {
  gxtest::TempDir a, b;
  a.CopyFromRun({"DEFAULT.GXB"});
  b.CopyFromRun({"DEFAULT.GXB"});
  const std::vector<std::string> args = {"DEFAULT.GXB", "--frames", "1500", "--every", "100"};
  auto first = Station(a, args);
  auto second = Station(b, args);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const auto lines = HashLines(first.out);
  // One line per 100 frames and one more: 1500 / 100 + 1 = 16. The count also keeps two empty
  // outputs from passing as equal.
  ASSERT_EQ(lines.size(), 16u) << first.out;
  EXPECT_EQ(HashLines(second.out), lines);
}

// The battle text is generated separately for each folder, so the test also relies on
// GeneratedBattle giving the same text for the same size.
TEST(CombatRunner, ALargeBattleRepeats) {
  gxtest::TempDir a, b;
  a.Write("large.gxb", GeneratedBattle(600));
  b.Write("large.gxb", GeneratedBattle(600));
  const std::vector<std::string> args = {"large.gxb", "--frames", "600", "--every", "50"};
  auto first = Station(a, args);
  auto second = Station(b, args);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const auto lines = HashLines(first.out);
  // 600 / 50 + 1 = 13 lines.
  ASSERT_EQ(lines.size(), 13u) << first.out;
  EXPECT_EQ(HashLines(second.out), lines);
}

TEST(CombatRunner, ThreeStationsHoldTheSameBattle) {
  struct Battle {
    const char* name;
    std::string file, text;
    int frames;
  } battles[] = {
      {"first battle", "DEFAULT.GXB", "", 300},
      {"large battle", "large.gxb", GeneratedBattle(300), 150},
  };
  for (const auto& battle : battles) {
    SCOPED_TRACE(battle.name);
    const int stations = 3;
    const char* names[] = {"ALPHA", "BRAVO", "CHARLIE"};
    std::vector<gxtest::TempDir> dirs(stations);
    std::vector<std::string> paths;
    std::vector<std::vector<std::string>> args;
    for (int k = 0; k < stations; ++k) {
      // An empty text marks a battle whose file is copied from the run folder; otherwise the text
      // is written under the battle's name.
      if (battle.text.empty()) dirs[k].CopyFromRun({battle.file});
      else dirs[k].Write(battle.file, battle.text);
      // The first station gets other keys than the other two, so equal hashes require that each
      // station also applies the input of the others.
      dirs[k].Write("keys", k == 0 ? "0 40 up\n20 60 right space\n" : "0 30 up left\n");
      paths.push_back(dirs[k].path());
      args.push_back({battle.file, "--frames", std::to_string(battle.frames), "--every", "25", "--keys", "keys",
                      "--name", names[k], "--stations", std::to_string(stations), "--com", "1"});
    }
    const auto results = gxtest::RunStationsOnRelay(paths, args, 240000);
    // All exit codes are checked before any hashes, so a failed station is reported with its own
    // error output.
    for (int k = 0; k < stations; ++k) ASSERT_EQ(results[k].exitCode, 0) << names[k] << ": " << results[k].err;
    const auto lines = HashLines(results[0].out);
    // The first battle gives 300 / 25 + 1 = 13 lines, the large one 150 / 25 + 1 = 7.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(battle.frames / 25 + 1)) << results[0].out;
    // Station 0 is the reference; matching it makes all three equal.
    for (int k = 1; k < stations; ++k) EXPECT_EQ(HashLines(results[k].out), lines) << names[k];
  }
}

}  // namespace
