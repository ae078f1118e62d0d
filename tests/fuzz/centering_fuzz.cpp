// Any bytes as center.dat: LoadCenteringData takes only a calibration of
// positions the stick can report, and a taken one turns every reading of
// the stick into -1..1.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "game/MorvStik.h"
#include "platform/joystick.h"
#include "tests/support/scratch_folder.h"

namespace {

// Each input is written as center.dat and loaded into the global calibration, which is then
// checked directly and through injected stick readings. A broken rule ends in abort, which the
// fuzzer records as a crash together with the input.
void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "calibration: %s\n", what);
    std::abort();
  }
}

bool Reading(long raw) { return raw >= 0 && raw <= platform::kJoyRawMax; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gxtest::EnterScratchFolder("gxfuzz-centering");
  gxtest::WriteScratchFile("center.dat", data, size);
  using namespace gx;
  // These globals outlive a call, so values taken from an earlier input would make the
  // refused-file check below fail.
  JoyCenterX = JoyCenterY = JoyMinX = JoyMaxX = JoyMinY = JoyMaxY = 0;
  if (!LoadCenteringData()) {
    Check(JoyCenterX == 0 && JoyMinX == 0 && JoyMaxY == 0, "a refused file changed the calibration");
    return 0;
  }
  Check(size >= 12, "short file taken");
  Check(Reading(JoyCenterX) && Reading(JoyCenterY), "centre");
  // The minimum and maximum are offsets from the centre: 500 with -400 means a raw corner of 100.
  Check(Reading(JoyCenterX + JoyMinX) && Reading(JoyCenterX + JoyMaxX), "x corners");
  Check(Reading(JoyCenterY + JoyMinY) && Reading(JoyCenterY + JoyMaxY), "y corners");
  platform::JoystickSetPresent(true);
  for (int x : {0, JoyCenterX + 1, platform::kJoyRawMax}) {
    platform::JoystickInject(x, platform::kJoyRawMax - x, 0);
    Single fx = 0, fy = 0;
    Byte buttons = 0;
    ReadJoystickPrecise(fx, fy, buttons);
    // A NaN fails these comparisons as well, so a zero divided by zero would be caught here.
    Check(fx >= -1 && fx <= 1 && fy >= -1 && fy <= 1, "position outside -1..1");
  }
  return 0;
}
