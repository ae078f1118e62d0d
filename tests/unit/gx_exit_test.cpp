// The end lines of the exit procedure and the battle screen layout.
#include <gtest/gtest.h>

#include <string>

#include "game/GXvar.h"
#include "game/gx_start.h"
#include "platform/exitchain.h"
#include "platform/video.h"

namespace {

using namespace gx;

// Runs main_exit_procedure by halting inside RunProgram, which hands control back here so the test
// can go on. The exit chain is reset first so that each run starts with just the one procedure,
// and the capture starts after InitializeModules so that only the output of the run itself is
// compared.
std::string RunExit(int code, const char* errText) {
  platform::ResetExitChain();
  InitializeModules();
  ErrText = errText;
  testing::internal::CaptureStdout();
  platform::RunProgram([&] {
    platform::AddExitProc(main_exit_procedure);
    platform::Halt(code);
  });
  return testing::internal::GetCapturedStdout();
}

TEST(GxExit, EndLinesFollowTheExitCode) {
  // The internal error line starts at code 1000: 999 still ends without it. The error text comes
  // first, and an empty one leaves no blank line.
  struct Case {
    int code;
    const char* errText;
    const char* expected;  // nullptr: one farewell line
  } cases[] = {
      {1, "VESA granularity invalid.  VESA BIOS is probably not installed.",
       "VESA granularity invalid.  VESA BIOS is probably not installed.\nGraxor Abnormally Terminated!\n"},
      {1001, "", "Graxor Abnormally Terminated!\nGraxor Internal Error #1001\n"},
      {1000, "Boom", "Boom\nGraxor Abnormally Terminated!\nGraxor Internal Error #1000\n"},
      {999, "", "Graxor Abnormally Terminated!\n"},
      {203, "", "Graxor Abnormally Terminated!\n"},
      {0, "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    std::string out = RunExit(c.code, c.errText);
    if (c.expected) {
      EXPECT_EQ(out, c.expected);
    } else {
      // The wording of the farewell is left open; only its single line end is counted.
      EXPECT_EQ(out.find("Terminated"), std::string::npos);
      EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
    }
  }
}

TEST(GxExit, FarewellTableHasTheQuotedLine) {
  EXPECT_EQ(FarewellLine(18), "Type \"gx\" not to die.");
  for (int i = 0; i < 25; ++i) EXPECT_FALSE(FarewellLine(i).empty()) << i;
}

TEST(GxExit, BattleScreenLayoutOf640By480) {
  InitializeModules();
  VideoResolution = 2;
  // The vessel must be in place before GameGraphicInit, which centres the window on ScreenVessel.
  Vessel[1] = new VesselRec{};
  Vessel[1]->x = 10000;
  Vessel[1]->y = -4000;
  ScreenVessel = 1;
  GameGraphicInit();
  EXPECT_EQ(WidthX, 479);
  EXPECT_EQ(WidthY, 479);
  EXPECT_EQ(FieldX1, 0);
  EXPECT_EQ(Fieldx2, 478);
  EXPECT_EQ(Fieldy2, 479);
  EXPECT_EQ(Barx1[0], 479);
  EXPECT_EQ(Barx2[0], 639);
  // Four bars of 120 rows share the right-hand strip: bar 3 covers rows 240 to 359.
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(Barx1[k], 479);
    EXPECT_EQ(Barx2[k], 639);
    EXPECT_EQ(Bary1[k], 120 * (k - 1));
    EXPECT_EQ(Bary2[k], 120 * (k - 1) + 119);
    EXPECT_EQ(Vessel[1]->Display[k], k);
    EXPECT_EQ(DisplayState[k], -8 * k);
  }
  EXPECT_EQ(MaxX, 2147483647);
  EXPECT_EQ(MinY, -2147483647);
  // Half the field is 479 div 2 = 239, so the window starts at (9761, -4239).
  EXPECT_EQ(wx, 10000 - 239);
  EXPECT_EQ(wy, -4000 - 239);
  EXPECT_EQ(owx, wx);
  EXPECT_EQ(platform::VideoWidth(), 640);
}

}  // namespace
