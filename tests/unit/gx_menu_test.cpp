// The flight bay, the external programs and the configuration menu, driven
// by keys as a player drives them: the file list and its scrolling, loading
// a scenario, the force tally, the difficulty, GX.INI rewritten on leaving;
// the generators' hand-over file; the configuration's lists, labels and
// values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GXinit.h"
#include "game/GXvar.h"
#include "game/gx_config.h"
#include "game/gx_external.h"
#include "game/gx_menu.h"
#include "game/gx_start.h"
#include "game/gxgxb.h"
#include "game/gxnet.h"
#include "game/ini.h"
#include "platform/console.h"
#include "platform/speaker.h"
#include "tests/unit/menus_fixture.h"

namespace {

using namespace gx;
using gxtest::Char;
using gxtest::Extended;
using gxtest::Keys;
using gxtest::Repeat;

const gxtest::Keystroke kUp = Extended(gxtest::kUp), kDown = Extended(gxtest::kDown), kEnter = Char(13);

// "*ves" lines of a scenario: one per (type, side).
std::string Scenario(const std::vector<std::pair<const char*, int>>& vessels) {
  std::string s;
  for (const auto& v : vessels)
    s += std::string("*ves +type ") + v.first + " +var 0 +pos 0 0 +dir 0 +side " + std::to_string(v.second) +
         " +eta 0 -end\r\n";
  return s;
}

class Bay : public gxtest::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    InitializeGeneralRecords();
    ClearRecords();
    BuildTrigTables();
    dir_.Write("GXPROTO.DAT", gxtest::ReadFileText(std::string(GX_RUN_DIR) + "/GXPROTO.DAT"));
    dir_.Write("GX.INI", "VESAgranularity=64\r\nDifficulty=0\r\n");
    LoadIniFile("GX.INI");
    StartNet();
  }
  static std::string Text(const FieldType& f) { return f.Text.str(); }
  static std::string Name(const FieldType& f) { return f.FieldName.str(); }
};

TEST_F(Bay, TheListHoldsScenariosThenGroupingsRegardlessOfCase) {
  // Left out: a name longer than a field's name, and names that the
  // generator's command tail would split or the bay could not show.
  for (const char* f : {"b.scn", "Z.GXB", "a.gxb", "C.SCN", "readme.txt", "longer_than_field.gxb", "two words.gxb",
                        "tab\tx.scn", "line\nx.gxb", "bell\a.scn"})
    dir_.Write(f, "");
  EXPECT_EQ(ListScenarioFiles(), (std::vector<std::string>{"Z.GXB", "a.gxb", "C.SCN", "b.scn"}));
  for (int k = 0; k < 300; ++k) dir_.Write("s" + std::to_string(1000 + k) + ".gxb", "");
  EXPECT_EQ(ListScenarioFiles().size(), 255u);
}

TEST_F(Bay, FieldsFollowTheListAndTheScrollPosition) {
  struct Case {
    const char* what;
    int files, scroll;
    const char* up;
    const char* down;
    std::vector<std::string> shown;
  } cases[] = {
      {"no files", 0, 0, " ", " ", {"", "", "", "", ""}},
      {"five files", 5, 0, " ", " ", {"F1", "F2", "F3", "F4", "F5"}},
      {"seven files at the top", 7, 0, " ", "[DOWN]", {"F1", "F2", "F3", "F4", "F5"}},
      {"seven files at the bottom", 7, 2, "[UP]", " ", {"F3", "F4", "F5", "F6", "F7"}},
      {"three files", 3, 0, " ", " ", {"F1", "F2", "F3", "", ""}},
  };
  ScreenFieldsType s;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> files;
    for (int k = 1; k <= c.files; ++k) files.push_back("F" + std::to_string(k));
    BuildFlightBayFields(s, files, c.scroll);
    EXPECT_EQ(s.Fields, 12);
    EXPECT_EQ(Text(s.Field[1]), c.up);
    EXPECT_EQ(Text(s.Field[7]), c.down);
    for (int k = 1; k <= 5; ++k) {
      EXPECT_EQ(Name(s.Field[1 + k]), c.shown[k - 1]);
      EXPECT_EQ(Text(s.Field[1 + k]), c.shown[k - 1]);
    }
  }
  EXPECT_EQ(Name(s.Field[8]), "GAME");
  EXPECT_EQ(Text(s.Field[12]), "Back to Main Menu");
  EXPECT_EQ(s.Field[6].MinY, 90);
  EXPECT_EQ(s.Field[6].MaxY, 102);
}

TEST(LevelLabel, NamesEveryLevelAndNothingElse) {
  EXPECT_EQ(LevelLabel(-5), "Difficulty: Training Drones");
  EXPECT_EQ(LevelLabel(0), "Difficulty: Average");
  EXPECT_EQ(LevelLabel(5), "Difficulty: Terror!");
  EXPECT_EQ(LevelLabel(6), "");
  EXPECT_EQ(LevelLabel(-6), "");
}

TEST_F(Bay, TheForceTallyCountsNamesPerSide) {
  dir_.Write("CURRENT.GXB", Scenario({{"hornet", 1}, {"hornet", 2}, {"hornet", 1}, {"typhoon", 1}, {"hornet", 1},
                                      {"hornet", 2}}));
  GXBreload();
  const std::string hornet = Vessel[1]->ClassName.str(), typhoon = Vessel[4]->ClassName.str();
  EXPECT_EQ(ForceListLines(), (std::vector<std::string>{"--#-Vessel Type", "  3xBlue " + hornet, "  2xRed  " + hornet,
                                                         "  1xBlue " + typhoon}));
  for (int i = 1; i <= TrueVesselIndex; ++i) EXPECT_FALSE(Vessel[i]->OnScreen);
}

// The bay opens on "Play Game" (field 8); Up from there reaches the arrows
// and the file fields.
TEST_F(Bay, ScrollingStopsAtTheLastPageAndAChosenScenarioIsLoaded) {
  for (char c = 'A'; c <= 'G'; ++c) dir_.Write(std::string(1, c) + ".GXB", Scenario({{"hornet", c % 2 + 1}}));
  gxtest::KeyFeed keys(Repeat(kUp, 1) + Repeat(kEnter, 3) + Repeat(kUp, 5) + Keys("\r") + Repeat(kDown, 10) +
                       Keys("\r"));
  platform::SpeakerClearLog();
  GameMenu();
  EXPECT_TRUE(keys.Done());
  // Three times down over seven names moves the list two steps: the first
  // name shown is the third.
  EXPECT_EQ(GXBprettyname.str(), "C.GXB");
  EXPECT_EQ(dir_.Read("CURRENT.GXB"), dir_.Read("C.GXB"));
  // The choice beeps at 1000 Hz.
  bool beeped = false;
  for (const auto& t : platform::SpeakerLog()) beeped = beeped || t.hz == 1000;
  EXPECT_TRUE(beeped);
}

TEST_F(Bay, LeavingRewritesGXINIFromItsTemplateWithTheDifficultyChosen) {
  struct Case {
    const char* what;
    std::vector<gxtest::Keystroke> list;  // keys in the difficulty list
    int level;
    const char* stored;
  } cases[] = {
      {"nothing changed", {}, 0, "Difficulty=0"},
      {"one down: Hard", {kDown, kEnter}, 1, "Difficulty=1"},
      // A key that is no choice keeps the difficulty as it was.
      {"a key", {Char('x')}, 0, "Difficulty=0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UserLevel = 0;
    SetIniString("Difficulty", "0");
    dir_.Write("GX.INI", "VESAgranularity=64\r\n");
    std::vector<gxtest::Keystroke> keys = Repeat(kDown, 3);  // to "LEVEL"
    if (!c.list.empty()) keys = keys + Keys("\r") + c.list;
    keys = keys + Repeat(kDown, 1) + Keys("\r");  // "QUIT"
    gxtest::KeyFeed feed(keys);
    GameMenu();
    EXPECT_TRUE(feed.Done());
    EXPECT_EQ(UserLevel, c.level);
    const std::string ini = dir_.Read("GX.INI");
    EXPECT_EQ(ini.substr(0, 33), "# GX.INI - settings of the game.\r");
    EXPECT_NE(ini.find(std::string("\r\n") + c.stored + "\r\n"), std::string::npos) << ini;
  }
}

TEST_F(Bay, ACapitalDDoesNotOpenTheCommandInterpreter) {
  gxtest::KeyFeed feed(Keys("D") + Repeat(kDown, 4) + Keys("\r"));
  GameMenu();
  EXPECT_TRUE(feed.Done());
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(platform::ConsoleRowText(row).find("Shelling"), std::string::npos);
}

class External : public Bay {};

// Without the programs the hand-over file of an earlier run is loaded again,
// and without one RANDOM.GXB as it was.
TEST_F(External, WithoutTheProgramsTheLastHandOverIsLoaded) {
  OpenLog();
  dir_.Write("RANDOM.GXB", Scenario({{"hornet", 1}}));
  RandomizeGXB();
  EXPECT_EQ(GXBprettyname.str(), "RANDOM.GXB");
  EXPECT_EQ(TrueVesselIndex, 1);
  dir_.Write("TEMPGXB.GXB", Scenario({{"hornet", 1}, {"typhoon", 2}}));
  ScenarioGXB("convoy.scn");
  EXPECT_EQ(TrueVesselIndex, 2);
  EXPECT_EQ(dir_.Read("RANDOM.GXB"), dir_.Read("TEMPGXB.GXB"));
  ScenarioGXB("fleet.scn");
  CloseLog();
  const std::string log = dir_.Read("GX.LOG");
  EXPECT_NE(log.find("GRXSCN.EXE external convoy.scn\r\nGRXSCN.EXE external fleet.scn\r\n"), std::string::npos) << log;
}

class Configuration : public Bay {};

TEST(ConfigurationLabels, FrameRateAndCallsign) {
  EXPECT_EQ(FrameRateLabel("0"), " AUTO FPS");
  EXPECT_EQ(FrameRateLabel("2"), " 25.6 FPS");
  EXPECT_EQ(FrameRateLabel("5"), " 64.0 FPS");
  EXPECT_EQ(FrameRateLabel("00"), " 0.0 FPS");
  EXPECT_EQ(FrameRateLabel("fast"), " 0.0 FPS");
  EXPECT_EQ(PrintableCallsign(std::string("Ace\x01 \x7f\x80One\x1b", 11)), "Ace One");
}

TEST_F(Configuration, FieldsShowTheSettingsTable) {
  LoadIniFile("GXPROTO.DAT");
  SetIniString("SubFrames", "2");
  SetIniString("Callsign", "Ace");
  ScreenFieldsType s;
  s.CurrentSelection = 4;
  BuildConfigurationFields(s);
  EXPECT_EQ(s.CurrentSelection, 4);
  EXPECT_EQ(s.Fields, 7);
  EXPECT_EQ(Text(s.Field[2]), "DISPLAY: 640x480 GAMMA 1.0 25.6 FPS");
  EXPECT_EQ(Text(s.Field[3]), "Sound: ON CD Audio: OFF (16 voices)");
  EXPECT_EQ(Text(s.Field[4]), "Sound Hardware: SB PORT 220 IRQ5 DMA1");
  EXPECT_EQ(Text(s.Field[5]), "Callsign: Ace Frame Advance: 1");
  EXPECT_EQ(Text(s.Field[6]), "Modem Port: COM1 Modem Speed: 9600");
  EXPECT_EQ(s.Field[7].MinY, 280);
  EXPECT_EQ(s.Field[7].MaxY, 310);
}

// Values chosen in the lists reach GX.INI when the menu is left and are
// read again; a key that is no choice and Esc in the callsign box keep the
// old values.
TEST_F(Configuration, ChosenValuesAreWrittenAndReadAgain) {
  LoadIniFile("GXPROTO.DAT");
  SetIniString("VESAgranularity", "64");
  SetIniString("Control", "Joystick");
  // The highlight stays on the field last chosen.
  const std::vector<gxtest::Keystroke> keys =
      // Control (field 1): Keyboard, the fourth entry.
      Keys("\r") + Repeat(kDown, 3) + Keys("\r") +
      // Sound hardware (field 4), DMA: its list opens on "1 (Default)"; up
      // one is "0".
      Repeat(kDown, 3) + Keys("\r") + Repeat(kDown, 3) + Keys("\r") + Repeat(kUp, 1) + Keys("\r") +
      // IRQ: a key that is no choice.
      Keys("\r") + Repeat(kDown, 2) + Keys("\r") + Keys("x") +
      // Network (field 5), callsign: typed over "Pilot" and taken, then
      // typed and abandoned with Esc.
      Repeat(kDown, 1) + Keys("\r") + Keys("\r") + Keys("\b\b\b\b\bRed\x01" "5\r") + Keys("\r") + Keys("\r") +
      Keys("Nobody\x1b") +
      // Display (field 2), frame rate: 38.4fps.
      Repeat(kUp, 3) + Keys("\r") + Keys("\r") + Repeat(kDown, 3) + Keys("\r") +
      // Return to the main menu (field 7).
      Repeat(kDown, 5) + Keys("\r");
  gxtest::KeyFeed feed(keys);
  ConfigurationMenu();
  EXPECT_TRUE(feed.Done());
  const std::string ini = dir_.Read("GX.INI");
  for (const char* line : {"Control=Keyboard", "DMA=0", "IRQ=5", "CallSign=Red5", "SubFrames=3"})
    EXPECT_NE(ini.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line << "\n" << ini;
  EXPECT_EQ(gxini.ConsoleControl, 1);
  EXPECT_EQ(gxini.SoundDMA, 0);
  EXPECT_EQ(gxini.Subframes, 3);
  EXPECT_EQ(gxini.NetworkName.str(), "Red5");
}

// Leaving the menu with an empty template keeps the player's GX.INI, which
// the rewrite would otherwise leave empty.
TEST_F(Configuration, AnEmptyTemplateLeavesGxIniAsItWas) {
  dir_.Write("GXPROTO.DAT", "");
  gxini.Sound = false;  // the menu restarts the sound system on leaving
  SetIniString("Control", "Joystick");
  gxtest::KeyFeed feed(Repeat(kDown, 6) + Keys("\r"));
  ConfigurationMenu();
  EXPECT_TRUE(feed.Done());
  EXPECT_EQ(dir_.Read("GX.INI"), "VESAgranularity=64\r\nDifficulty=0\r\n");
}

}  // namespace
