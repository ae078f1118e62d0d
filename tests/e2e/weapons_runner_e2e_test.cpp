// Two stations of a battle under heavy fire over a serial cable (a
// pseudo-terminal pair): guns, missiles with their transient vessels, and
// hyperspace jumps of the ship each station shows, whose new star field
// comes from that station's own stream. Both stations print the same
// hashes and seeds frame by frame.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/nullmodem.h"
#include "tests/support/proc.h"
#include "tests/support/tempdir.h"

namespace {

const std::string kBattles = std::string(GX_SOURCE_DIR) + "/tests/runner/battles/";

std::vector<std::string> HashLines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream ss(text);
  for (std::string line; std::getline(ss, line);)
    if (line.rfind("frame ", 0) == 0) out.push_back(line);
  return out;
}

TEST(WeaponsRunner, TwoStationsUnderHeavyFireStayInLockStep) {
  const int stations = 2;
  gxtest::Relay relay(stations, 11);
  const char* names[] = {"ALPHA", "BRAVO"};
  // ALPHA flies the hyperspace fighter (Alt jumps), BRAVO the missile
  // bomber; both hold every trigger while they turn.
  const char* keys[] = {
      "0 3000 space ctrl\n0 400 up\n100 900 right\n30 32 alt\n300 302 alt\n1200 1500 left up\n",
      "0 3000 space alt ctrl\n50 600 left\n700 1300 up right\n1800 2500 down left\n",
  };
  std::vector<gxtest::TempDir> dirs(stations);
  std::vector<gxtest::ProcResult> results(stations);
  std::vector<std::thread> threads;
  for (int k = 0; k < stations; ++k) {
    dirs[k].Write("keys", keys[k]);
    threads.emplace_back([&, k] {
      gxtest::ProcOptions opt;
      opt.cwd = dirs[k].path();
      opt.env = {{"GX_COM1", relay.SlavePath(k)}};
      opt.timeoutMs = 240000;
      results[k] = gxtest::RunProc(gxtest::ProgramPath("gxrunner"),
                                   {kBattles + "barrage.gxb", "--frames", "3000", "--every", "25", "--keys", "keys",
                                    "--name", names[k], "--stations", "2", "--com", "1"},
                                   opt);
    });
  }
  std::atomic<bool> done{false};
  std::thread pump([&] {
    while (!done) {
      if (relay.Pump() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  for (auto& t : threads) t.join();
  done = true;
  pump.join();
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
