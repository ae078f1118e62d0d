/*
 * Keeps a fixed table of battles and runs a chosen one. Fight gives every station its own folder
 * with a scenario and optional keys, builds its command line, then runs it alone or with the
 * others on a relay. The number of key scripts in an entry is its number of stations.
 */
#include "tests/golden/golden_battles.h"

#include <stdexcept>

#include "tests/support/stations.h"

namespace golden {

namespace {

const std::string kSource = std::string(GX_SOURCE_DIR) + "/";
const std::string kDuel = "tests/runner/battles/duel.gxb";
const std::string kBarrage = "tests/runner/battles/barrage.gxb";

}  // namespace

std::string SourceText(const std::string& path) { return gxtest::ReadFileText(kSource + path); }

const std::vector<Battle>& Battles() {
  // Read once, on the first call, and before the table below, which copies these texts.
  static const std::string duelKeys = SourceText("tests/runner/battles/duel.keys");
  static const std::string alpha = SourceText("tests/runner/battles/barrage-alpha.keys");
  static const std::string bravo = SourceText("tests/runner/battles/barrage-bravo.keys");
  // An empty script still counts as a station: {""} means one station without keys, and default-3
  // has three, the middle one without keys.
  static const std::vector<Battle> battles = {
      // The data set's first battle, with missions and a late arrival.
      {"default", "DEFAULT.GXB", 3000, 50, {""}},
      // The runner's test battles with their keys, flown by the player.
      {"duel", kDuel, 600, 10, {duelKeys}},
      {"duel-delay", kDuel, 300, 10, {duelKeys}, {"--advance", "6", "--subframes", "0"}},
      {"barrage", kBarrage, 3000, 25, {alpha}},
      {"large", "", 1500, 50, {""}, {}, 600},
      {"jumps", "tests/golden/battles/jumps.gxb", 1500, 25, {""}},
      {"carriers", "tests/golden/battles/carriers.gxb", 3000, 50, {""}},
      // Stations over cables: every player flies a ship of its own.
      {"duel-2", kDuel, 300, 10, {"0 30 up\n10 20 right space\n", "0 50 up left\n20 40 ctrl\n"}},
      {"barrage-2", kBarrage, 3000, 25, {alpha, bravo}},
      {"duel-3", kDuel, 300, 10, {"0 30 up\n10 20 right space\n", "0 50 up left\n20 40 ctrl\n", "0 80 down right space\n"}},
      {"default-3", "DEFAULT.GXB", 600, 25, {"0 40 up\n20 60 right space\n", "", "0 30 up left\n"}},
  };
  return battles;
}

// The reference stays valid because the table is static; an unknown name throws.
const Battle& Find(const std::string& name) {
  for (const auto& b : Battles())
    if (b.name == name) return b;
  throw std::invalid_argument("no golden battle " + name);
}

std::string PutScenario(const Battle& b, const gxtest::TempDir& dir) {
  dir.CopyFromRun({"NAMES.DAT"});
  if (b.generated) {
    dir.Write("battle.gxb", gxtest::GeneratedBattle(b.generated));
    return "battle.gxb";
  }
  // A bare name goes through CopyFromRun; a path is read from the source tree and loses its
  // folders, so tests/runner/battles/duel.gxb becomes duel.gxb.
  const auto slash = b.scenario.rfind('/');
  if (slash == std::string::npos) {
    dir.CopyFromRun({b.scenario});
    return b.scenario;
  }
  const std::string file = b.scenario.substr(slash + 1);
  dir.Write(file, SourceText(b.scenario));
  return file;
}

std::string StreamPath(const Battle& b) { return kSource + "tests/golden/streams/" + b.name + ".txt"; }

// Indexed by station in Fight, so a battle can have at most three key scripts.
const char* const StationNames[3] = {"ALPHA", "BRAVO", "CHARLIE"};

// Needs at least one folder in dirs for each key script.
std::vector<gxtest::ProcResult> Fight(const Battle& b, std::vector<gxtest::TempDir>& dirs, long every) {
  const std::size_t stations = b.keys.size();
  std::vector<std::string> paths;
  std::vector<std::vector<std::string>> args;
  for (std::size_t k = 0; k < stations; ++k) {
    const std::string file = PutScenario(b, dirs[k]);
    std::vector<std::string> a = {file, "--frames", std::to_string(b.frames), "--every", std::to_string(every)};
    if (!b.keys[k].empty()) {
      dirs[k].Write("keys", b.keys[k]);
      a.insert(a.end(), {"--keys", "keys"});
    }
    // A lone station gets none of these options and skips the relay.
    if (stations > 1)
      a.insert(a.end(), {"--name", StationNames[k], "--stations", std::to_string(stations), "--com", "1"});
    a.insert(a.end(), b.options.begin(), b.options.end());
    paths.push_back(dirs[k].path());
    args.push_back(std::move(a));
  }
  const int timeoutMs = 600000;
  if (stations == 1) return {gxtest::RunStation(paths[0], args[0], timeoutMs)};
  return gxtest::RunStationsOnRelay(paths, args, timeoutMs);
}

}  // namespace golden
