// The headless battle runner: the same scenario and keys give the same
// state hashes run after run, and every station of a battle over a serial
// cable (a pseudo-terminal pair) holds the same state frame by frame.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "tests/support/stations.h"
#include "tests/support/tempdir.h"

namespace {

// Each test starts the battle runner through RunStation, or through RunStationsOnRelay for several
// linked stations, and judges it by exit code and printed text. HashLines picks out the lines that
// carry the state hashes, and whole lists of these are compared between runs that differ in one
// respect, such as the keys or the sub-frames. Exit codes are asserted before any hashes are
// compared, so a failed start shows its error text rather than a puzzling mismatch.
const std::string kBattles = std::string(GX_SOURCE_DIR) + "/tests/runner/battles/";

using gxtest::HashLines;

gxtest::ProcResult RunStation(const gxtest::TempDir& dir, std::vector<std::string> args) {
  return gxtest::RunStation(dir.path(), args, 120000);
}

TEST(Runner, SameScenarioAndKeysGiveTheSameHashes) {
  // Each run gets its own folder, so the second cannot pick up anything the first one left behind.
  gxtest::TempDir a, b;
  std::vector<std::string> args = {kBattles + "duel.gxb", "--frames", "120", "--every", "10", "--keys",
                                   kBattles + "duel.keys"};
  auto first = RunStation(a, args);
  auto second = RunStation(b, args);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(HashLines(first.out), HashLines(second.out));
  auto lines = HashLines(first.out);
  // The count must hold before lines[0] and back() are used; it also stops two empty outputs from
  // passing as equal.
  ASSERT_EQ(lines.size(), 13u) << first.out;  // frames 0, 10 .. 110 and the end
  // The first frame starts from seed 69 on every machine (sync value 5).
  EXPECT_EQ(lines[0].substr(0, 8), "frame 0 ");
  // The seed is printed in hexadecimal: 45 is 4 * 16 + 5 = 69.
  EXPECT_NE(lines[0].find("seed 00000045"), std::string::npos) << lines[0];
  EXPECT_EQ(lines.back().substr(0, 10), "frame 120 ");
  EXPECT_NE(lines.back().find(" end"), std::string::npos);

  // Other keys: the same up to the frame their first input lands in (keys
  // of frame f act in frame f + the input delay), then a different battle.
  gxtest::TempDir c;
  c.Write("other.keys", "0 40 up\n10 25 left space\n");
  auto other = RunStation(c, {kBattles + "duel.gxb", "--frames", "120", "--every", "10", "--keys", "other.keys"});
  ASSERT_EQ(other.exitCode, 0) << other.err;
  auto olines = HashLines(other.out);
  // With a line every 10 frames, index i is frame 10 * i, so both lists must be equally long
  // before indexes 1 and 2 are compared.
  ASSERT_EQ(olines.size(), lines.size());
  EXPECT_EQ(olines[1], lines[1]) << "frame 10: the turn keys have not acted yet";
  EXPECT_NE(olines[2], lines[2]) << "frame 20";
}

TEST(Runner, SubFramesAndPacingLeaveTheBattleAlone) {
  gxtest::TempDir a, b;
  auto one = RunStation(a, {kBattles + "duel.gxb", "--frames", "30", "--keys", kBattles + "duel.keys", "--subframes", "1"});
  auto five = RunStation(b, {kBattles + "duel.gxb", "--frames", "30", "--keys", kBattles + "duel.keys", "--subframes", "5"});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  ASSERT_EQ(five.exitCode, 0) << five.err;
  EXPECT_EQ(HashLines(one.out), HashLines(five.out));
  // Two empty lists would also be equal, hence the count. Four lines match an interval of 10:
  // frames 0, 10, 20 and the end at 30.
  EXPECT_EQ(HashLines(one.out).size(), 4u);
}

TEST(Runner, StationsOverAPtyCableHoldTheSameState) {
  for (int stations : {2, 3}) {
    SCOPED_TRACE(stations);
    const char* names[] = {"ALPHA", "BRAVO", "CHARLIE"};
    std::vector<gxtest::TempDir> dirs(static_cast<std::size_t>(stations));
    std::vector<std::string> paths;
    std::vector<std::vector<std::string>> args;
    for (int k = 0; k < stations; ++k) {
      // The first station's keys differ from the others', so the hashes can agree only if each
      // station also applies the input of the rest.
      dirs[k].Write("keys", k == 0 ? "0 30 up\n10 20 right space\n" : "0 50 up left\n20 40 ctrl\n");
      paths.push_back(dirs[k].path());
      args.push_back({kBattles + "duel.gxb", "--frames", "80", "--every", "10", "--keys", "keys", "--name", names[k],
                      "--stations", std::to_string(stations), "--com", "1", "--netlog"});
    }
    const auto results = gxtest::RunStationsOnRelay(paths, args, 120000);
    for (int k = 0; k < stations; ++k) ASSERT_EQ(results[k].exitCode, 0) << names[k] << ": " << results[k].err;
    auto lines = HashLines(results[0].out);
    // Frames 0, 10 .. 70 give eight lines, and the end at 80 the ninth.
    ASSERT_EQ(lines.size(), 9u) << results[0].out;
    for (int k = 1; k < stations; ++k) {
      EXPECT_EQ(HashLines(results[k].out), lines) << names[k];
      // EXPECT_EQ does not stop the test, so the logs of all stations can still be printed side by
      // side.
      if (HashLines(results[k].out) != lines)
        for (int j = 0; j < stations; ++j) {
          const std::string log = dirs[j].Read("NET.LOG");
          // Only the last 6000 characters are shown: a log of 9500 starts at 3500. For a shorter
          // log the unsigned subtraction would wrap round and substr would throw, hence the start
          // at 0.
          std::cerr << "---- NET.LOG of " << names[j] << " (end)\n"
                    << log.substr(log.size() > 6000 ? log.size() - 6000 : 0) << "\n";
        }
    }
  }
}

TEST(Runner, BadOptionsAndScriptsAreRefused) {
  gxtest::TempDir dir;
  dir.Write("bad.keys", "0 3 jump\n");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{}, "no scenario"},
      {{"missing.gxb"}, "cannot read the scenario missing.gxb"},
      {{kBattles + "duel.gxb", "--keys", "bad.keys"}, "line 1: unknown key \"jump\""},
      {{kBattles + "duel.gxb", "--frames", "x"}, "bad argument --frames"},
      {{kBattles + "duel.gxb", "--stations", "2"}, "several stations need --com"},
  };
  for (const auto& c : cases) {
    auto r = RunStation(dir, c.args);
    EXPECT_EQ(r.exitCode, 2) << c.message;
    // The message may stand anywhere in the error text, so a prefix or further lines do no harm.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

}  // namespace
