// The cockpit panels: the shutters, the status gauges and weapon rows, the
// radar's sweep and blips, and the comm ring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datagen/codec.h"
#include "game/GXdraw.h"
#include "game/MorvUlvo.h"
#include "game/gxsoundfiles.h"
#include "platform/clock.h"
#include "platform/exitchain.h"
#include "platform/graph.h"
#include "platform/soundblaster.h"
#include "tests/unit/gxdraw_fixture.h"

namespace {

using namespace gx;
namespace bgi = platform::bgi;

class PanelTest : public gxtest::DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    Place(Hornet, 0, 0).ShortID = "BA-1";
    ScreenVessel = 1;
    PreInitBar();
  }
  // A pixel of a panel slot, in the panel's own coordinates.
  static int At(int slot, int x, int y) { return Pixel(Barx1[slot] + x, Bary1[slot] + y); }
  static void Open(int slot) { DisplayState[slot] = DisplayOn; }
  // Paints a whole panel slot in one colour.
  static void Paint(int slot, int colour) {
    bgi::SetViewPort(0, 0, 639, 479, true);
    bgi::SetFillStyle(bgi::SolidFill, colour);
    bgi::Bar(Barx1[slot], Bary1[slot], Barx2[slot], Bary2[slot]);
    bgi::SetViewPort(FieldX1, FieldY1, Fieldx2, Fieldy2, true);
  }
  // The colours of a panel's rows y1..y2 across its interior.
  static std::vector<int> Row(int slot, int y) {
    std::vector<int> row;
    for (int x = 7; x <= 154; ++x) row.push_back(At(slot, x, y));
    return row;
  }
  static bool AnyOf(int slot, int y1, int y2, int colour) {
    for (int y = y1; y <= y2; ++y)
      for (int c : Row(slot, y))
        if (c == colour) return true;
    return false;
  }
};

TEST_F(PanelTest, AShutterWaitsOpensInSixStepsAndClosesAgain) {
  Paint(1, 99);
  // Slot 1 waits from -8: seven calls draw nothing.
  for (int call = 1; call <= 7; ++call) {
    DoDisplayStates();
    ASSERT_EQ(At(1, 80, 60), 99) << call;
  }
  // The eighth clears the interior, the frame stays.
  DoDisplayStates();
  EXPECT_EQ(DisplayState[1], 0);
  EXPECT_EQ(At(1, 7, 5), 0);
  EXPECT_EQ(At(1, 154, 113), 0);
  EXPECT_EQ(At(1, 6, 5), 99);
  EXPECT_EQ(At(1, 155, 113), 99);
  // Then the shutter opens from the middle, ten rows each way a step.
  for (int s = 1; s <= 5; ++s) {
    DoDisplayStates();
    EXPECT_EQ(At(1, 80, 66 - 10 * s), xRadarGreen) << s;
    EXPECT_EQ(At(1, 80, 53 + 10 * s), xRadarGreen) << s;
    EXPECT_EQ(At(1, 80, 65 - 10 * s), 0) << s;
    EXPECT_EQ(At(1, 80, 54 + 10 * s), 0) << s;
  }
  // Fully open, the status panel is drawn: the vessel's name and gauges.
  DoDisplayStates();
  EXPECT_EQ(DisplayState[1], DisplayOn);
  EXPECT_TRUE(AnyOf(1, 9, 17, xWhite));
  EXPECT_EQ(At(1, 10, 29), xGreen);
  // Whenever another slot opens fully, the status panel is drawn again.
  bgi::SetViewPort(Barx1[1], Bary1[1], Barx2[1], Bary2[1], true);
  bgi::SetFillStyle(bgi::SolidFill, 0);
  bgi::Bar(7, 5, 154, 113);
  bgi::SetViewPort(FieldX1, FieldY1, Fieldx2, Fieldy2, true);
  while (DisplayState[2] < DisplayOn) DoDisplayStates();
  EXPECT_EQ(At(1, 10, 29), xGreen);
  // Asked to close, it shuts in six steps, black at the end.
  KillDisplay(1);
  EXPECT_EQ(Vessel[1]->Display[1], -1);
  for (int s = 5; s >= 0; --s) DoDisplayStates();
  EXPECT_EQ(DisplayState[1], 0);
  for (int y = 5; y <= 113; ++y)
    for (int c : Row(1, y)) ASSERT_EQ(c, 0) << y;
}

TEST_F(PanelTest, GaugesFillToTheirShareInTheColourOfTheirLevel) {
  Open(StatusDisplay);
  VesselRec& v = *Vessel[1];
  struct Case {
    Longint value, max;
    int colour;
  } cases[] = {{50, 100, xLightRed}, {51, 100, xYellow}, {100, 100, xGreen}, {0, 100, xLightRed}, {120, 100, xYellow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    v.Armor = static_cast<Integer>(c.value);
    v.ArmorMax = static_cast<Integer>(c.max);
    UpdateArmor(StatusDisplay);
    // Its bottom row, below the label: the share up to the split column
    // (10 + value * 140 div max) in the level's colour, the rest dark.
    const int split = static_cast<int>(10 + c.value * 140 / c.max);
    if (c.value > 0) {
      EXPECT_EQ(At(1, 10, 29), c.colour);
      EXPECT_EQ(At(1, std::min(split, 150), 29), c.colour);
    }
    if (split < 150) {
      EXPECT_EQ(At(1, split + 1, 29), xDarkGray);
    }
  }
  // Power against the full battery; its colour is set by the present one.
  struct PowerCase {
    Longint power, battery;
    int colour;
  } power[] = {{100, 100, xGreen}, {51, 100, xGreen}, {50, 100, xYellow}, {26, 100, xYellow}, {25, 100, xLightRed}};
  v.BatteryMax = 100;
  for (const PowerCase& c : power) {
    SCOPED_TRACE(c.power);
    v.Power = c.power;
    v.Battery = c.battery;
    UpdatePower(StatusDisplay);
    EXPECT_EQ(At(1, 10, 69), c.colour);
  }
  // A slot that is not open is not drawn on.
  DisplayState[StatusDisplay] = 5;
  v.Armor = 0;
  UpdateArmor(StatusDisplay);
  EXPECT_EQ(At(1, 10, 29), xYellow);  // as the last case left it
}

TEST_F(PanelTest, APayloadGroupSharesItsRowInEqualSlots) {
  Open(StatusDisplay);
  VesselRec& v = *Vessel[1];
  PayloadRec& p = *v.Payload[1];
  p.Group = 1;
  p.GroupTotal = 3;
  p.GroupPos = 1;
  p.Ammo = p.AmmoMax = 10;
  // 142 / 3 pixels a slot: the second from x 57 to 102, on row 91..99.
  UpdateWeapon(StatusDisplay, 1);
  EXPECT_EQ(At(1, 56, 99), 0);
  EXPECT_EQ(At(1, 57, 99), xGreen);
  EXPECT_EQ(At(1, 102, 99), xGreen);
  EXPECT_EQ(At(1, 103, 99), 0);
  EXPECT_EQ(At(1, 57, 90), 0);
  // Damaged it shows red; a group size of 0 counts as one slot, and the
  // record keeps its 0.
  p.Damaged = true;
  p.GroupTotal = 0;
  p.GroupPos = 0;
  UpdateWeapon(StatusDisplay, 1);
  EXPECT_EQ(At(1, 10, 99), xLightRed);
  EXPECT_EQ(At(1, 149, 99), xLightRed);
  EXPECT_EQ(p.GroupTotal, 0);
  // Slots that hold no payload draw nothing.
  UpdateWeapon(StatusDisplay, 30);
  UpdateWeapon(StatusDisplay, 0);
}

TEST_F(PanelTest, TheRadarSweepTurnsAtBothEndsShowingEachTwice) {
  Open(RadarDisplay);
  std::vector<int> seen;
  for (int call = 0; call < 32; ++call) {
    UpdateRadar(RadarDisplay);
    seen.push_back(RadarSweep);
  }
  std::vector<int> want;
  for (int x = 10; x <= 140; x += 10) want.push_back(x);
  for (int x = 140; x >= 0; x -= 10) want.push_back(x);
  for (int x = 0; x <= 20; x += 10) want.push_back(x);
  EXPECT_EQ(seen, want);
}

TEST_F(PanelTest, RadarBlipsAreSidesAndDevicesByColourWhereTheSweepPassed) {
  Open(RadarDisplay);
  Place(Hornet, 1000, 0);               // a friend: radar x 84
  Place(Hornet, -1100, 300, 0, 2);      // a foe: 63, 57
  Place(Hornet, 3000, 0, 0, 2).Cloaked = true;  // not shown: 104
  auto device = [](int k, Byte image, Longint x, Longint y) {
    DeviceRec& d = *Device[k];
    d.Active = true;
    d.Image = image;
    d.x = x;
    d.y = y;
    DeviceIndex = static_cast<Integer>(k);
  };
  device(1, HeatSeeker, 1900, 2000);   // a missile: 93, 74
  device(2, SmallShot, -2100, -1000);  // a shot: 53, 44
  for (int call = 0; call < 14; ++call) UpdateRadar(RadarDisplay);  // out to 140
  // The radar's viewport lies 7 pixels in from the panel's left, 6 down.
  auto blip = [](int rx, int ry) { return At(RadarDisplay, 7 + rx, 6 + ry); };
  struct Case {
    int rx, ry, colour;
  } cases[] = {{74, 54, xWhite}, {84, 54, xLightCyan}, {63, 57, xLightRed}, {93, 74, xYellow}, {53, 44, xDarkGray}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rx);
    for (int dx = 0; dx <= 1; ++dx)
      for (int dy = 0; dy <= 1; ++dy) EXPECT_EQ(blip(c.rx + dx, c.ry + dy), c.colour);
    EXPECT_EQ(blip(c.rx + 2, c.ry), xRadarGreen);
  }
  EXPECT_EQ(blip(104, 54), xRadarGreen);
  EXPECT_EQ(oldRadarRange, radarRange);
}

TEST_F(PanelTest, TheCommRingKeepsTheLinesOfThePlayersSideAndShowsTheNewestNine) {
  Open(CommDisplay);
  Place(Hornet, 500, 0, 0, 2).ShortID = "RA-1";
  Comm(2, 0, "a foe's line");
  EXPECT_EQ(CommBuffer->Position, 0);
  EXPECT_TRUE(CommBuffer->Data[1].empty());
  Comm(0, 0, "no vessel");
  Comm(99, 0, "no vessel");
  EXPECT_EQ(CommBuffer->Position, 0);
  // Three lines: the rows from the bottom up.
  for (int n = 1; n <= 3; ++n) Comm(1, 0, "line " + std::to_string(n));
  EXPECT_EQ(CommBuffer->Data[3].str(), "BA-1: line 3");
  EXPECT_TRUE(AnyOf(CommDisplay, 100, 107, xWhite));
  EXPECT_TRUE(AnyOf(CommDisplay, 80, 87, xWhite));
  EXPECT_FALSE(AnyOf(CommDisplay, 20, 77, xWhite));
  // After 52 the ring has wrapped: the oldest are gone, all nine rows full.
  for (int n = 4; n <= 52; ++n) Comm(1, 0, "line " + std::to_string(n));
  EXPECT_EQ(CommBuffer->Position, 2);
  EXPECT_EQ(CommBuffer->Data[2].str(), "BA-1: line 52");
  EXPECT_EQ(CommBuffer->Data[3].str(), "BA-1: line 3");
  for (int row = 0; row < 9; ++row) EXPECT_TRUE(AnyOf(CommDisplay, 100 - 10 * row, 107 - 10 * row, xWhite)) << row;
  // A line is cut at 80 characters.
  Comm(1, 0, std::string(100, 'x'));
  EXPECT_EQ(CommBuffer->Data[3].size(), 80);
}

TEST_F(PanelTest, ARadioLineOfThePlayersSideIsSpokenAtTheVoicesLevel) {
  // The sound system on the headless card, with a silent start-up growl
  // and one sound to speak.
  platform::SetFastWaits(true);
  platform::sb::ResetMachine();
  auto voc = [](std::size_t n) {
    const datagen::Bytes b = datagen::EncodeVoc(std::vector<std::uint8_t>(n, 0x90));
    return std::string(b.begin(), b.end());
  };
  dir_.Write(GrowlFile, voc(0));
  dir_.Write("LINE.VOC", voc(4000));
  InitializeMorvikUlvo(true, SB, 8, 0x220, 5, 1);
  LoadVOC("LINE.VOC");
  const Integer line = InstrumentIndex;
  Place(Hornet, 500, 0, 0, 2).ShortID = "RA-1";
  struct Case {
    Integer vessel, level;
    bool heard;
    Word mix;
    Longint volume;
  } cases[] = {{1, 63, true, 1, 256}, {1, 40, true, 2, 40}, {2, 63, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vessel * 100 + c.level);
    for (Integer k = 0; k < VoiceCount; ++k) RemoveVoice(k);
    VoiceLevel = c.level;
    Comm(c.vessel, line, "Engage! Engage!");
    ASSERT_EQ(VoiceListHead >= 0, c.heard);
    if (!c.heard) continue;
    const VoiceRec& v = VoiceTable[VoiceListHead];
    EXPECT_EQ(v.Data, InstrumentTable[line].Data.data());
    EXPECT_EQ(v.MixType, c.mix);
    EXPECT_EQ(v.Volume, c.volume);
  }
  // A line without a voice is only written.
  for (Integer k = 0; k < VoiceCount; ++k) RemoveVoice(k);
  Comm(1, SndNone, "Jumping!");
  EXPECT_EQ(VoiceListHead, -1);
  EXPECT_EQ(CommBuffer->Data[CommBuffer->Position].str(), "BA-1: Jumping!");
  RestoreSoundInterrupts();
  platform::ResetExitChain();
  platform::SetFastWaits(false);
}

}  // namespace
