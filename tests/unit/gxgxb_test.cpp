// Scenario files: the reader, the writer, loading through the working copy
// and the limits a file from another machine must not break.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/GXinit.h"
#include "game/GXvar.h"
#include "game/gx_start.h"
#include "game/gxgxb.h"
#include "platform/dosfile.h"
#include "tests/support/tempdir.h"

namespace {

using namespace gx;

// Runs a test inside its own temporary folder with freshly initialised game records. The tables
// the tests look at (Vessel, Mission and their counts) are globals of the game, so what a test
// leaves in them has to be released before the next one starts.
class Scenario : public ::testing::Test {
 protected:
  // The folder is entered first, so that relative names such as CURRENT.GXB resolve inside it from
  // then on.
  void SetUp() override {
    cd_ = std::make_unique<gxtest::ChangeDir>(dir_.path());
    InitializeModules();
    InitializeGeneralRecords();
  }
  void TearDown() override {
    GXvarRelease();
    cd_.reset();
  }
  // Skips GXBload: the text becomes the working copy directly, so a test of the reader needs no
  // source file and no copying.
  void Load(const std::string& text) {
    dir_.Write("CURRENT.GXB", text);
    GXBreload();
  }
  // Saves to CURRENT.GXB and reads it again.
  void SaveAndReload() {
    // A failed assertion here leaves just this helper, not the test that called it; the caller's
    // later checks then run on tables that were not read again.
    ASSERT_EQ(GXBsave("CURRENT.GXB"), 0);
    GXBreload();
  }

  gxtest::TempDir dir_;
  // Held by pointer so that SetUp can create it and TearDown can drop it while dir_ still exists.
  std::unique_ptr<gxtest::ChangeDir> cd_;
};

// What the writer keeps of a scenario, field by field.
std::string Snapshot() {
  std::ostringstream s;
  s << "V" << VesselIndex << "/" << TrueVesselIndex << " M" << MissionIndex << "\n";
  for (int i = 1; i <= VesselIndex; ++i) {
    const VesselRec& v = *Vessel[i];
    // Headings h and h + 384 are the same direction and are saved as the same number, so the
    // heading is compared within one turn: 480 and 96 both give 96. Side is a byte and would print
    // as a character without the cast.
    s << v.vtype << " " << v.Variant << " [" << v.VesselName.str() << "] " << v.Designation << " "
      << v.ShortID.str() << " " << v.AIlevel << " " << v.x << " " << v.y << " " << v.d % 384 << " "
      << int(v.Side) << " " << v.ETA << " " << int(v.control) << "\n";
  }
  for (int i = 1; i <= MissionIndex; ++i) {
    const MissionRec& m = *Mission[i];
    s << m.mType << " " << m.x << " " << m.y << " " << m.MissionSide << " " << m.BlockSide << " "
      << m.MaxMissionPoints << " " << m.MaxBlockPoints << " u";
    for (int u = 1; u <= MaxMissionUnits; ++u) s << " " << m.TargetUnit[u];
    s << " g";
    for (int g = 1; g <= MaxMissionGroups; ++g) s << " " << m.TargetGroup[g];
    s << " t";
    // Target is a list closed by 0. It is not written to the file but built again from the units
    // and groups on reading, so printing it here shows whether the rebuilt list matches.
    for (int t = 1; t <= MaxMissionTargets && m.Target[t] != 0; ++t) s << " " << m.Target[t];
    s << "\n";
  }
  return s.str();
}

// Values are 32 bits wide. Hex is taken as a bit pattern, so $FFFFFFFF is -1, and leading zeros do
// not count: the nine digits of $000000010 still give 16. A value that does not fit gives 0
// instead of wrapping, and one bad character turns the whole token into 0, so "12," is not 12.
TEST(GxbNumber, ReadsDecimalAndDollarHexAndNothingElse) {
  struct Case {
    const char* token;
    Longint value;
  } cases[] = {
      {"0", 0},           {"42", 42},          {"-7", -7},
      {"+7", 7},          {"$1F", 31},         {"$1f", 31},
      {"-$10", -16},      {"$FFFFFFFF", -1},   {"$000000010", 16},
      {"$100000000", 0},  {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
      {"2147483648", 0},  {"99999999999999999999", 0}, {"1e3", 0},
      {"12,", 0},         {"$", 0},            {"+", 0},
      {"-", 0},           {"", 0},             {"\t5", 0},
      {"$1G", 0},         {"5-", 0},           {"--5", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(GXBnumber(c.token), c.value) << "[" << c.token << "]";
}

TEST(GxbNumber, TypeKeywordsAreTheTypeNamesInLowerCase) {
  EXPECT_EQ(VesselTypeKeyword(Hornet), "hornet");
  EXPECT_EQ(VesselTypeKeyword(MorvikFly), "morvikfly");
  EXPECT_EQ(VesselTypeKeyword(LargeFreighter), "largefreighter");
  EXPECT_EQ(VesselTypeKeyword(SpaceStation), "spacestation");
  EXPECT_EQ(VesselTypeKeyword(0), "");
  EXPECT_EQ(VesselTypeKeyword(88), "");
  EXPECT_EQ(VesselTypeFromKeyword("graxor"), Graxor);
  EXPECT_EQ(VesselTypeFromKeyword("Graxor"), 0);  // keywords are case-sensitive
  int known = 0;
  // The sweep goes past both ends of the type numbers. Looking up each keyword found must give
  // back the number it came from, so two types sharing a keyword would fail here.
  for (int t = -1; t < 300; ++t)
    if (!VesselTypeKeyword(static_cast<Integer>(t)).empty()) {
      ++known;
      EXPECT_EQ(VesselTypeFromKeyword(VesselTypeKeyword(static_cast<Integer>(t))), t);
    }
  // Pins how many types have a keyword, since the loop above skips those without one and would not
  // notice a lost name.
  EXPECT_EQ(known, 42);
}

TEST_F(Scenario, AnOpenedVesselBlockTakesTheDefaults) {
  // Two blocks, because vessel 1 gets the player's control and so cannot show the default one.
  Load("*ves -end\r\n*ves -end\r\n");
  ASSERT_EQ(VesselIndex, 2);
  EXPECT_EQ(TrueVesselIndex, 2);
  EXPECT_EQ(OldVesselIndex, 2);
  const VesselRec& v = *Vessel[2];
  EXPECT_EQ(v.AIlevel, 4);
  EXPECT_EQ(v.AIreacttime, 4);
  EXPECT_EQ(v.AIthrust, 120);
  EXPECT_EQ(v.Command, 1);
  EXPECT_EQ(v.control, Robot1);
  EXPECT_EQ(Vessel[1]->control, Player);  // vessel 1 is the player's
  EXPECT_EQ(v.Level, 1);
  EXPECT_EQ(v.Side, 1);
  EXPECT_EQ(v.Paint, 247);
  EXPECT_EQ(v.Color, 247);
  EXPECT_EQ(v.RadarColor, 250);
  EXPECT_TRUE(v.Active);
  // Designation 65792 renumbered: red alpha 1 and 2.
  EXPECT_EQ(Vessel[1]->Designation, 65793);
  // 65792 is $010100: colour 1, subgroup 1 and number 0 in the low byte. Renumbering counts within
  // the group, giving $010101 and $010102.
  EXPECT_EQ(v.Designation, 65794);
  EXPECT_EQ(Vessel[1]->ShortID.str(), "RA-1");
  EXPECT_EQ(v.ShortID.str(), "RA-2");
}

// Each case is checked after reading, and again after saving and reading
// the saved file; the second save must equal the first.
TEST_F(Scenario, ReaderCasesSurviveARoundTrip) {
  struct Case {
    const char* name;
    std::string text;
    // Called twice, on the tables as first read and again after the round trip, so it may expect
    // only what the saved file can bring back.
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"types and variants", "*ves +type hornet +var 1 +pos 100 200 -end *ves +pos 5 5 +dir 9 +type cruiser -end "
                             "*ves +type nosuchship +var 2 -end",
       [] {
         EXPECT_EQ(Vessel[1]->vtype, Hornet);
         EXPECT_EQ(Vessel[1]->Variant, 1);
         EXPECT_EQ(Vessel[1]->x, 100);
         EXPECT_EQ(Vessel[2]->vtype, Cruiser);
         EXPECT_EQ(Vessel[2]->Variant, 0);
         EXPECT_EQ(Vessel[2]->x, 0);  // the class routine put it back at the origin
         // An unknown type name leaves the type at 0, and reading goes on with the next key, so
         // +var still counts.
         EXPECT_EQ(Vessel[3]->vtype, 0);
         EXPECT_EQ(Vessel[3]->Variant, 2);
       }},
      {"heading below 0", "*ves +dir -1 -end",
       [] { EXPECT_EQ(Vessel[1]->d % 384, 383); }},
      {"heading above 383", "*ves +dir 400 -end *ves +dir 1000 -end",
       [] {
         // The heading is reduced to one turn and kept 384 higher: 400 gives 16 + 384 = 400, and
         // 1000 gives 232 + 384 = 616. That is why the same check holds after the file has been
         // saved with +dir 16 and +dir 232.
         EXPECT_EQ(Vessel[1]->d, 400);
         EXPECT_EQ(Vessel[2]->d, 616);
       }},
      {"ETA wraps at 16 bits", "*ves +eta 40000 -end *ves +eta 65537 -end",
       [] {
         EXPECT_EQ(Vessel[1]->ETA, 40000 - 65536);
         EXPECT_EQ(Vessel[2]->ETA, 1);
       }},
      {"dollar numbers and non-numbers", "*ves +pos $1F -$10 +AI 1e3 -end *ves +pos 12, 7 +AI $6 -end",
       [] {
         EXPECT_EQ(Vessel[1]->x, 31);
         EXPECT_EQ(Vessel[1]->y, -16);
         // A value that is not a number is stored as 0; it does not leave the default of 4 in
         // place.
         EXPECT_EQ(Vessel[1]->AIlevel, 0);
         EXPECT_EQ(Vessel[2]->x, 0);
         EXPECT_EQ(Vessel[2]->y, 7);
         EXPECT_EQ(Vessel[2]->AIlevel, 6);
       }},
      {"names", "*ves +name Blue_One -end *ves +name ABCDEFGHIJKLMNOPQRST -end",
       [] {
         // An underscore stands for a blank, as a blank would end the value. Names are cut to 16
         // characters, so the 20 letters A to T end at P.
         EXPECT_EQ(Vessel[1]->VesselName.str(), "Blue One");
         EXPECT_EQ(Vessel[2]->VesselName.str(), "ABCDEFGHIJKLMNOP");
       }},
      {"units given twice", "*ves -end *ves -end *ves -end *ves -end *mis +units 3 0 +units 4 0 -end",
       [] {
         // A second +units adds to the list after the entries already there; it does not start the
         // list again.
         EXPECT_EQ(Mission[1]->TargetUnit[1], 3);
         EXPECT_EQ(Mission[1]->TargetUnit[2], 4);
         EXPECT_EQ(Mission[1]->TargetUnit[3], 0);
         EXPECT_EQ(Mission[1]->Target[1], 3);
         EXPECT_EQ(Mission[1]->Target[2], 4);
         EXPECT_EQ(Mission[1]->Target[3], 0);
       }},
      {"keys before +var", "*ves +des 196866 +pos 100 200 +dir 10 +AI 6 +eta 12 +var 1 -end",
       [] {
         // Position, heading, AI level and ETA given before +var survive it, while the designation
         // does not.
         const VesselRec& v = *Vessel[1];
         EXPECT_EQ(v.Variant, 1);
         EXPECT_EQ(v.x, 100);
         EXPECT_EQ(v.y, 200);
         EXPECT_EQ(v.d % 384, 10);
         EXPECT_EQ(v.AIlevel, 6);
         EXPECT_EQ(v.ETA, 12);
         // "+var" rebuilt the record: designation 0, renumbered as orange alpha.
         EXPECT_EQ(v.Designation, 0x20101);
       }},
      {"keys before +type", "*ves +eta 50 +des 196865 +name Lead +type hornet -end",
       [] {
         // Unlike +var, +type keeps the designation given before it. The position is what it
         // resets, as the cruiser in the first case shows.
         EXPECT_EQ(Vessel[1]->ETA, 50);
         EXPECT_EQ(Vessel[1]->Designation, 196865);
         EXPECT_EQ(Vessel[1]->ShortID.str(), "YA-1");
         EXPECT_EQ(Vessel[1]->Variant, 0);
       }},
      {"block without -end", "*ves +pos 1 2\r\n*ves +pos 5 6 -end\r\n",
       [] {
         // The block that was not closed leaves no vessel of its own: the next *ves takes slot 1,
         // and its position is the one that stays.
         EXPECT_EQ(VesselIndex, 1);
         EXPECT_EQ(Vessel[1]->x, 5);
         EXPECT_EQ(Vessel[1]->y, 6);
       }},
      {"lower-case keys are skipped with their values", "*ves +ai 7 +Pos 9 9 +side 2 -end",
       [] {
         EXPECT_EQ(Vessel[1]->AIlevel, 4);
         EXPECT_EQ(Vessel[1]->x, 0);
         EXPECT_EQ(Vessel[1]->Side, 2);
       }},
      {"sides",
       "*ves +side 2 +side 2 -end *ves +side 7 -end *ves +side 0 -end *ves +side 2 +side 1 -end "
       "*ves +side 2 +dir 10 +var 0 +side 2 +side 258 -end",
       [] {
         EXPECT_EQ(Vessel[1]->Side, 2);
         EXPECT_EQ(Vessel[1]->Image, 256);  // shifted to the side-2 picture once
         EXPECT_EQ(Vessel[1]->Paint, 253);
         EXPECT_EQ(Vessel[1]->RadarColor, 253);
         // A side outside the known ones is stored as 0, and the paint stays that of a newly
         // opened block.
         EXPECT_EQ(Vessel[2]->Side, 0);
         EXPECT_EQ(Vessel[2]->Paint, 247);
         EXPECT_EQ(Vessel[3]->Side, 0);
         EXPECT_EQ(Vessel[4]->Side, 1);
         EXPECT_EQ(Vessel[4]->RadarColor, 250);
         // "+var" built it as side 2, turned to -x; 258 is side 2 cut to a byte.
         EXPECT_EQ(Vessel[5]->Side, 2);
         // 576 is 384 + 192, half a turn, so the +dir 10 given before +var has been replaced.
         EXPECT_EQ(Vessel[5]->d, 576);
         EXPECT_EQ(Vessel[5]->Image, 256);
       }},
      {"a comment line with a block word", "# made by hand *ves +pos 3 4 -end\r\n# *mission\r\n",
       [] {
         EXPECT_EQ(VesselIndex, 1);
         EXPECT_EQ(Vessel[1]->x, 3);
         EXPECT_EQ(MissionIndex, 0);
       }},
      {"mission fields", "*mis +type destroy +units 5 6 0 +Mside 1 +Bside 2 +Mpts 100 +Bpts 50 -end "
                         "*mis +type disengage +pos 7 -8 -end *mis +type escort +Mpts 3 -end",
       [] {
         const MissionRec& m = *Mission[1];
         EXPECT_EQ(m.mType, mDestroy);
         EXPECT_EQ(m.MissionSide, 1);
         EXPECT_EQ(m.BlockSide, 2);
         EXPECT_EQ(m.MaxMissionPoints, 100);
         EXPECT_EQ(m.MaxBlockPoints, 50);
         EXPECT_EQ(Mission[2]->mType, mDisengage);
         EXPECT_EQ(Mission[2]->x, 7);
         EXPECT_EQ(Mission[2]->y, -8);
         // A mission type the reader does not know gives 0, but the mission is kept with its other
         // fields.
         EXPECT_EQ(Mission[3]->mType, 0);
         EXPECT_EQ(Mission[3]->MaxMissionPoints, 3);
       }},
      {"group targets", "*ves +des 65792 -end *ves +des 131328 -end *ves +des 65800 -end "
                        "*mis +units 2 0 +groups 65792 0 -end",
       [] {
         const MissionRec& m = *Mission[1];
         EXPECT_EQ(m.TargetGroup[1], 65792);
         // Units come first, then the members of the group in vessel order. The number in the low
         // byte is ignored when matching: $010100 and $010108 are both in group $010100, while
         // vessel 2, $020100, is here through +units.
         EXPECT_EQ(m.Target[1], 2);
         EXPECT_EQ(m.Target[2], 1);
         EXPECT_EQ(m.Target[3], 3);
         EXPECT_EQ(m.Target[4], 0);
       }},
      {"designations outside the tables", "*ves +des $0C0105 -end *ves +des $011B00 -end *ves +des -1 -end",
       [] {
         // Colour 12, subgroup 27 and -1 lie outside the name tables. All three vessels fall back
         // to orange alpha and are numbered there 1, 2, 3.
         EXPECT_EQ(Vessel[1]->Designation, 0x20101);
         EXPECT_EQ(Vessel[2]->Designation, 0x20102);
         EXPECT_EQ(Vessel[3]->Designation, 0x20103);
         EXPECT_EQ(Vessel[3]->ShortID.str(), "OA-3");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each load replaces the scenario before it, counts included, so the cases need no reset in
    // between.
    Load(c.text);
    c.check();
    std::string first = Snapshot();
    std::string saved = GXBtext("CURRENT.GXB");
    SaveAndReload();
    c.check();
    // The snapshot also holds the short designation, the control and the targets, which are not in
    // the file; it matches only if the reader derives them again in the same way.
    EXPECT_EQ(Snapshot(), first);
    EXPECT_EQ(GXBtext("CURRENT.GXB"), saved);
  }
}

TEST_F(Scenario, WriterLinesAreExact) {
  // The tables are filled by hand, so the counts must be set too: the writer goes by them.
  VesselIndex = TrueVesselIndex = 3;
  VesselRec& a = *Vessel[1];
  a.vtype = Hornet;
  a.Variant = 1;
  a.VesselName = "Red Leader";
  a.Designation = 65793;
  a.AIlevel = 4;
  a.x = 1000;
  a.y = -2500;
  a.d = 96 + 384;
  a.Side = 1;
  VesselRec& b = *Vessel[2];
  b.vtype = Carrier;
  b.Designation = 131329;
  b.AIlevel = 7;
  b.x = INT32_MIN;
  b.y = INT32_MAX;
  b.d = 767;
  b.Side = 2;
  b.ETA = -25536;
  Vessel[3]->Variant = 2;  // no type keyword
  MissionIndex = 3;
  MissionRec& m = *Mission[1];
  m.mType = mDestroy;
  m.TargetUnit[1] = 5;
  m.TargetUnit[2] = 6;
  m.MissionSide = 1;
  m.BlockSide = 2;
  m.MaxMissionPoints = 100;
  m.MaxBlockPoints = 50;
  MissionRec& n = *Mission[2];
  n.mType = mDisengage;
  n.TargetGroup[1] = 65792;
  n.TargetGroup[2] = 131328;
  n.x = 10;
  n.y = -20;
  n.MissionSide = 2;
  n.BlockSide = 1;
  Mission[3]->mType = mWaypoint;
  Mission[3]->TargetUnit[1] = 1;

  ASSERT_EQ(GXBsave("TEST"), 0);
  // The order of the keys matters to the reader: +type resets the position and +var the
  // designation, so both are written before +des and +pos. A key with nothing to say, such as
  // +name for an empty name or +type without a keyword, is left out, and headings 480 and 767 are
  // saved as 96 and 383.
  EXPECT_EQ(dir_.Read("TEST.GXB"),
            "# TEST.GXB\r\n"
            "# Generated by Graxor v18.1\r\n"
            "*ves +type hornet +var 1 +name Red_Leader +des 65793 +AI 4 +pos 1000 -2500 +dir 96 +side 1 +eta 0 -end\r\n"
            "*ves +type carrier +var 0 +des 131329 +AI 7 +pos -2147483648 2147483647 +dir 383 +side 2 +eta -25536 -end\r\n"
            "*ves +var 2 +des 0 +AI 0 +pos 0 0 +dir 0 +side 0 +eta 0 -end\r\n"
            "*mis +type destroy +units 5 6 0 +Mside 1 +Bside 2 +Mpts 100 +Bpts 50 -end\r\n"
            "*mis +type disengage +units 0 +groups 65792 131328 0 +pos 10 -20 +Mside 2 +Bside 1 +Mpts 0 +Bpts 0 -end\r\n"
            "*mis +units 1 0 +Mside 0 +Bside 0 +Mpts 0 +Bpts 0 -end\r\n");
  EXPECT_EQ(GXBfile.str(), "TEST.GXB");
  EXPECT_EQ(GXBprettyname.str(), "TEST.GXB");
}

TEST_F(Scenario, EmptyAndCommentOnlyFilesSaveTheTwoHeaderLines) {
  // The third text starts with the DOS end-of-file character, so the block behind it is not read.
  for (std::string text : {std::string(), std::string("# nothing here\r\n#\r\n   \r\n"), std::string("\x1a*ves -end")}) {
    Load(text);
    EXPECT_EQ(VesselIndex, 0);
    EXPECT_EQ(MissionIndex, 0);
    // An empty name saves to the working copy.
    ASSERT_EQ(GXBsave(""), 0);
    EXPECT_EQ(dir_.Read("CURRENT.GXB"), "# CURRENT.GXB\r\n# Generated by Graxor v18.1\r\n");
  }
  // A missing working copy is an empty scenario too.
  ::unlink("CURRENT.GXB");
  GXBreload();
  EXPECT_EQ(VesselIndex, 0);
}

TEST_F(Scenario, ReaderNeverPassesTheTables) {
  std::string text;
  // 1005 vessels and one more with a position of its own: if the reader kept writing to the last
  // slot once the table was full, the 9 would show up in vessel 1000.
  for (int i = 0; i < 1005; ++i) text += "*ves +des 65792 -end\r\n";
  text += "*ves +pos 9 9 -end\r\n";
  // Mission 1: 30 units (with slots outside the table), 12 groups.
  text += "*mis +units -3 5000";
  for (int u = 1; u <= 30; ++u) text += " " + std::to_string(u);
  text += " 0 +groups";
  for (int g = 1; g <= 12; ++g) text += " " + std::to_string(g * 256);
  text += " 65792 0 -end\r\n";
  for (int m = 2; m <= 27; ++m) text += "*mis +Mpts " + std::to_string(m) + " +units 1 0 -end\r\n";
  Load(text);
  EXPECT_EQ(VesselIndex, 1000);
  EXPECT_EQ(TrueVesselIndex, 1000);
  EXPECT_EQ(Vessel[1000]->x, 0);
  EXPECT_EQ(MissionIndex, 25);
  // Missions 26 and 27 carry 26 and 27 points, so a 25 here shows that they did not overwrite the
  // last slot.
  EXPECT_EQ(Mission[25]->MaxMissionPoints, 25);
  const MissionRec& m = *Mission[1];
  for (int u = 1; u <= 24; ++u) EXPECT_EQ(m.TargetUnit[u], u);
  EXPECT_EQ(m.TargetUnit[25], 0);
  for (int g = 1; g <= 9; ++g) EXPECT_EQ(m.TargetGroup[g], g * 256);
  EXPECT_EQ(m.TargetGroup[10], 0);
  // The targets are the 24 units: no vessel has the colour and subgroup of
  // the nine groups kept (65792 came too late for the list).
  EXPECT_EQ(m.Target[24], 24);
  EXPECT_EQ(m.Target[25], 0);

  // A group of 1000 vessels fills the target list up to its closing 0.
  text.clear();
  for (int i = 0; i < 1000; ++i) text += "*ves +des 65792 -end\r\n";
  text += "*mis +units 7 8 0 +groups 65792 0 -end\r\n";
  Load(text);
  EXPECT_EQ(Mission[1]->Target[1], 7);
  EXPECT_EQ(Mission[1]->Target[3], 1);
  // Two units and then the group from vessel 1 on put vessel 997 in place 999. Vessels 7 and 8 are
  // listed twice, as repeats are not removed, and the last three vessels find no room because
  // place 1000 holds the closing 0.
  EXPECT_EQ(Mission[1]->Target[999], 997);
  EXPECT_EQ(Mission[1]->Target[1000], 0);
  // Numbers past 255 carry into the subgroup; every short designation still
  // comes from the tables.
  for (int i = 1; i <= VesselIndex; ++i) {
    ASSERT_NE(Vessel[i]->ShortID.at1(1), '?') << i;
    ASSERT_NE(Vessel[i]->ShortID.at1(2), '?') << i;
  }
  // The first 255 vessels use up the numbers of red alpha, so the 256th is number 1 of the next
  // subgroup.
  EXPECT_EQ(Vessel[256]->ShortID.str(), "RB-1");
}

TEST_F(Scenario, LongMissionLinesAreBrokenForTheReader) {
  std::string text;
  for (int i = 0; i < 3; ++i) text += "*ves -end\r\n";
  text += "*mis +type disengage +units";
  // 24 units of five characters and nine groups of twelve come to 228 characters before the other
  // keys, which pushes the mission past one line.
  for (int u = 0; u < 24; ++u) text += " 1000";
  text += " 0\r\n+groups";
  for (int g = 1; g <= 9; ++g) text += " -2147483647";
  text += " 0 +pos -2147483648 -2147483648 +Mside -2147483648 +Bside -2147483648 +Mpts -2147483648 "
          "+Bpts -2147483648 -end\r\n";
  Load(text);
  std::string first = Snapshot();
  std::string saved = GXBtext("CURRENT.GXB");
  std::istringstream lines(saved);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 256u);  // 255 and the CR
  // Two header lines, three vessels and one unbroken mission would make six line ends; more than
  // six means the mission was split.
  EXPECT_GT(std::count(saved.begin(), saved.end(), '\n'), 6);
  SaveAndReload();
  EXPECT_EQ(Snapshot(), first);
}

TEST_F(Scenario, LoadCopiesToTheWorkingCopyKeepingItsDate) {
  const std::string def = "*ves +pos 1 1 -end\r\n";
  dir_.Write("DEFAULT.GXB", def);
  // A date far in the past, so that a copy stamped with the current time could not pass for one
  // that kept the date.
  struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  ::utimensat(AT_FDCWD, "DEFAULT.GXB", times, 0);
  // An empty name loads DEFAULT.GXB.
  EXPECT_EQ(GXBload(""), 0);
  EXPECT_EQ(VesselIndex, 1);
  EXPECT_EQ(dir_.Read("CURRENT.GXB"), def);
  struct stat st;
  ASSERT_EQ(::stat("CURRENT.GXB", &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
  EXPECT_EQ(GXBfile.str(), "DEFAULT.GXB");
  EXPECT_EQ(GXBprettyname.str(), "DEFAULT.GXB");

  dir_.Write("battle.gxb", "*ves -end *ves -end\r\n");
  EXPECT_EQ(GXBload("BATTLE"), 0);  // ".GXB" appended, found regardless of case
  EXPECT_EQ(VesselIndex, 2);
  // The name is kept as it was asked for, not as the file is spelled on disk.
  EXPECT_EQ(GXBfile.str(), "BATTLE.GXB");
}

TEST_F(Scenario, LoadOfAMissingFileReportsItAndKeepsTheOldScenarioAndNames) {
  const std::string old = "*ves -end *ves -end *ves -end\r\n";
  dir_.Write("OLD.GXB", old);
  ASSERT_EQ(GXBload("OLD.GXB"), 0);
  // Opened after the good load, so the log holds just the report of the failed one and can be
  // compared whole.
  OpenLog();
  EXPECT_EQ(GXBload("NOSUCH"), platform::kDosFileNotFound);
  CloseLog();
  EXPECT_EQ(dir_.Read("GX.LOG"), "Scenario file NOSUCH.GXB not found (error 2)\r\n");
  EXPECT_EQ(VesselIndex, 3);
  // The missing file has to be noticed before the working copy is touched; otherwise the scenario
  // in use would be lost.
  EXPECT_EQ(dir_.Read("CURRENT.GXB"), old);
  EXPECT_EQ(GXBfile.str(), "OLD.GXB");
  EXPECT_EQ(GXBprettyname.str(), "OLD.GXB");
}

TEST_F(Scenario, TheWorkingCopyUnderAnotherNameIsNotCopiedOntoItself) {
  const std::string cur = "*ves +name Keep -end\r\n";
  for (const char* name : {"current.gxb", "./CURRENT.GXB", "Current.Gxb"}) {
    SCOPED_TRACE(name);
    // Written anew for each spelling. Copying the file onto itself could empty it before it is
    // read, so the content is checked as well as the result code.
    dir_.Write("CURRENT.GXB", cur);
    EXPECT_EQ(GXBload(name), 0);
    EXPECT_EQ(dir_.Read("CURRENT.GXB"), cur);
    ASSERT_EQ(VesselIndex, 1);
    EXPECT_EQ(Vessel[1]->VesselName.str(), "Keep");
  }
}

TEST_F(Scenario, AFailedSaveIsReportedAndLosesNothing) {
  Load("*ves -end\r\n");
  ASSERT_EQ(GXBsave("GOOD"), 0);
  const std::string good = dir_.Read("GOOD.GXB");
  ::mkdir("BAD.GXB", 0755);  // a directory cannot be replaced by the file
  OpenLog();
  EXPECT_NE(GXBsave("BAD"), 0);
  CloseLog();
  // rfind with position 0 tests for a prefix; the error number is left open because it depends on
  // how the system refuses the replacement.
  EXPECT_EQ(dir_.Read("GX.LOG").rfind("Error writing scenario file BAD.GXB (error ", 0), 0u);
  EXPECT_EQ(GXBfile.str(), "GOOD.GXB");
  // The temporary file must not be left behind when it cannot take the place of the target.
  EXPECT_FALSE(dir_.Exists("BAD.GXB.tmp~"));
  // Saving the working copy leaves the names alone.
  EXPECT_EQ(GXBsave("current"), 0);
  // "current" is recognised as the working copy without its extension and in lower case, so the
  // scenario keeps the name GOOD.GXB.
  EXPECT_EQ(GXBfile.str(), "GOOD.GXB");
  EXPECT_EQ(dir_.Read("GOOD.GXB"), good);
}

}  // namespace
