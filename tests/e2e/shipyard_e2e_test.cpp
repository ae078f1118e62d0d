// The fleet builder shipyard run with scripted keys and answers and a fixed
// seed: the main menu's figures after orders and cancels, the fleet file
// byte for byte, the file-name prompt, and the fleet loaded by the game and
// fought by the battle runner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crand.h"
#include "tests/e2e/tool_run.h"

namespace {

using tooltest::Lines;

// A catalogue of seven classes. Main-menu keys: a to g the order groups, h
// to j cancel the last fighter, warship and civilian order, k the budgets,
// l nothing, m done.
const char* const kCatalogue =
    "13\r\nFighters\r\nBombers\r\nWarships\r\nCapital ships\r\nCarriers\r\nStations\r\nCivilians\r\n"
    "Cancel fighter\r\nCancel warship\r\nCancel civilian\r\nBudgets\r\nNothing\r\nDone\r\n"
    "hornet\r\n0 0 0 1 500\r\ngraxor\r\n0 0 0 1 300\r\n"
    "cruiser\r\n1 2 0 0 3000\r\nfrigate\r\n1 2 0 0 1500\r\n"
    "carrier\r\n1 4 24 0 1000\r\n"
    "largefreighter\r\n2 6 0 0 400\r\nshuttlecraft\r\n2 6 0 1 25\r\n"
    "END_OF_FILE\r\n";

class Shipyard : public tooltest::ToolRun {
 protected:
  void SetUp() override {
    ToolRun::SetUp();
    dir_.CopyFromRun({"chance.dat", "variants.dat"});
    dir_.Write("shipcost.dat", kCatalogue);
  }
  gxtest::ProcResult Build(const std::string& input, unsigned seed) { return Run("shipyard", input, seed); }
};

// The main menu's figures each time it is shown: hangars, then the used and
// total GMU of warships, fighters and civilians.
std::vector<std::string> Figures(const std::string& out) {
  std::vector<std::string> shown;
  auto lines = Lines(out);
  for (std::size_t i = 0; i + 4 < lines.size(); ++i)
    if (lines[i] == "Main Production Menu:")
      shown.push_back(lines[i + 1] + " | " + lines[i + 2] + " | " + lines[i + 3] + " | " + lines[i + 4]);
  return shown;
}

std::string F(int available, int used, int w, int wr, int f, int fr, int c, int cr) {
  char s[400];
  std::snprintf(s, sizeof s,
                "Hangers_available: %d  Hangers_used: %d | Warship GMU's used(total):  %8d(%8d) | "
                "Fighter GMU's used(total):  %8d(%8d) | Civilian GMU's used(total): %8d(%8d)",
                available, used, w, wr, f, fr, c, cr);
  return s;
}

TEST_F(Shipyard, OrdersCancelsAndTheFleetFile) {
  const std::string keys =
      "ba"        // the bombers' menu, and back
      "cb"        // a cruiser: 3000 of 5000
      "Cb"        // another (upper case works in the main menu): paid 2000 of 3000
      "i"         // taken back: the 2000 come back
      "i"         // the single warship order too
      "cb"        // a cruiser again
      "ab"        // a hornet
      "h"         // taken back
      "ac"        // a graxor
      "gb"        // a freighter: no civilian budget, nothing paid
      "j"         // taken back
      "kd1000\n"  // a civilian budget of 1000
      "gc"        // a shuttlecraft
      "eb"        // a carrier with a hangar of 24
      "gBxb"      // in an order menu only lower case: B and x are ignored, then a freighter
      "zm"        // z names no entry; m ends the buying
      "fleet.gxb\n"
      "2";        // grid
  auto r = Build(keys, 7);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::vector<std::string> want = {
      F(0, 0, 0, 5000, 0, 3500, 0, 0),       F(0, 0, 0, 5000, 0, 3500, 0, 0),
      F(0, 0, 3000, 5000, 0, 3500, 0, 0),    F(0, 0, 5000, 5000, 0, 3500, 0, 0),    F(0, 0, 3000, 5000, 0, 3500, 0, 0),
      F(0, 0, 0, 5000, 0, 3500, 0, 0),       F(0, 0, 3000, 5000, 0, 3500, 0, 0),
      F(0, 1, 3000, 5000, 500, 3500, 0, 0),  F(0, 0, 3000, 5000, 0, 3500, 0, 0),
      F(0, 1, 3000, 5000, 300, 3500, 0, 0),  F(0, 1, 3000, 5000, 300, 3500, 0, 0),
      F(0, 1, 3000, 5000, 300, 3500, 0, 0),  F(0, 1, 3000, 5000, 300, 3500, 0, 1000),
      F(0, 2, 3000, 5000, 300, 3500, 25, 1000), F(24, 2, 4000, 5000, 300, 3500, 25, 1000),
      F(24, 2, 4000, 5000, 300, 3500, 425, 1000),
  };
  EXPECT_EQ(Figures(r.out), want);
  EXPECT_NE(r.out.find("Bombers\nHangers_available: 0  Hangers_used: 0\na) Return to Main Menu\nYour choice?\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("Carriers\nHangers_available: 0  Hangers_used: 2\na) Return to Main Menu\n"
                       "b) carrier GMU cost:1000  Hanger space:0, Hanger capacity:24\nYour choice?\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("a)Return to Main Menu\nb)Fighter GMU rate: 3500\nc)Warship GMU rate: 5000\n"
                       "d)Civilian GMU rate: 0\n\n\nWhat is your selection\nPlease enter the new rate:\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("Please enter a filename for saving this fleet.\n"
                       "Don't forget to add the .GXB suffix to the filename.\n"
                       "Graxor formation placement v0.22a 04/22/96.\n"
                       "Number of units in squadron: 5.\n"),
            std::string::npos);
  EXPECT_EQ(dir_.Read("fleet.gxb"), tooltest::Fixture("shipyard/grid-5units-seed7.gxb"));

  // Warships first, then fighters, then civilians, all heading 0 and of
  // neither side.
  auto vessels = LoadScenario("fleet.gxb");
  ASSERT_EQ(vessels.size(), 5u);
  const char* types[] = {"79 ", "114 ", "70 ", "123 ", "119 "};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(vessels[i].rfind(types[i], 0), 0u) << vessels[i];
    EXPECT_EQ(vessels[i].substr(vessels[i].size() - 4), " 0 0") << vessels[i];
  }
  EXPECT_NE(Fight("fleet.gxb").find("frame 2000 "), std::string::npos);
}

TEST_F(Shipyard, AFileThatCannotBeCreatedIsAskedForAgain) {
  auto r = Build("abm" "no-such-folder/fleet.gxb\n" "k" "fleet.gxb\n" "1", 3);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("Error: cannot create file!\nPress any key to try again.\n"
                       "Please enter a filename for saving this fleet.\n"),
            std::string::npos);
  EXPECT_EQ(Lines(dir_.Read("fleet.gxb")).at(3), "# Formation is random");
  EXPECT_EQ(Lines(dir_.Read("fleet.gxb")).size(), 5u);
}

TEST_F(Shipyard, NoUnitsNoQuestionsAndTheEndOfTheInputEndsIt) {
  auto none = Build("m", 3);
  EXPECT_EQ(none.exitCode, 0);
  EXPECT_EQ(none.out.find("Please enter a filename"), std::string::npos);
  // A fleet whose only order was never paid (a warship with a warship
  // budget of 0) has no units either.
  auto unpaid = Build("kc0\ncbm", 3);
  EXPECT_EQ(unpaid.exitCode, 0);
  EXPECT_EQ(unpaid.out.find("Please enter a filename"), std::string::npos);

  for (const char* keys : {"", "c", "ab", "abk", "abm"}) {
    auto r = Build(keys, 3);
    EXPECT_EQ(r.exitCode, 1) << keys;
    EXPECT_NE(r.out.find("Input ended."), std::string::npos) << keys;
  }
  // At the formation menu the end of the input is any other key: the fleet
  // is written in a drawn formation.
  auto placed = Build("abmfleet.gxb\n", 3);
  EXPECT_EQ(placed.exitCode, 0);
  EXPECT_EQ(Lines(dir_.Read("fleet.gxb")).size(), 5u);
}

TEST_F(Shipyard, FormationKeysAndADrawForEveryOtherKey) {
  const char* lines[] = {"# Formation is random", "# Formation is grid", "# Formation is hexag",
                         "# Formation is circle", "# Formation is ring"};
  for (char key = '1'; key <= '5'; ++key) {
    Build(std::string("abacm" "f.gxb\n") + key, 11);
    EXPECT_EQ(Lines(dir_.Read("f.gxb")).at(3), lines[key - '1']) << key;
  }
  for (unsigned seed = 1; seed <= 8; ++seed)
    for (const char* key : {"6", "x", "0"}) {
      Build(std::string("abacm" "f.gxb\n") + key, seed);
      platform::CSrand(seed);
      platform::CRand();  // the saying
      EXPECT_EQ(Lines(dir_.Read("f.gxb")).at(3), lines[platform::CRandN(5)]) << key << " seed " << seed;
    }
}

}  // namespace
