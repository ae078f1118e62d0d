// GXMAIN played from its menus as a player plays it, headless with a key
// script: the main menu, the flight bay, a battle, its reports and back;
// the command interpreter and the scenario generator run from the bay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/halt.h"
#include "tests/support/menu_keys.h"
#include "tests/support/proc.h"
#include "tests/support/tempdir.h"

namespace {

using gxtest::Lines;

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  for (const auto& l : lines)
    if (l == line) return true;
  return false;
}

std::string Repeat(const std::string& line, int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += line;
  return s;
}

gxtest::ProcResult RunGame(const gxtest::TempDir& dir, const std::string& keys, const std::string& input = {},
                           bool window = false) {
  dir.Write("keys.txt", "fast on\n" + keys);
  gxtest::ProcOptions opt;
  opt.cwd = dir.path();
  opt.env["GX_KEYS"] = dir.File("keys.txt");
  opt.input = input;
  if (window) {
    // A real window on SDL's off-screen video driver.
    opt.headless = false;
    opt.env["SDL_VIDEODRIVER"] = "offscreen";
    opt.env["SDL_RENDER_DRIVER"] = "software";
    opt.env["SDL_VIDEO_EGL_DRIVER"] = "no-egl.so";
    opt.env["SDL_AUDIODRIVER"] = "dummy";
  }
  return gxtest::RunProc(gxtest::ProgramPath("GXMAIN"), {}, opt);
}

// In a copy of the run folder the bay lists DEFAULT.GXB, then the four
// groupings files; it opens on "Play Game" (field 8), so Up six times
// reaches DEFAULT.GXB (field 2).
TEST(MenusRoad, FromTheMainMenuToABattleItsReportsAndBack) {
  gxtest::TempDir dir;
  dir.CopyFromRun();
  const std::string keys =
      "key Enter\n"                          // main menu: GAME
      + Repeat("key Up\n", 6) + "key Enter\n"  // DEFAULT.GXB
      + Repeat("key Down\n", 9) + "key Enter\n" + Repeat("key Down\n", 2) +
      "key Enter\n"                          // difficulty: Very Hard
      + Repeat("key Up\n", 3) + "key Enter\n"  // Play Game
      "@30 down Esc\n"                       // leave the battle
      "@31 up Esc\n"
      "@40 key q\n"                          // leave the reports
      + Repeat("key Down\n", 4) + "key Enter\n"  // Back to Main Menu
      + gxtest::kQuitFromMainMenu;
  auto r = RunGame(dir, keys);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(Has(Lines(dir.Read("GX.LOG")), "Entering Multikeyboard mode"));
  // The battle of DEFAULT.GXB: its 21 vessels in the summary.
  const auto summary = Lines(dir.Read("SHIP-SUM.REP"));
  ASSERT_EQ(summary.size(), 5u + 21u + 1u);
  EXPECT_EQ(summary[5].substr(0, 22), "  1:BLUE Blue Leader |");
  EXPECT_EQ(summary.back(), "Randseed Sync Check: PASSED");
  EXPECT_EQ(Lines(dir.Read("VICTORY.REP")).back().substr(0, 15), "FINAL RESULT:  ");
  EXPECT_EQ(Lines(dir.Read("SHIP-DAM.REP")).size(), 5u + 21u);
  EXPECT_GT(Lines(dir.Read("SHIP-WEP.REP")).size(), 5u + 21u);  // and a line per run of weapons
  // GX.INI is the template with the difficulty chosen.
  std::string want = gxtest::ReadFileText(std::string(GX_RUN_DIR) + "/GXPROTO.DAT");
  const std::size_t at = want.find("\r\nDifficulty=0\r\n");
  ASSERT_NE(at, std::string::npos);
  want.replace(at, 16, "\r\nDifficulty=2\r\n");
  EXPECT_EQ(dir.Read("GX.INI"), want);
  EXPECT_EQ(dir.Read("CURRENT.GXB"), dir.Read("DEFAULT.GXB"));
}

// The same menus in the SDL window: into the bay and out, then the end.
TEST(MenusRoad, TheMenusRunInTheWindow) {
  gxtest::TempDir dir;
  dir.CopyFromRun();
  dir.Write("GX.INI", "VESAgranularity=64\r\n");
  auto r = RunGame(dir, "key Enter\n" + Repeat("key Down\n", 4) + "key Enter\n" + gxtest::kQuitFromMainMenu, {}, true);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // Left through the bay, which wrote GX.INI from its template.
  EXPECT_EQ(dir.Read("GX.INI"), gxtest::ReadFileText(std::string(GX_RUN_DIR) + "/GXPROTO.DAT"));
}

TEST(MenusRoad, TheBayRunsTheCommandInterpreterAndTheGenerator) {
  gxtest::TempDir dir;
  dir.CopyFromRun();
  const std::string keys = "key Enter\n"  // main menu: GAME
                           "type d\n"     // the command interpreter
                           "@20 key D\n"  // nothing
                           + Repeat("key Up\n", 5) + "key Enter\n"  // convoy.scn
                           + Repeat("key Down\n", 9) + "key Enter\n" + gxtest::kQuitFromMainMenu;
  auto r = RunGame(dir, keys, "echo typed into the shell\nexit\n");
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  const auto out = Lines(r.out);
  std::size_t shell = 0;
  while (shell < out.size() && out[shell] != "Shelling to DOS...") ++shell;
  ASSERT_LT(shell + 2, out.size()) << r.out;
  EXPECT_EQ(out[shell + 1], "typed into the shell");
  EXPECT_EQ(out[shell + 2], "DOS shell done!");
  EXPECT_TRUE(Has(out, "Running scenario generator..."));
  EXPECT_TRUE(Has(out, "Scenario generator done!"));
  EXPECT_TRUE(Has(Lines(dir.Read("GX.LOG")), "GRXSCN.EXE external convoy.scn"));
  // The generator's scenario became the current one.
  EXPECT_FALSE(dir.Read("TEMPGXB.GXB").empty());
  EXPECT_EQ(dir.Read("RANDOM.GXB"), dir.Read("TEMPGXB.GXB"));
  EXPECT_EQ(dir.Read("CURRENT.GXB"), dir.Read("RANDOM.GXB"));
}

}  // namespace
