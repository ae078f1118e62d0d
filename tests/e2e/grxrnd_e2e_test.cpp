// The formation randomizer GRXRND run with scripted answers and a fixed
// seed: its scenario file byte for byte, the chance-file prompt, the menu
// and its rewrite of formula.dat, and its scenarios loaded by the game and
// fought by the battle runner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crand.h"
#include "tests/e2e/tool_run.h"

namespace {

using tooltest::Lines;

class Grxrnd : public tooltest::ToolRun {
 protected:
  void SetUp() override {
    ToolRun::SetUp();
    dir_.CopyFromRun({"formula.dat", "chance.fil", "chance.chn", "tactical.chn", "capital.chn", "convoy.chn",
                      "variants.dat"});
  }
  gxtest::ProcResult Randomize(const std::string& input, unsigned seed) { return Run("GRXRND", input, seed); }
  std::string Output() { return dir_.Read("tempgxb.gxb"); }
  // The formation line of the output file.
  std::string Formation() { return Lines(Output()).at(3); }
};

// Formula 3, two sides, key B (grid), seed 1996: four header lines and six
// vessel lines, side 1 and side 2 alternating.
TEST_F(Grxrnd, GridOfThreeUnitsOnTwoSides) {
  dir_.Write("formula.dat", "3\r\n2\r\n3000 3000");
  auto r = Randomize("\nB", 1996);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(Output(), tooltest::Fixture("randgen/grid-f3-s2-seed1996.gxb"));
  EXPECT_NE(r.out.find("Chance file: CHANCE.CHN Number of types: 42\n"
                       "Number of sides: 2  Number of units per side: 3\n"
                       "Distance between side centers: 3000, 3000\n"
                       "Today's words of wisdom:\n\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Anything else) Oh my god, I can't make up my mind, please do it for me!\n"
                       "# Formation is grid\n"),
            std::string::npos);
  EXPECT_EQ(dir_.Read("formula.dat"), "3\r\n2\r\n3000 3000");  // not rewritten

  // The game reads it: grid points around the sides' centres, headings 0
  // and 192 (stored from 384), sides 1 and 2.
  auto vessels = LoadScenario("tempgxb.gxb");
  ASSERT_EQ(vessels.size(), 6u);
  EXPECT_EQ(vessels[0], "79 0 -12228 -7604 0 1");
  EXPECT_EQ(vessels[1], "110 0 -6229 -7603 192 2");
  EXPECT_NE(Fight("tempgxb.gxb").find("frame 2000 "), std::string::npos);
}

TEST_F(Grxrnd, MenuChangesAreWrittenToFormulaDat) {
  // G a new formula, I three sides, J the centres' distance, then A.
  auto r = Randomize("\nG1d1+4\nI3\nJ7000\n-500\nA", 12);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(dir_.Read("formula.dat"), "1d1+4\r\n3\r\n7000 -500");
  EXPECT_NE(r.out.find("Enter a new formula: "), std::string::npos);
  EXPECT_NE(r.out.find("How many sides would you like?"), std::string::npos);
  EXPECT_NE(r.out.find("Enter distance between side centers (X)Enter distance between side centers (Y)"),
            std::string::npos);
  EXPECT_NE(r.out.find("Number of sides: 3  Number of units per side: 1d1+4\n"
                       "Distance between side centers: 7000, -500\n"),
            std::string::npos);
  // Three sides of four units: headings 0, 128 and 256, sides 1 to 3 in turn.
  auto lines = Lines(Output());
  ASSERT_EQ(lines.size(), 4u + 12u);
  EXPECT_EQ(lines[1], "# Number of units = 12");
  EXPECT_EQ(Formation(), "# Formation is random");
  const char* tails[] = {" +dir 0 +side 1 +ai ", " +dir 128 +side 2 +ai ", " +dir 256 +side 3 +ai "};
  for (int i = 0; i < 12; ++i) EXPECT_NE(lines[4 + i].find(tails[i % 3]), std::string::npos) << lines[4 + i];

  // The help pages come and go without changing anything.
  auto help = Randomize("\nHxyD", 3);
  EXPECT_NE(help.out.find("treated as 'any other key'.\n"), std::string::npos);
  EXPECT_NE(help.out.find("will be better in future releases, so far, its all we could have at this time.\n"),
            std::string::npos);
  EXPECT_EQ(Formation(), "# Formation is circle");
}

TEST_F(Grxrnd, QuitAtTheChanceFilePromptEndsWithCode1) {
  for (const char* answer : {"quit\n", "QUIT\n", "Quit now\n", "  quit\n"}) {
    auto r = Randomize(answer, 1);
    EXPECT_EQ(r.exitCode, 1) << answer;
    EXPECT_FALSE(dir_.Exists("tempgxb.gxb")) << answer;
    EXPECT_NE(r.out.find("CHANCE.CHN      TACTICAL.CHN    CAPITAL.CHN     CONVOY.CHN      \n\n"
                         "Enter file name for chance file [default:chance.chn]:\nOr type 'quit' to quit.\n"),
              std::string::npos)
        << r.out;
  }
}

TEST_F(Grxrnd, ChanceFilesAreChosenAmongTheListedOnes) {
  dir_.Write("unlisted.chn", "1\r\nhornet\r\n1\r\n");
  struct Case {
    const char* answers;
    const char* chosen;
    int screens;  // how often the chance-file screen was shown
  };
  const Case cases[] = {
      {"tactical\nA", "Chance file: TACTICAL.CHN ", 1},
      {"Tactical.chn\nA", "Chance file: TACTICAL.CHN ", 1},
      {"convoy.CHN extra words\nA", "Chance file: CONVOY.CHN ", 1},
      {"unlisted\nunlisted.chn\n\nA", "Chance file: CHANCE.CHN ", 3},  // an unlisted file is never opened
  };
  for (const auto& c : cases) {
    auto r = Randomize(c.answers, 5);
    EXPECT_EQ(r.exitCode, 0) << c.answers;
    EXPECT_NE(r.out.find(c.chosen), std::string::npos) << c.answers;
    int screens = 0;
    for (std::size_t at = 0; (at = r.out.find("Graxor randomizer v0.223a 05/01/96.\n", at)) != std::string::npos; ++at)
      ++screens;
    EXPECT_EQ(screens, c.screens) << c.answers;
  }

  // An empty answer opens chance.chn even when chance.fil does not list it.
  dir_.Write("chance.fil", "TACTICAL.CHN\r\nEND_OF_FILE\r\n");
  auto r = Randomize("\nA", 5);
  EXPECT_NE(r.out.find("Chance file: CHANCE.CHN "), std::string::npos);

  // A listed file that is missing, and a missing chance.fil.
  std::remove(dir_.File("tempgxb.gxb").c_str());
  dir_.Write("chance.fil", "GONE.CHN\r\n");
  r = Randomize("gone\n", 5);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("Error: cannot open file!\nPress any key to abort program.\n"), std::string::npos);
  std::remove(dir_.File("chance.fil").c_str());
  r = Randomize("", 5);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("Chance.fil does not exist!\nPress any key to exit...\n"), std::string::npos);
  EXPECT_FALSE(dir_.Exists("tempgxb.gxb"));
}

TEST_F(Grxrnd, LettersChooseFormationsAndEveryOtherKeyDrawsOne) {
  const char* lines[] = {"# Formation is random", "# Formation is grid", "# Formation is hexag",
                         "# Formation is circle", "# Formation is ring"};
  for (const char* keys : {"a", "A", "b", "c", "C", "d", "e", "E"}) {
    Randomize(std::string("\n") + keys, 9);
    const int kind = (keys[0] | 0x20) - 'a';
    EXPECT_EQ(Formation(), lines[kind]) << keys;
  }
  // F, 5, K, Escape and the end of the input: the draw after the saying.
  for (unsigned seed = 1; seed <= 6; ++seed)
    for (const char* keys : {"f", "F", "5", "K", "\x1b", ""}) {
      Randomize(std::string("\n") + keys, seed);
      platform::CSrand(seed);
      platform::CRand();
      EXPECT_EQ(Formation(), lines[platform::CRandN(5)]) << "key " << keys << " seed " << seed;
    }
}

// 40 units on one side: one flight group of 12, two of 6, then every unit
// its own; classes below a hundredth of the total come in halved groups.
TEST_F(Grxrnd, FlightGroupsShrinkTowardsTheLastUnits) {
  struct Case {
    int classes, weight;
    std::vector<int> groups;  // where the groups of the first 24 units start
  };
  const Case cases[] = {
      {20, 5, {0, 12, 18, 24}},                  // each a twentieth of the total
      {200, 1, {0, 6, 9, 12, 15, 18, 21, 24}},  // each a two-hundredth: 6, then 3s
  };
  dir_.Write("formula.dat", "40\r\n1\r\n0 0");
  for (const Case& c : cases) {
    std::string chance = std::to_string(c.classes) + "\r\n";
    for (int i = 0; i < c.classes; ++i)
      chance += "class" + std::to_string(i) + "\r\n" + std::to_string(c.weight) + "\r\n";
    dir_.Write("chance.chn", chance);
    for (unsigned seed : {1u, 2u, 3u}) {
      Randomize("\nD", seed);
      auto lines = Lines(Output());
      ASSERT_EQ(lines.size(), 44u);
      std::vector<std::string> types;
      for (int i = 4; i < 44; ++i) types.push_back(lines[i].substr(0, lines[i].find(" +var")));
      auto same = [&](int from, int to) {
        for (int i = from + 1; i < to; ++i)
          if (types[i] != types[from]) return false;
        return true;
      };
      for (std::size_t g = 0; g + 1 < c.groups.size(); ++g)
        EXPECT_TRUE(same(c.groups[g], c.groups[g + 1])) << c.classes << " classes, seed " << seed << ", group " << g;
      // The first group ends where it should.
      EXPECT_NE(types[c.groups[1] - 1], types[c.groups[1]]) << c.classes << " classes, seed " << seed;
      EXPECT_FALSE(same(24, 40)) << c.classes << " classes, seed " << seed;
    }
  }
}

TEST_F(Grxrnd, CountsOfNoUnitsAndOfTooMany) {
  struct Case {
    const char* formula;
    int exitCode;
    const char* unitsLine;  // null: no output file
  };
  const Case cases[] = {
      {"0-5\r\n2\r\n3000 3000", 0, "# Number of units = 0"},  // a negative count makes no units
      {"4\r\n0\r\n3000 3000", 0, "# Number of units = 0"},
      {"4\r\n-2\r\n3000 3000", 0, "# Number of units = 0"},
      {"20000\r\n2\r\n3000 3000", 1, nullptr},
  };
  for (const auto& c : cases) {
    std::remove(dir_.File("tempgxb.gxb").c_str());
    dir_.Write("formula.dat", c.formula);
    for (const char* key : {"A", "D", "E"}) {
      auto r = Randomize(std::string("\n") + key, 4);
      EXPECT_EQ(r.exitCode, c.exitCode) << c.formula;
      if (c.unitsLine) {
        auto lines = Lines(Output());
        ASSERT_EQ(lines.size(), 4u) << c.formula;
        EXPECT_EQ(lines[1], c.unitsLine);
      } else {
        EXPECT_FALSE(dir_.Exists("tempgxb.gxb"));
        EXPECT_NE(dir_.Read("log").find("Too many units for one scenario."), std::string::npos);
      }
    }
  }
}

// The shipped data files make a battle for every formation that the game
// loads and the battle runner fights.
TEST_F(Grxrnd, ShippedDataMakeBattlesTheGameFights) {
  int kind = 0;
  for (const char* keys : {"\nA", "capital\nB", "convoy\nC", "tactical\nD", "\nE"}) {
    auto r = Randomize(keys, 100 + kind);
    ASSERT_EQ(r.exitCode, 0) << keys;
    auto vessels = LoadScenario("tempgxb.gxb");
    EXPECT_GE(vessels.size(), 12u) << keys;
    for (std::size_t i = 0; i < vessels.size(); ++i)
      EXPECT_EQ(vessels[i].back(), i % 2 == 0 ? '1' : '2') << keys << " " << vessels[i];
    EXPECT_NE(Fight("tempgxb.gxb").find("frame 2000 "), std::string::npos) << keys;
    ++kind;
  }
}

}  // namespace
