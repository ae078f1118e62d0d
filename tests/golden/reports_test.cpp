// Golden reports: the four after-battle reports of golden battles, written
// by the battle runner at the battle's own times, must equal byte for byte
// the files committed in tests/golden/reports/<battle>/; every station of a
// battle writes the same reports. With GX_GOLDEN_REWRITE=1 the tests write
// the files instead (scripts/rewrite-golden.sh).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/golden/golden_battles.h"
#include "tests/support/stations.h"
#include "tests/support/tempdir.h"

namespace {

const char* const kReports[] = {"VICTORY.REP", "SHIP-SUM.REP", "SHIP-DAM.REP", "SHIP-WEP.REP"};

std::string ReportPath(const std::string& battle, const char* report) {
  return std::string(GX_SOURCE_DIR) + "/tests/golden/reports/" + battle + "/" + report;
}

class GoldenReports : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenReports, MatchTheirFiles) {
  const golden::Battle& g = golden::Find(GetParam());
  const std::size_t stations = g.keys.size();
  const auto& names = golden::StationNames;
  std::vector<gxtest::TempDir> dirs(stations);
  // One hash line at the start and the end line: the reports are what count.
  const std::vector<gxtest::ProcResult> results = golden::Fight(g, dirs, g.frames);
  for (std::size_t k = 0; k < stations; ++k) ASSERT_EQ(results[k].exitCode, 0) << names[k] << ": " << results[k].err;

  const char* rewrite = std::getenv("GX_GOLDEN_REWRITE");
  const bool write = rewrite && std::string(rewrite) == "1";
  for (const char* report : kReports) {
    SCOPED_TRACE(report);
    const std::string got = gxtest::ReadFileText(dirs[0].File(report));
    ASSERT_FALSE(got.empty());
    for (std::size_t k = 1; k < stations; ++k) EXPECT_EQ(gxtest::ReadFileText(dirs[k].File(report)), got) << names[k];
    const std::string path = ReportPath(g.name, report);
    if (write) {
      ::mkdir((std::string(GX_SOURCE_DIR) + "/tests/golden/reports").c_str(), 0755);
      ::mkdir((std::string(GX_SOURCE_DIR) + "/tests/golden/reports/" + g.name).c_str(), 0755);
      std::ofstream(path, std::ios::binary | std::ios::trunc) << got;
      continue;
    }
    const std::string want = gxtest::ReadFileText(path);
    ASSERT_FALSE(want.empty()) << path << " is missing: scripts/rewrite-golden.sh writes it";
    EXPECT_EQ(got, want) << g.name << " writes other reports than " << path;
  }
}

// A battle with missions, arrivals and fighters landing; carriers rearming
// their wings; two stations flying their own ships.
INSTANTIATE_TEST_SUITE_P(Golden, GoldenReports, ::testing::Values("default", "carriers", "barrage-2"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string n = info.param;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

}  // namespace
