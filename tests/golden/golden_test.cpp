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
  const auto& names = golden::StationNames;
  std::vector<gxtest::TempDir> dirs(stations);
  const std::vector<gxtest::ProcResult> results = golden::Fight(g, dirs, g.every);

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
