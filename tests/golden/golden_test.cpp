// Golden battles: whole battles fought by the battle runner, one station
// alone or several over pseudo-terminal cables, whose state-hash lines must
// equal, byte for byte, the streams committed in tests/golden/streams/. Every
// other check of the simulation compares a run with another run; these pin
// the battles themselves, so a change to a rule that every run shares shows
// here. With GX_GOLDEN_REWRITE=1 the tests write the streams instead
// (scripts/rewrite-golden.sh); a commit that changes a stream says why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/golden/golden_battles.h"
#include "tests/support/stations.h"
#include "tests/support/tempdir.h"

namespace {

std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

class GoldenBattle : public ::testing::TestWithParam<golden::Battle> {};

TEST_P(GoldenBattle, MatchesItsStream) {
  const golden::Battle& g = GetParam();
  const std::size_t stations = g.keys.size();
  static const char* names[] = {"ALPHA", "BRAVO", "CHARLIE"};
  std::vector<gxtest::TempDir> dirs(stations);
  std::vector<std::string> paths;
  std::vector<std::vector<std::string>> args;
  for (std::size_t k = 0; k < stations; ++k) {
    const std::string file = golden::PutScenario(g, dirs[k]);
    std::vector<std::string> a = {file, "--frames", std::to_string(g.frames), "--every", std::to_string(g.every)};
    if (!g.keys[k].empty()) {
      dirs[k].Write("keys", g.keys[k]);
      a.insert(a.end(), {"--keys", "keys"});
    }
    if (stations > 1)
      a.insert(a.end(), {"--name", names[k], "--stations", std::to_string(stations), "--com", "1"});
    a.insert(a.end(), g.options.begin(), g.options.end());
    paths.push_back(dirs[k].path());
    args.push_back(std::move(a));
  }
  const int timeoutMs = 600000;
  std::vector<gxtest::ProcResult> results;
  if (stations == 1) results.push_back(gxtest::RunStation(paths[0], args[0], timeoutMs));
  else results = gxtest::RunStationsOnRelay(paths, args, timeoutMs);

  for (std::size_t k = 0; k < stations; ++k) ASSERT_EQ(results[k].exitCode, 0) << names[k] << ": " << results[k].err;
  const auto lines = gxtest::HashLines(results[0].out);
  // A line every K frames and one at the end.
  ASSERT_EQ(lines.size(), static_cast<std::size_t>((g.frames - 1) / g.every + 2)) << results[0].out;
  for (std::size_t k = 1; k < stations; ++k)
    ASSERT_EQ(gxtest::HashLines(results[k].out), lines) << names[k] << " fought another battle";

  const std::string stream = golden::StreamPath(g);
  const char* rewrite = std::getenv("GX_GOLDEN_REWRITE");
  if (rewrite && std::string(rewrite) == "1") {
    std::ofstream(stream, std::ios::binary | std::ios::trunc) << Join(lines);
    return;
  }
  const std::string want = gxtest::ReadFileText(stream);
  ASSERT_FALSE(want.empty()) << stream << " is missing: scripts/rewrite-golden.sh writes it";
  if (want == Join(lines)) return;
  // Name the first line that differs: its frame is where the battles part.
  const auto wanted = gxtest::HashLines(want);
  std::size_t i = 0;
  while (i < lines.size() && i < wanted.size() && lines[i] == wanted[i]) ++i;
  FAIL() << g.name << " no longer fights its golden battle (" << stream << ")\n"
         << "first difference at line " << i + 1 << "\n"
         << "  golden: " << (i < wanted.size() ? wanted[i] : "(nothing)") << "\n"
         << "  now:    " << (i < lines.size() ? lines[i] : "(nothing)");
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenBattle, ::testing::ValuesIn(golden::Battles()),
                         [](const ::testing::TestParamInfo<golden::Battle>& info) {
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

}  // namespace
