// The after-battle reports of small battles set up by hand, with the lines
// worked out from the report formats: the timing line, the carnage and
// mission rows, the verdict, the identification column, every fate, the
// damage triples and the weapon runs; a report that cannot be written; and
// the viewer's keys and page.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/GXvar.h"
#include "game/gx_report.h"
#include "game/gx_start.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/graph.h"
#include "platform/video.h"
#include "tests/unit/game_fixture.h"
#include "tests/unit/menus_fixture.h"

namespace {

using namespace gx;

// Splits a report at LF and strips the CR that each line must end in. The CR check is an EXPECT,
// so one bad line is reported by file name and the comparison of the rest still runs.
std::vector<std::string> FileLines(const gxtest::TempDir& dir, const std::string& name) {
  std::vector<std::string> out;
  std::stringstream ss(dir.Read(name));
  std::string line;
  while (std::getline(ss, line)) {
    EXPECT_FALSE(line.empty() || line.back() != '\r') << name << ": a line without CR LF";
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// Hundredths of a day as the time of day.
platform::TimeOfDay At(long long t) {
  // An hour is 360000 hundredths, a minute 6000, a second 100. Example: 8639000 gives hour 23,
  // minute 1439 % 60 = 59, second 86390 % 60 = 50, hundredths 0. The hour is not wrapped, so t has
  // to lie within one day.
  return {static_cast<int>(t / 360000), static_cast<int>(t / 6000 % 60), static_cast<int>(t / 100 % 60),
          static_cast<int>(t % 100)};
}

class Reports : public gxtest::GameTest {
 protected:
  gxtest::TempDir dir_;
  // Built from dir_ and destroyed before it, so the order of these two members matters. The tests
  // name the reports without a path and find them in this directory.
  gxtest::ChangeDir cd_{dir_.path()};

  void TearDown() override {
    // The pinned clock is global state and has to be taken back, or tests that run later would
    // read it.
    platform::SetTimeOfDaySource(nullptr);
    GameTest::TearDown();
  }

  // The battle began at 23:59:50.00 and the reports are written ten
  // seconds after midnight: 20 seconds of 256 frames and 512 sub-frames.
  void PinTime(long long begin = 8639000, long long now = 1000) {
    // Kept in hundredths of the day. With the defaults now is smaller than begin, so the elapsed
    // time needs a day added: 1000 + 8640000 - 8639000 = 2000 hundredths, or 20 seconds.
    BeginningOfTimeAsWeKnowIt = static_cast<Real>(begin);
    // now is captured by value because the source is called long after PinTime has returned.
    platform::SetTimeOfDaySource([now] { return At(now); });
  }

  // An empty name is allowed: the reports then show the ClassName, as they do for vessel 2 of
  // MixedBattle.
  static VesselRec& Ship(int slot, int side, const char* name, int armor, int armorMax) {
    VesselRec& v = gxtest::EnterVessel(slot, side);
    v.VesselName = name;
    v.Armor = static_cast<Integer>(armor);
    v.ArmorMax = static_cast<Integer>(armorMax);
    return v;
  }
  static PayloadRec& Gun(VesselRec& v, int slot, const char* name) {
    v.Payload[slot] = new PayloadRec;
    v.Payload[slot]->Name = name;
    // Only ever raises the count to the highest slot filled, so the slots may be filled in any
    // order.
    if (v.NumberOfWeapons < slot) v.NumberOfWeapons = static_cast<Byte>(slot);
    return *v.Payload[slot];
  }

  // Nine vessels with every fate, two missions, points of 117 to 112.
  void MixedBattle() {
    VesselRec& leader = Ship(1, 1, "Blue Leader", 0, 50);
    leader.Kills = 2;
    leader.ePoints = 100;
    // The killer is a slot number and the weapon a payload slot of that killer: vessel 5, payload
    // 1, which is entered below as "Laser".
    leader.KilledBy = 5;
    leader.KilledByWeapon = 1;
    // Deaths are stored as frames. At 12.8 frames a second, frame 64 is the +5.00s of the summary
    // report, while the damage report prints the frame itself.
    leader.TimeOfDeath = 64;
    leader.ShieldDamage[1] = 30, leader.InternalDamage[1] = 70;
    leader.ShieldDamage[2] = 5, leader.InternalDamage[2] = 0;
    // Damage at index 0 is kept out of the totals and shows up only in the last triple of a row.
    leader.ShieldDamage[0] = 10, leader.InternalDamage[0] = 20;
    leader.ShieldHits[1] = 3, leader.InternalHits[1] = 4, leader.ShieldHits[2] = 1;
    VesselRec& lancet = Ship(2, 1, "", 250, 250);
    lancet.ClassName = "FF Lancet";
    lancet.Disengaged = true;
    lancet.ShortID = "FF-1";
    VesselRec& late = Ship(3, 1, "Late One", 40, 40);
    late.ETA = 500;
    // Inactive with an ETA still set is what makes the fate "Never arrived".
    late.Active = false;
    late.ShortID = "LT-1";
    Ship(4, 1, "Wingman", 30, 30).DockedTo = 6;
    VesselRec& raider = Ship(5, 2, "Raider", 0, 60);
    raider.Kills = 1;
    raider.ePoints = 105;
    // KilledByWeapon is not set here, so the reports print an empty weapon name, which leaves two
    // blanks in "Destroyed by  from".
    raider.KilledBy = 7;
    raider.TimeOfDeath = 128;
    raider.ShortID = "RA-1";
    // Two payloads of the same name in neighbouring slots, followed by another name: the weapon
    // report has to merge the first two into one line and start a new one for the third.
    PayloadRec& a = Gun(raider, 1, "Laser");
    a.ShieldHits[1] = 2, a.InternalHits[1] = 1, a.ShotsFired = 10, a.ShieldDamage[1] = 20, a.InternalDamage[1] = 5;
    PayloadRec& b = Gun(raider, 2, "Laser");
    b.ShieldHits[2] = 1, b.ShotsFired = 5, b.ShieldDamage[2] = 4;
    PayloadRec& c = Gun(raider, 3, "Rocket");
    c.InternalHits[1] = 3, c.ShotsFired = 3, c.InternalDamage[1] = 30, c.ShieldDamage[0] = 7, c.InternalDamage[0] = 30;
    Ship(6, 1, "CV Gryphon", 2500, 2500);
    VesselRec& two = Ship(7, 2, "Red Two", 60, 60);
    two.FriendlyKills = 1;
    two.ShortID = "RA-2";
    Ship(8, 0, "Derelict Hulk", 10, 10);
    VesselRec& down = Ship(9, 1, "Went Down", 20, 20);
    down.DockedTo = 6;
    // Wingman is docked to the same carrier but active, and counts as landed. Being inactive turns
    // the same docking into "Went down with".
    down.Active = false;
    MissionIndex = 2;
    MissionRec& m1 = *Mission[1];
    m1.mType = mDestroy, m1.MissionSide = 1, m1.BlockSide = 2, m1.Target[1] = 5, m1.Target[2] = 7;
    MissionRec& m2 = *Mission[2];
    m2.mType = mDisengage, m2.MissionSide = 2, m2.BlockSide = 1, m2.Target[1] = 2, m2.Target[2] = 3;
    // Mission 1 is left without maximum points to reach the 100 per cent case. Here 25 points at
    // one target of two give 12.5, which rounds to the even 12 for both sides.
    m2.MaxMissionPoints = 25, m2.MaxBlockPoints = 25;
    // 256 frames at 12.8 a second are the 20 seconds that PinTime sets, hence 100 per cent. The
    // 512 sub-frames over 20 seconds give 25.60 fps, and DesyncFrame 128 is second 10.
    FrameCount = 256;
    SubFrameCount = 512;
    DesyncFrame = 128;
    PinTime();
  }
};

const std::string kTiming =
    "Total Time: 20.00 seconds   Average Frame Rate 25.60 fps (100.00% real time to game time ratio)";

TEST_F(Reports, VictoryReportOfMissionsFatesAndADraw) {
  MixedBattle();
  ASSERT_EQ(VictoryReport(), 0);
  const std::vector<std::string> want = {
      "Sensor Log Analysis of battle:  [Victory Report Summary]",
      kTiming,
      "                    | Missn  %      Mission",
      "                    | Score  Cmpltd Status       Description",
      std::string(60, '-'),
      // Red lost 1 of the 3 vessels not Blue's (the side-0 hulk counts).
      "Blue Mission # 0    |  105   33%    FAILURE      Destroy enemy forces.",
      // No points to reach: 100 per cent.
      "Blue Mission # 1    |    0  100%    SUCCESS      Destroy RA-1 RA-2 ",
      // One of two disengaged: round(12.5) = 12 of 25.
      "Blue Mission # 2    |   12   48%    FAILURE      Prevent disengagement of FF-1 LT-1 ",
      std::string(26, '-'),
      "Blue Total             117",
      "",
      " Red Mission # 0    |  100   14%    FAILURE      Destroy enemy forces.",
      " Red Mission # 1    |    0  100%    SUCCESS      Protect RA-1 RA-2 ",
      " Red Mission # 2    |   12   48%    FAILURE      Disengage FF-1 LT-1 ",
      std::string(26, '-'),
      " Red Total             112",
      "",
      "FINAL RESULT:  DRAW",
  };
  // The whole file is compared, blank lines and trailing blanks included. The totals are 105 + 0 +
  // 12 = 117 and 100 + 0 + 12 = 112, a ratio of about 1.04, which is still a draw.
  EXPECT_EQ(FileLines(dir_, "VICTORY.REP"), want);
}

TEST_F(Reports, VictoryReportOfASubstantialBlueVictory) {
  Ship(1, 1, "B1", 0, 10).ePoints = 100;
  Ship(2, 1, "B2", 10, 10);
  // All eight Red vessels are worth 250 points but only slot 3 has armour 0, so Blue scores 250
  // and not 2000.
  for (int i = 3; i <= 10; ++i) Ship(i, 2, "R", i == 3 ? 0 : 10, 10).ePoints = 250;
  PinTime();
  ASSERT_EQ(VictoryReport(), 0);
  const auto lines = FileLines(dir_, "VICTORY.REP");
  // Without missions there are five heading lines, then a mission 0 row, rule, total and blank
  // line for each side, then the result.
  ASSERT_EQ(lines.size(), 14u);
  // 1 of 8 is 12.5 per cent: to the even 12. 1 of 2 is a draw.
  EXPECT_EQ(lines[5], "Blue Mission # 0    |  250   12%    FAILURE      Destroy enemy forces.");
  EXPECT_EQ(lines[9], " Red Mission # 0    |  100   50%    DRAW         Destroy enemy forces.");
  // 250 to 100 is a ratio of 2.5, between the 2.0 and 3.0 rows of the Verdict test below.
  EXPECT_EQ(lines[13], "FINAL RESULT:  SUBSTANTIAL BLUE VICTORY!");
}

// The name follows the ratio of the larger score to the smaller: 1.05 is a draw, 1.10 marginal,
// 4.99 decisive and 5.00 astounding. A loser with 0 points has no ratio and is named apart.
TEST(Verdict, ThePointRatiosName) {
  struct Case {
    Longint blue, red;
    const char* verdict;
  } cases[] = {
      {250, 100, "SUBSTANTIAL BLUE VICTORY!"}, {100, 250, "SUBSTANTIAL RED VICTORY!"},
      {300, 100, "DECISIVE BLUE VICTORY!"},    {105, 100, "DRAW"},
      {100, 100, "DRAW"},                      {110, 100, "MARGINAL BLUE VICTORY!"},
      {150, 100, "TACTICAL BLUE VICTORY!"},    {200, 100, "SUBSTANTIAL BLUE VICTORY!"},
      {499, 100, "DECISIVE BLUE VICTORY!"},    {500, 100, "ASTOUNDING BLUE VICTORY!"},
      {500, 0, "FLAWLESS BLUE VICTORY!"},      {0, 40, "FLAWLESS RED VICTORY!"},
      // Nobody scored: nobody won.
      {0, 0, "DRAW"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.blue) + ":" + std::to_string(c.red));
    EXPECT_EQ(Verdict(c.blue, c.red), c.verdict);
  }
}

TEST_F(Reports, SummaryReportGivesEveryFateAndTheFailedSyncCheck) {
  MixedBattle();
  ASSERT_EQ(GenerateSummaryReportPerShip(), 0);
  const std::vector<std::string> want = {
      "Sensor Log Analysis of battle:  [Summary Per Ship]",
      kTiming,
      "                     | Kills |   Armor   | ",
      "      Identification |Foe/Fnd| Now / Max | Disposition",
      std::string(56, '-'),
      "  1:BLUE Blue Leader |  2/  0     0/   50   Destroyed by Laser from ENEMY RED Raider #5 at time index +5.00s",
      "  2:BLUE FF Lancet   |  0/  0   250/  250   [Disengaged]",
      "  3:BLUE Late One    |  0/  0    40/   40   [Never arrived]",
      "  4:BLUE Wingman     |  0/  0    30/   30   [Survived - Landed on CV Gryphon]",
      "  5:RED  Raider      |  1/  0     0/   60   Destroyed by  from FRIENDLY RED Red Two #7 at time index +10.00s",
      "  6:BLUE CV Gryphon  |  0/  0  2500/ 2500   [Survived]",
      "  7:RED  Red Two     |  0/  1    60/   60   [Survived]",
      "  8:???? Derelict Hul|  0/  0    10/   10   [Survived]",
      "  9:BLUE Went Down   |  0/  0    20/   20   [Destroyed - Went down with CV Gryphon]",
      "Randseed Sync Check: FAILED AT 10.00 SECONDS",
  };
  EXPECT_EQ(FileLines(dir_, "SHIP-SUM.REP"), want);
  // -1 stands for a battle that never lost step; a frame number of 0 or more would not do as that
  // mark.
  DesyncFrame = -1;
  ASSERT_EQ(GenerateSummaryReportPerShip(), 0);
  EXPECT_EQ(FileLines(dir_, "SHIP-SUM.REP").back(), "Randseed Sync Check: PASSED");
}

// The timing line of a battle past midnight, of a battle long enough that
// frames times 10000 leave 32 bits, and of one that took no time at all.
TEST_F(Reports, TimingLineAcrossMidnightLongAndEmptyBattles) {
  // In the long case 1059840 frames / 12.8 are 82800 seconds and 5299200 sub-frames / 82800 are 64
  // fps. The empty case must print zeros where both divisions would have a zero divisor.
  struct Case {
    const char* what;
    long long begin, now;
    Longint frames, subframes;
    const char* line;
  } cases[] = {
      {"past midnight", 8639000, 1000, 256, 512, kTiming.c_str()},
      {"23 hours", 0, 8280000, 1059840, 5299200,
       "Total Time: 82800.00 seconds   Average Frame Rate 64.00 fps (100.00% real time to game time ratio)"},
      {"no time", 4000, 4000, 0, 0,
       "Total Time: 0.00 seconds   Average Frame Rate 0.00 fps (0.00% real time to game time ratio)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PinTime(c.begin, c.now);
    FrameCount = c.frames;
    SubFrameCount = c.subframes;
    ASSERT_EQ(GenerateSummaryReportPerShip(), 0);
    EXPECT_EQ(FileLines(dir_, "SHIP-SUM.REP")[1], c.line);
  }
}

TEST_F(Reports, DamageReportRowsOfTriples) {
  MixedBattle();
  ASSERT_EQ(GenerateDamageReportPerShip(), 0);
  const auto lines = FileLines(dir_, "SHIP-DAM.REP");
  // Five heading lines and one row for each of the nine vessels; this report has no sync line.
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[4], std::string(143, '-'));
  // The triples are shield + internal = sum: total damage, total hits, then damage at index 1, 2
  // and 0. The total is 30 + 5 = 35 and 70 + 0 = 70, without the 10 + 20 of index 0.
  EXPECT_EQ(lines[5], std::string("  1:BLUE Blue Leader |  2/  0     0/   50") + "   35+   70=  105 " + "    4+    4=    8 " +
                          "   30+   70=  100 " + "    5+    0=    5 " + "   10+   20=   30 " + "   " +
                          "Killed by Laser from RED Raider #5 on frame 64");
  // The vessel that the summary calls disengaged is plainly "[Survived]" in this report.
  EXPECT_EQ(lines[6], std::string("  2:BLUE FF Lancet   |  0/  0   250/  250") + "    0+    0=    0 " +
                          "    0+    0=    0 " + "    0+    0=    0 " + "    0+    0=    0 " + "    0+    0=    0 " +
                          "   " + "[Survived]");
  // The fate starts after 41 columns of identification, kills and armour, five triples of 18 and
  // three blanks, at offset 134.
  EXPECT_EQ(lines[9].substr(41 + 5 * 18 + 3), "Killed by  from RED Red Two #7 on frame 128");
}

TEST_F(Reports, WeaponReportTotalsAndOneLinePerRunOfNames) {
  MixedBattle();
  ASSERT_EQ(GenerateWeaponReportPerShip(), 0);
  const auto lines = FileLines(dir_, "SHIP-WEP.REP");
  // The raider: payloads Laser, Laser, Rocket.
  std::size_t at = 0;
  while (at < lines.size() && lines[at].rfind("  5:", 0) != 0) ++at;
  // Vessels take a varying number of lines here, so the row is searched for by its number. The
  // ASSERT keeps the weapon lines below it within the vector.
  ASSERT_LT(at + 2, lines.size());
  // Hits are 3 shield + 4 internal = 7 of 10 + 5 + 3 = 18 shots. Percentages are cut, not rounded:
  // 7/18 is 38.9 and prints 38. The shield and internal shares are of the hits, 3/7 and 4/7.
  EXPECT_EQ(lines[at], std::string("  5:RED  Raider      |") + "    7 of    18 ( 38%)     3 ( 42%)     4 ( 57%) " +
                           "   24+   35=   59 " + "   20+   35=   55 " + "    4+    0=    4 " + "    7+   30=   37 ");
  // Both Laser slots together: 2 + 1 shield hits and 1 internal hit of 10 + 5 shots.
  EXPECT_EQ(lines[at + 1], std::string("                Laser|") + "    4 of    15 ( 26%)     3 ( 75%)     1 ( 25%) " +
                               "   24+    5=   29 " + "   20+    5=   25 " + "    4+    0=    4 " + "    0+    0=    0 ");
  EXPECT_EQ(lines[at + 2], std::string("               Rocket|") + "    3 of     3 (100%)     0 (  0%)     3 (100%) " +
                               "    0+   30=   30 " + "    0+   30=   30 " + "    0+    0=    0 " + "    7+   30=   37 ");
  // A vessel without payloads: its totals line only.
  EXPECT_EQ(lines[at + 3].substr(0, 4), "  6:");
  // A vessel that fired nothing prints 0 per cent instead of dividing by its zero shots.
  EXPECT_EQ(lines[5].substr(22, 21), "    0 of     0 (  0%)");
}

TEST_F(Reports, AReportThatCannotBeWrittenIsLoggedAndNeverShownFromAnEarlierBattle) {
  MixedBattle();
  OpenLog();
  // A directory under the report's name makes opening the file for writing fail, whatever rights
  // the user running the test has.
  ASSERT_EQ(::mkdir(dir_.File("SHIP-SUM.REP").c_str(), 0755), 0);
  ReportViewer = nullptr;
  Report();
  CloseLog();
  EXPECT_NE(dir_.Read("GX.LOG").find("Report SHIP-SUM.REP could not be written"), std::string::npos);
  ReportView view;
  view.Load("SHIP-SUM.REP");
  EXPECT_EQ(view.lines, (std::vector<std::string>{"SHIP-SUM.REP could not be written."}));
  view.Load("VICTORY.REP");
  // One failed report does not keep the others from being written and shown.
  EXPECT_EQ(view.lines.size(), 18u);
  // A later battle that writes it shows it again.
  ASSERT_EQ(::rmdir(dir_.File("SHIP-SUM.REP").c_str()), 0);
  // Success has to clear the failure noted for this name, or Load would go on giving the message.
  ASSERT_EQ(GenerateSummaryReportPerShip(), 0);
  view.Load("SHIP-SUM.REP");
  EXPECT_EQ(view.lines.size(), 15u);
}

class Viewer : public gxtest::MenuTest {
 protected:
  // A report of n lines: "line k" padded to 200 characters.
  void WriteReport(const char* name, int n) {
    std::string text;
    for (int k = 1; k <= n; ++k) {
      std::string line = "line " + std::to_string(k);
      // Padding to 200 leaves 4 characters to see at the far right, past the 22 fixed columns and
      // the largest shift of 174.
      line.resize(200, k % 2 ? 'x' : 'y');
      text += line + "\r\n";
    }
    dir_.Write(name, text);
  }
};

TEST_F(Viewer, KeysScrollWithinTheReportAndLoadTheOthers) {
  WriteReport("VICTORY.REP", 120);
  WriteReport("SHIP-SUM.REP", 30);
  ReportView v;
  v.Load("VICTORY.REP");
  ASSERT_EQ(v.lines.size(), 120u);
  // The steps run in order on one view, so each position builds on the one before. Every key moves
  // by 10, and both positions stop at 1.
  struct Step {
    char key;
    int line, column;
    bool stays;
  } steps[] = {
      {'2', 11, 1, true},  {'2', 21, 1, true}, {'8', 11, 1, true}, {'8', 1, 1, true}, {'8', 1, 1, true},
      {'6', 1, 11, true},  {'4', 1, 1, true},  {'4', 1, 1, true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.key);
    EXPECT_EQ(v.Key(s.key), s.stays);
    EXPECT_EQ(v.firstLine, s.line);
    EXPECT_EQ(v.firstColumn, s.column);
  }
  // Down stops where the last page is full: 120 - 50.
  for (int k = 0; k < 20; ++k) v.Key('2');
  EXPECT_EQ(v.firstLine, 70);
  // Right twenty times stops at column 175.
  for (int k = 0; k < 20; ++k) v.Key('6');
  EXPECT_EQ(v.firstColumn, 175);
  // The identification column stands; the rest has moved by 174.
  EXPECT_EQ(v.Shown(3), v.lines[2].substr(0, 22) + v.lines[2].substr(22 + 174));
  EXPECT_EQ(v.Shown(1), v.lines[0].substr(0, 22) + v.lines[0].substr(22 + 174));
  // Another report: the column goes back, the line stays; a short report
  // cannot be scrolled down.
  EXPECT_TRUE(v.Key('s'));
  EXPECT_EQ(v.lines.size(), 30u);
  EXPECT_EQ(v.firstColumn, 1);
  EXPECT_EQ(v.firstLine, 70);
  v.Key('8');
  v.Key('2');
  // The last full page would start at 30 - 50, below the first line, so the lower bound of 1 wins.
  EXPECT_EQ(v.firstLine, 1);
  for (char k : {'q', 'Q', '\r'}) EXPECT_FALSE(v.Key(k)) << k;
}

TEST_F(Viewer, TheFooterStandsInOnePlaceForShortAndLongReports) {
  SetFont(2, 4);
  platform::bgi::SetTextJustify(platform::bgi::LeftText, platform::bgi::TopText);
  // Measured after SetFont, because the footer's place is counted in text rows of this height.
  const int h = platform::bgi::TextHeight("H");
  auto footer = [&](int lines) {
    WriteReport("VICTORY.REP", lines);
    ReportView v;
    v.Load("VICTORY.REP");
    v.Draw();
    const auto screen = gxtest::Screen();
    // The two text rows below a page of 50 lines, cut from a screen 640 pixels wide with one byte
    // a pixel.
    return std::vector<std::uint8_t>(screen.begin() + 51 * h * 640, screen.begin() + 53 * h * 640);
  };
  const auto shortOne = footer(8), longOne = footer(300);
  EXPECT_EQ(shortOne, longOne);
  int lit = 0;
  for (auto p : shortOne) lit += p != 0;
  // Two blank footers would compare equal too, so this makes sure that something was drawn.
  EXPECT_GT(lit, 200);
}

TEST_F(Viewer, EndsOnQOrEnterAndPassesOverExtendedKeys) {
  WriteReport("VICTORY.REP", 10);
  platform::SetFastWaits(true);
  for (char last : {'q', 'Q', '\r'}) {
    SCOPED_TRACE(last);
    // PgDn is 0 and the scan code 51h, a "Q": no key of the viewer.
    bool waitedOn = false;
    int pumps = 0;
    const int hook = platform::AddPumpHook([&] {
      ++pumps;
      // If the viewer took the scan code for a "Q", ShowReport would return before pump 200 and
      // waitedOn would stay false.
      if (pumps == 1) gxtest::PushKeys({gxtest::Extended(0x51)});
      if (pumps == 200) {
        waitedOn = true;
        gxtest::PushKeys({gxtest::Char(last)});
      }
    });
    ShowReport();
    // The hook refers to locals of this loop pass and has to go before they do.
    platform::RemovePumpHook(hook);
    EXPECT_TRUE(waitedOn);
  }
  platform::SetFastWaits(false);
}

}  // namespace
