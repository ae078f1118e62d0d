// The settings store: reading, lookups, the template writer and the
// settings record.
#include <gtest/gtest.h>

#include <string>

#include "game/GXvar.h"
#include "game/gxCDRom.h"
#include "game/ini.h"
#include "platform/exitchain.h"
#include "tests/support/tempdir.h"

namespace {

using namespace gx;

// The settings table, the gxini record and ErrText are globals that outlive a test, so each test
// starts by resetting them. The bare names GX.INI and GXPROTO.DAT resolve inside the test's own
// scratch folder.
class IniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    IniInitialization();
    gxini = gxinitype{};
    ErrText = "";
  }
  gxtest::TempDir dir;
  // Declared after dir because it is built from dir.path(). Members are destroyed in reverse
  // order, so cd goes before the folder object does.
  gxtest::ChangeDir cd{dir.path()};
};

// Loads GX.INI holding the given lines; returns the halt code, or -1 when
// the settings loaded without a halt.
int LoadWith(const gxtest::TempDir& dir, const std::string& body) {
  // Nothing here clears the table, so a caller that loads several bodies in one test must call
  // IniInitialization between them.
  dir.Write("GX.INI", body);
  try {
    Loadgxini();
  } catch (const platform::HaltRequest& h) {
    return h.code;
  }
  return -1;
}

// Accepted values run from 1 to 64 and are stored as 64 divided by the value, rounded down: 3
// gives 21, and $40 is hexadecimal 64 and gives 1. Text that is no number reads as 0 and so halts
// with code 1, just as 0 itself does.
TEST_F(IniTest, GranularityIsCheckedAndStoredAs64DividedByIt) {
  struct Case {
    const char* value;
    int halt;        // -1: loads
    int stored;
  } cases[] = {
      {"4", -1, 16}, {"64", -1, 1}, {"3", -1, 21}, {"1", -1, 64}, {"$40", -1, 1},
      {"0", 1, 0},   {"65", 1, 0},  {"-4", 1, 0},  {"abc", 1, 0}, {"", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // SetUp runs once per test, not once per case. Without this reset a granularity or an error
    // text from an earlier case could decide the result of a later one.
    IniInitialization();
    ErrText = "";
    int halt = LoadWith(dir, std::string("VESAgranularity=") + c.value + "\r\n");
    EXPECT_EQ(halt, c.halt);
    if (c.halt < 0) {
      EXPECT_EQ(gxini.VESAgranularity, c.stored);
    } else {
      EXPECT_EQ(ErrText.str(), "VESA granularity invalid.  VESA BIOS is probably not installed.");
    }
  }
}

TEST_F(IniTest, MissingFileLeavesTableAndEndsOnTheGranularityCheck) {
  // Stored before the failed load, to show that a missing file does not empty the table.
  SetIniString("CallSign", "Kept");
  EXPECT_EQ(LoadIniFile("GX.INI"), 2);
  EXPECT_EQ(GetIniString("CallSign"), "Kept");
  try {
    Loadgxini();
    // Without this line a Loadgxini that returned normally would let the test pass unnoticed.
    FAIL() << "no halt";
  } catch (const platform::HaltRequest& h) {
    // The table holds CallSign alone, so the granularity reads as empty text and is refused with
    // the same code as an empty value in the file.
    EXPECT_EQ(h.code, 1);
  }
}

TEST_F(IniTest, LinesTakePartOnlyWithEqualsAndNoCommentMark) {
  dir.Write("GX.INI", "# Sound=OFF\r\n; Voices=3\r\nSound\r\nSound = ON\r\n\r\nIRQ=5\r\n");
  ASSERT_EQ(LoadIniFile("GX.INI"), 0);
  EXPECT_EQ(GetIniString("Sound"), "");     // blanks belong to the key and value
  EXPECT_EQ(GetIniString("Sound "), " ON");
  EXPECT_EQ(GetIniString("Voices"), "");
  EXPECT_EQ(GetIniString("irq"), "5");
  // Two lines were stored, "Sound " and "IRQ". The marked lines, the bare word and the empty line
  // took no entry.
  EXPECT_EQ(IniStrings->Index, 2);
}

TEST_F(IniTest, KeysMatchRegardlessOfCaseAndKeepTheirFirstSpelling) {
  SetIniString("CallSign", "Alpha");
  SetIniString("callsign", "Beta");
  EXPECT_EQ(IniStrings->Index, 1);
  // Entries count from 1. The second SetIniString found this entry whatever the case of its key,
  // and replaced just the value.
  EXPECT_EQ(IniStrings->variable[1].str(), "CallSign");
  EXPECT_EQ(GetIniString("CALLSIGN"), "Beta");
  EXPECT_EQ(GetUpperIniString("callSign"), "BETA");
}

TEST_F(IniTest, KeysValuesAndLinesAreCutToTheirWidths) {
  std::string longKey(40, 'K');
  std::string longValue(100, 'v');
  std::string longLine = "Long=" + std::string(300, 'x');
  dir.Write("GX.INI", longKey + "=" + longValue + "\r\n" + longLine + "\r\n");
  ASSERT_EQ(LoadIniFile("GX.INI"), 0);
  EXPECT_EQ(GetIniString(longKey), "");  // stored cut, no longer matches
  // The key was stored as its first 32 characters, and its value of 100 characters as the first
  // 80.
  EXPECT_EQ(GetIniString(longKey.substr(0, 32)), std::string(80, 'v'));
  EXPECT_EQ(GetIniString("Long"), std::string(80, 'x'));
}

// Key0 to Key199 fill the 200 entries. Later new keys are dropped without an error, as the load
// still returns 0, while the closing Key7 line finds its old entry and changes it.
TEST_F(IniTest, AFullTableTakesNoNewKeysAndStillUpdatesOldOnes) {
  std::string body;
  for (int i = 0; i < 5000; ++i) body += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  body += "Key7=changed\r\n";
  dir.Write("GX.INI", body);
  ASSERT_EQ(LoadIniFile("GX.INI"), 0);
  EXPECT_EQ(IniStrings->Index, maxstrings);
  EXPECT_EQ(GetIniString("Key199"), "199");
  EXPECT_EQ(GetIniString("Key200"), "");
  EXPECT_EQ(GetIniString("Key7"), "changed");
}

TEST_F(IniTest, BinaryFileIsReadUpToItsCtrlZ) {
  // The length is given because the text holds a zero byte, at which a plain C string would end: 7
  // bytes for the IRQ line and 8 for the binary one.
  std::string body("IRQ=7\r\n\x01\x02\x00\xff=\x80\r\n", 15);
  // The literal is split because a hex escape takes in all hex digits that follow, and would
  // otherwise swallow the D and A of DMA.
  body += "\x1a" "DMA=3\r\n";
  dir.Write("GX.INI", body);
  ASSERT_EQ(LoadIniFile("GX.INI"), 0);
  EXPECT_EQ(GetIniString("IRQ"), "7");
  EXPECT_EQ(GetIniString("DMA"), "");
}

// Leading blanks, a sign and a $ for hexadecimal are accepted, the sign standing before the $. A
// bad character anywhere, even a trailing blank, makes the whole result 0: "12a" gives 0 and not
// 12. Values wrap to signed 32 bits, so 4294967295 reads as -1.
TEST(IniNumbers, ReadNumberFollowsTheNumberRules) {
  struct Case {
    const char* text;
    Longint value;
  } cases[] = {
      {"12", 12},     {"   12", 12},    {"+5", 5},         {"-5", -5},          {"$FF", 255},
      {"$ff", 255},   {"-$10", -16},    {"12a", 0},        {"", 0},             {"-", 0},
      {"$", 0},       {"12 ", 0},       {"4294967295", -1}, {"4294967296", 0},   {"0x10", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadNumber(c.text), c.value);
  }
  // 70000 - 65536 = 4464.
  EXPECT_EQ(ToInteger(ReadNumber("70000")), 4464);  // 16-bit fields keep the low half
}

// The text is hexadecimal without a mark, so "220" is 2 * 256 + 2 * 16 = 544, and a leading $ is
// an error. A trailing blank counts as a zero digit and shifts the others up, giving 0x2200.
TEST(IniNumbers, HexToIntReadsDigitsFromTheRight) {
  struct Case {
    const char* text;
    Integer value;
    bool error;
  } cases[] = {
      {"220", 544, false}, {"240", 576, false}, {"22G", 0, true}, {"220 ", 0x2200, false},
      {"", 0, false},      {"aBc", 0xABC, false}, {"$220", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts at a value no case expects, so a result of 0 shows that HexToInt wrote it.
    Integer v = 99;
    Boolean e = false;
    HexToInt(c.text, v, e);
    EXPECT_EQ(v, c.value);
    EXPECT_EQ(e, c.error);
  }
}

TEST(IniNumbers, ReadRealTakesDecimalNotationOnly) {
  EXPECT_EQ(ReadReal("0.8"), 0.8L);
  EXPECT_EQ(ReadReal(" 1.25"), 1.25L);
  EXPECT_EQ(ReadReal("-2"), -2.0L);
  EXPECT_EQ(ReadReal("1E2"), 100.0L);
  EXPECT_EQ(ReadReal("0.8x"), 0.0L);
  EXPECT_EQ(ReadReal("NAN"), 0.0L);
  // Too large even for a long double; it gives 0, as malformed text does, and not infinity.
  EXPECT_EQ(ReadReal("1E99999"), 0.0L);
  EXPECT_EQ(ReadReal(""), 0.0L);
}

TEST_F(IniTest, SettingsRecordTakesEveryKey) {
  int halt = LoadWith(dir,
                      "CDaudio=on\r\nControl=joystick\r\nMasterVolume=200\r\nSFXvolume=150\r\n"
                      "VoiceVolume=100\r\nCDvolume=50\r\nGamma=0.8\r\nSubFrames=3\r\n"
                      "VESAgranularity=64\r\nSound=on\r\nBitmappedCapShips=ON\r\nSoundDriver=sbalt\r\n"
                      "Voices=8\r\nIRQ=5\r\nDMA=1\r\nPort=220\r\nModemPort=2\r\nModemSpeed=115200\r\n"
                      "Callsign=Red Leader With A Long Name\r\nFrameAdvance=4\r\nNetLog=1\r\n"
                      "Difficulty=-3\r\n");
  ASSERT_EQ(halt, -1);
  EXPECT_TRUE(CDaudioEnable);
  EXPECT_EQ(gxini.ConsoleControl, 2);
  EXPECT_EQ(gxini.MasterVolume, 200);
  EXPECT_EQ(gxini.SFXvolume, 150);
  EXPECT_EQ(gxini.VoiceVolume, 100);
  EXPECT_EQ(gxini.CDvolume, 50);
  EXPECT_EQ(gxini.Gamma, 0.8L);
  EXPECT_EQ(gxini.Subframes, 3);
  EXPECT_EQ(gxini.VESAgranularity, 1);
  EXPECT_TRUE(gxini.Sound);
  EXPECT_TRUE(gxini.BitCaps);
  EXPECT_EQ(gxini.SoundDriver, SBalt);
  EXPECT_EQ(gxini.SoundVoices, 8);
  EXPECT_EQ(gxini.SoundIRQ, 5);
  EXPECT_EQ(gxini.SoundDMA, 1);
  // The Port setting is read as hexadecimal although it carries no $, unlike the IRQ and DMA
  // numbers.
  EXPECT_EQ(gxini.SoundPort, 0x220);
  // The port sits in the upper 16 bits and the interrupt line in the lower ones.
  EXPECT_EQ(gxini.SoundIrqPort(), (0x220 << 16) | 5);
  EXPECT_EQ(gxini.NetworkModemPort, 2);
  // Above 65535, so this field must be wider than 16 bits.
  EXPECT_EQ(gxini.NetworkModemSpeed, 115200);
  EXPECT_EQ(gxini.NetworkName.str(), "Red Leader With ");  // case kept, cut to 16
  EXPECT_EQ(gxini.FrameAdvance, 4);
  EXPECT_EQ(gxini.NetLog, 1);
  EXPECT_EQ(gxini.Difficulty, -3);
}

TEST_F(IniTest, UnmatchedSwitchesKeepTheirValueAndControlFallsBackToKeyboard) {
  // Set away from their cleared state first, so that a load which wrongly reset them would show.
  // Sound and SoundDriver meet unknown words, while the key for BitCaps is absent from the file.
  gxini.Sound = true;
  gxini.BitCaps = true;
  gxini.SoundDriver = SBalt;
  ASSERT_EQ(LoadWith(dir, "VESAgranularity=4\r\nSound=maybe\r\nControl=mouse\r\nSoundDriver=gus\r\n"), -1);
  EXPECT_TRUE(gxini.Sound);
  EXPECT_TRUE(gxini.BitCaps);
  EXPECT_EQ(gxini.SoundDriver, SBalt);
  EXPECT_EQ(gxini.ConsoleControl, 1);
  EXPECT_FALSE(CDaudioEnable);
}

TEST_F(IniTest, TemplateDecidesTheWrittenFile) {
  dir.Write("GXPROTO.DAT",
            "# Graxor settings\r\nVoices=8\r\nIRQ=7\r\nSound=ON\r\n; comment=kept\r\nno equals here\r\n");
  SetIniString("VOICES", "16");
  SetIniString("IRQ", "");        // empty value: the template's stays
  SetIniString("Unlisted", "x");  // not in the template: dropped
  ASSERT_EQ(WriteIniFile("GX.INI", "GXPROTO.DAT"), 0);
  // The output follows the template's lines, order and key spelling: VOICES from the table fills
  // the line written as Voices. Sound has no entry in the table, so the template's value stays,
  // and the comment line is copied although it holds an equals sign.
  EXPECT_EQ(dir.Read("GX.INI"),
            "# Graxor settings\r\nVoices=16\r\nIRQ=7\r\nSound=ON\r\n; comment=kept\r\nno equals here\r\n");
}

TEST_F(IniTest, MissingTemplateLeavesTheOutputAsItWas) {
  dir.Write("GX.INI", "Voices=3\r\n");
  SetIniString("Voices", "9");
  EXPECT_NE(WriteIniFile("GX.INI", "GXPROTO.DAT"), 0);
  EXPECT_EQ(dir.Read("GX.INI"), "Voices=3\r\n");
}

// The game's own rewrite, when the player leaves the configuration menu or
// the flight bay: a template that would drop the player's settings leaves
// GX.INI as it was; a good one is written through.
TEST_F(IniTest, GameRewriteKeepsTheSettingsFromADamagedTemplate) {
  const std::string good = gxtest::ReadFileText(std::string(GX_RUN_DIR) + "/GXPROTO.DAT");
  const std::string player = "VESAgranularity=64\r\nVoices=3\r\n";
  struct Case {
    const char* what;
    std::string proto;
    bool written;
  };
  // The case without the granularity puts a # before that key, which turns its line into a
  // comment. The rest of that template is intact, so one lost setting is enough to refuse it.
  const Case cases[] = {
      {"empty", "", false},
      {"garbled", std::string("\x01\xfe=\x7f\r\n\x1a", 7), false},
      {"cut in half", good.substr(0, good.size() / 2), false},
      {"without the granularity", std::string(good).replace(good.find("VESAgranularity="), 1, "#V"), false},
      {"good", good, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IniInitialization();
    dir.Write("GX.INI", player);
    dir.Write("GXPROTO.DAT", c.proto);
    LoadIniFile("GX.INI");
    // Comes after the load, as the player's change would; in the other order the file's Voices=3
    // would overwrite the 9.
    SetIniString("Voices", "9");
    EXPECT_EQ(WriteSettingsFile() == 0, c.written);
    if (c.written) {
      // The leading line break ties the match to a whole line, so a longer key ending in Voices
      // cannot satisfy it.
      EXPECT_NE(dir.Read("GX.INI").find("\r\nVoices=9\r\n"), std::string::npos);
      EXPECT_NE(dir.Read("GX.INI").find("VESAgranularity=64\r\n"), std::string::npos);
    } else {
      EXPECT_EQ(dir.Read("GX.INI"), player);
    }
  }
}

TEST_F(IniTest, SmallerTableOfTheConfigurator) {
  // Replaces the table from SetUp by one with room for 100 entries. Of the 150 different keys the
  // last 50 find no place and are dropped.
  IniInitialization(100);
  for (int i = 0; i < 150; ++i) SetIniString("K" + std::to_string(i), "v");
  EXPECT_EQ(IniStrings->Index, 100);
}

}  // namespace
