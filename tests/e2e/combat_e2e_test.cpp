// Battles fought by the computer pilots through the headless runner: the
// first battle of the data set and a generated battle of hundreds of
// vessels give the same state hashes run after run, and three stations over
// pseudo-terminal cables hold the same state frame by frame.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/nullmodem.h"
#include "tests/support/proc.h"
#include "tests/support/tempdir.h"

namespace {

std::vector<std::string> HashLines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream ss(text);
  for (std::string line; std::getline(ss, line);)
    if (line.rfind("frame ", 0) == 0) out.push_back(line);
  return out;
}

gxtest::ProcResult Station(const gxtest::TempDir& dir, std::vector<std::string> args,
                           std::map<std::string, std::string> env = {}) {
  gxtest::ProcOptions opt;
  opt.cwd = dir.path();
  opt.env = std::move(env);
  opt.timeoutMs = 240000;
  return gxtest::RunProc(gxtest::ProgramPath("gxrunner"), args, opt);
}

// Two fleets of mixed classes on a grid, the blue one facing the red one.
std::string GeneratedBattle(int n) {
  static const char* types[] = {"hornet", "typhoon", "archer", "phoenix", "graxor", "frigate", "destroyer",
                                "cruiser"};
  std::ostringstream s;
  s << "# " << n << " vessels\n";
  for (int i = 0; i < n; ++i) {
    const int side = 1 + (i & 1);
    const int row = i / 2;
    const int x = (side == 1 ? -2000 : 2000) + (row % 10) * 250 * (side == 1 ? -1 : 1);
    const int y = (row / 10) * 250 - 2000;
    s << "*ves +type " << types[(i / 2) % 8] << " +var 0 +AI " << (i % 8) << " +pos " << x << " " << y
      << " +dir " << (side == 1 ? 0 : 192) << " +side " << side << " +eta " << (i % 50 == 49 ? 200 : 0)
      << " -end\n";
  }
  return s.str();
}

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
  ASSERT_EQ(lines.size(), 16u) << first.out;
  EXPECT_EQ(HashLines(second.out), lines);
}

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
    gxtest::Relay relay(stations, 7);
    const char* names[] = {"ALPHA", "BRAVO", "CHARLIE"};
    std::vector<gxtest::TempDir> dirs(stations);
    std::vector<gxtest::ProcResult> results(stations);
    std::vector<std::thread> threads;
    for (int k = 0; k < stations; ++k) {
      if (battle.text.empty()) dirs[k].CopyFromRun({battle.file});
      else dirs[k].Write(battle.file, battle.text);
      dirs[k].Write("keys", k == 0 ? "0 40 up\n20 60 right space\n" : "0 30 up left\n");
      threads.emplace_back([&, k] {
        results[k] = Station(dirs[k],
                             {battle.file, "--frames", std::to_string(battle.frames), "--every", "25", "--keys",
                              "keys", "--name", names[k], "--stations", std::to_string(stations), "--com", "1"},
                             {{"GX_COM1", relay.SlavePath(k)}});
      });
    }
    std::atomic<bool> done{false};
    std::thread pump([&] {
      while (!done)
        if (relay.Pump() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    for (auto& t : threads) t.join();
    done = true;
    pump.join();
    for (int k = 0; k < stations; ++k) ASSERT_EQ(results[k].exitCode, 0) << names[k] << ": " << results[k].err;
    const auto lines = HashLines(results[0].out);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(battle.frames / 25 + 1)) << results[0].out;
    for (int k = 1; k < stations; ++k) EXPECT_EQ(HashLines(results[k].out), lines) << names[k];
  }
}

}  // namespace
