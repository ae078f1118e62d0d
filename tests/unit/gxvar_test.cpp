// Initialisation and clearing of the shared records.
#include <gtest/gtest.h>

#include <cstring>

#include "game/GXinit.h"
#include "game/GXvar.h"
#include "game/gx_start.h"

namespace {

using namespace gx;

TEST(GxVar, ModuleInitialisationSetsTheDefaults) {
  GXvarInitialization();
  EXPECT_EQ(GXBfile.str(), "CURRENT.GXB");
  EXPECT_EQ(GXBprettyname.str(), "CURRENT.GXB");
  EXPECT_EQ(CurrentVideoResolution, -2);
  EXPECT_TRUE(DetailTrails && DetailThrusts && DetailGunFlashes && DetailDebris && DetailTurrets && DetailStars);
  EXPECT_EQ(StatusDisplay, 1);
  EXPECT_EQ(RadarDisplay, 4);
  // Fatal checks are used for the pointers, since the next line reads through this one.
  ASSERT_NE(CommBuffer, nullptr);
  EXPECT_EQ(CommBuffer->Position, 0);
  ASSERT_NE(ImageSet, nullptr);
  ASSERT_NE(ImageB, nullptr);
}

TEST(GxVar, ClearRecordsEmptiesEveryTableAndReleasesPayloads) {
  InitializeModules();
  InitializeGeneralRecords();
  EXPECT_EQ(ScreenVessel, 1);
  EXPECT_TRUE(wmauto);
  // The indexes stay far below some of the slots filled next, such as Vessel[1000]. ClearRecords
  // must therefore clear whole tables and not stop at the index.
  VesselIndex = TrueVesselIndex = 3;
  DeviceIndex = ObjectsIndex = 7;
  MissionIndex = 2;
  // The test never deletes this payload. It belongs to the vessel record from here on, and
  // ClearRecords has to leave the slot null.
  Vessel[2]->Payload[5] = new PayloadRec{};
  Vessel[2]->Payload[5]->Name = "Gatling Cannon";
  Vessel[2]->Armor = 40;
  Vessel[1000]->ClassName = "Carrier";
  Device[2000]->Active = true;
  Objects[1]->Range = 9;
  Mission[25]->Target[1000] = 4;
  quit = true;
  radarRange = 7;
  ClearRecords();
  EXPECT_EQ(VesselIndex, 0);
  EXPECT_EQ(TrueVesselIndex, 0);
  EXPECT_EQ(DeviceIndex, 0);
  EXPECT_EQ(ObjectsIndex, 0);
  EXPECT_EQ(MissionIndex, 0);
  // Not everything is cleared to zero: the widths and both radar ranges return to their starting
  // values, so the 7 set above becomes 100.
  EXPECT_EQ(WidthX, 500);
  EXPECT_EQ(WidthY, 500);
  EXPECT_EQ(radarRange, 100);
  EXPECT_EQ(oldRadarRange, 100);
  EXPECT_FALSE(quit);
  // The fatal assertions stop at the first bad record, which avoids a flood of failures and keeps
  // a null vessel from being read.
  for (int i = 1; i <= MaxVessels; ++i) {
    ASSERT_NE(Vessel[i], nullptr);
    for (int s = 1; s <= MaxPayload; ++s) ASSERT_EQ(Vessel[i]->Payload[s], nullptr);
    ASSERT_EQ(Vessel[i]->Armor, 0);
    ASSERT_TRUE(Vessel[i]->ClassName.empty());
  }
  EXPECT_FALSE(Device[2000]->Active);
  EXPECT_EQ(Objects[1]->Range, 0);
  EXPECT_EQ(Mission[25]->Target[1000], 0);
  // This test has no fixture to tear the modules down, so it releases what InitializeModules set
  // up.
  GXvarRelease();
}

}  // namespace
