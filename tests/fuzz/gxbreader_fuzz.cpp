// Fuzz target of the scenario reader: any bytes as CURRENT.GXB must load
// without a crash or a sanitizer report, keep every table within its bounds,
// and save a file that reads back to the very same scenario.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/GXinit.h"
#include "game/GXvar.h"
#include "game/gx_start.h"
#include "game/gxgxb.h"
#include "tests/support/scratch_folder.h"

namespace {

bool Setup() {
  gxtest::EnterScratchFolder("gxfuzz-gxb");
  gx::InitializeModules();
  gx::InitializeGeneralRecords();
  return true;
}

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "scenario reader: %s\n", what);
    std::abort();
  }
}

void CheckTables() {
  using namespace gx;
  Check(VesselIndex >= 0 && VesselIndex <= MaxVessels, "vessel count");
  Check(TrueVesselIndex == VesselIndex, "true vessel count");
  Check(MissionIndex >= 0 && MissionIndex <= MaxMissions, "mission count");
  for (int i = 1; i <= VesselIndex; ++i) {
    const VesselRec& v = *Vessel[i];
    Check(v.Side <= 2, "side");
    Check(v.Image >= 0 && v.Image <= 1024, "image number");
    std::uint32_t d = static_cast<std::uint32_t>(v.Designation);
    Check(((d >> 16) & 0xFF) <= 11 && ((d >> 8) & 0xFF) <= 26, "designation");
  }
  for (int m = 1; m <= MissionIndex; ++m) {
    const MissionRec& r = *Mission[m];
    bool ended = false;
    for (int u = 1; u <= MaxMissionUnits && !ended; ++u) {
      ended = r.TargetUnit[u] == 0;
      Check(ended || (r.TargetUnit[u] >= 1 && r.TargetUnit[u] <= MaxVessels), "unit slot");
    }
    Check(ended, "unit list end");
    ended = false;
    for (int g = 1; g <= MaxMissionGroups && !ended; ++g) ended = r.TargetGroup[g] == 0;
    Check(ended, "group list end");
    ended = false;
    for (int t = 1; t <= MaxMissionTargets && !ended; ++t) {
      ended = r.Target[t] == 0;
      Check(ended || (r.Target[t] >= 1 && r.Target[t] <= MaxVessels), "target slot");
    }
    Check(ended, "target list end");
  }
}

}  // namespace

// Scenarios that reach the tables' limits (1000 vessels, 25 missions) run
// to tens of kilobytes, past the fuzzer's default input length of 4096
// bytes: inputs up to this length are made unless -max_len says otherwise.
constexpr std::size_t kMaxScenario = 256 * 1024;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<char*> args(*argv, *argv + *argc);
  static std::string maxLen = "-max_len=" + std::to_string(kMaxScenario);
  for (char* a : args)
    if (std::string(a).rfind("-max_len=", 0) == 0) return 0;
  args.insert(args.begin() + 1, maxLen.data());
  args.push_back(nullptr);
  *argc += 1;
  *argv = args.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool ready = Setup();
  (void)ready;
  if (size > kMaxScenario) return 0;
  gxtest::WriteScratchFile("CURRENT.GXB", data, size);
  gx::GXBreload();
  CheckTables();
  std::string first = gx::GXBtext("CURRENT.GXB");
  gxtest::WriteScratchFile("CURRENT.GXB", first.data(), first.size());
  gx::GXBreload();
  CheckTables();
  Check(gx::GXBtext("CURRENT.GXB") == first, "saved scenario reads back differently");
  return 0;
}
