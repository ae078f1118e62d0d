// The generation: reading groupings files, the arrival roll, the pick of a
// unit type from a chance file, the formations, group expansion and the
// errors that go to logscn.fil.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/crand.h"
#include "platform/dosfile.h"
#include "tests/unit/scengen_support.h"

namespace {

using scengentest::ScengenTest;
using Units = std::vector<std::string>;

// A node of one hornet placed without a chance file, plus the given words.
std::string Hornet(const std::string& rest = "") {
  // +Group_no_chance makes the value of +Group_chance_file the name of a unit type, so hornet is
  // placed directly and no chance file has to exist. The blank at the end separates whatever rest
  // brings.
  return "+Group_no_chance +Group_chance_file hornet " + rest;
}

// A groupings file g.scn, the units it places and the error log it leaves.
struct FileCase {
  const char* name;
  std::string file;
  Units units;
  std::string log;
};

// Gives each test three known types. The two frigates differ only in variant and 2 comes before 1,
// so a lookup that went by name alone would find the wrong one where ChanceErrors expects
// frigate/1.
class Groupings : public ScengenTest {
 protected:
  void SetUp() override {
    ScengenTest::SetUp();
    AddType("hornet", 0);
    AddType("frigate", 2);
    AddType("frigate", 1);
  }
  // Runs the cases in one folder and on one stream of draws, as the seed is set only in SetUp.
  // Errors pile up in logscn.fil over several generations, so it is deleted before each case;
  // ErrorLog() gives "" when no file was written.
  void Expect(const std::vector<FileCase>& cases) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      dir_.Write("g.scn", c.file);
      platform::DeleteFile("logscn.fil");
      EXPECT_EQ(Generate("g.scn"), c.units);
      EXPECT_EQ(ErrorLog(), c.log);
    }
  }
};

// What a node leaves out reads back as side 1, heading 0, ETA 0 and position 0,0. A blank line
// ends the reading but keeps the units so far, while an unknown word voids the whole file, even
// the nodes read before it.
TEST_F(Groupings, ReadingNodes) {
  // A one-sided die counts as 0, which fixes the dice case whatever the seed: 2*3+1 gives x 7,
  // d1-4 gives y -4 and 3d1+40 gives ETA 40.
  Expect({
      {"keywords in any case", "*node a +group_side 2 " + Hornet() + "\n", {"hornet/0 0,0 d0 s2 e0"}, ""},
      {"a whole node on one line, closed by -end",
       "*Node alpha " + Hornet("+Group_population 3 +Group_formation 11 +Group_side 2 -end") + "\n",
       {"hornet/0 0,0 d0 s2 e0", "hornet/0 0,0 d0 s2 e0", "hornet/0 0,0 d0 s2 e0"},
       ""},
      {"every node once, the position starting at 0 in each",
       "*Node a " + Hornet("+Group_location 100 -200") + "\n*Node b " + Hornet("+Group_y_pos 6") + "\n*EOF\n",
       {"hornet/0 100,-200 d0 s1 e0", "hornet/0 0,6 d0 s1 e0"},
       ""},
      {"values are dice formulas", "*Node a " + Hornet("+Group_pos 2*3+1 d1-4 +Group_ETA 3d1+40") + "\n",
       {"hornet/0 7,-4 d0 s1 e40"}, ""},
      {"comment lines and comment words",
       "# a battle\n*Node a " + Hornet() + "\n#node b\n*Node c " + Hornet("+Group_x_pos 9") + "\n",
       {"hornet/0 0,0 d0 s1 e0", "hornet/0 9,0 d0 s1 e0"},
       ""},
      {"a blank line ends the file quietly", "*Node a " + Hornet() + "\n\n*Node b " + Hornet() + "\n",
       {"hornet/0 0,0 d0 s1 e0"}, ""},
      {"so does a line that begins with a blank", "*Node a " + Hornet() + "\n *Node b " + Hornet() + "\n",
       {"hornet/0 0,0 d0 s1 e0"}, ""},
      {"a word that is not a keyword places nothing",
       "*Node a " + Hornet() + "\n+Group_Side2 1\n", {}, "1. +Group_Side2 is not a keyword in file [g.scn].\r\n"},
      {"*EOL is no keyword either", "*Node a " + Hornet() + " *EOL\n", {},
       "1. *EOL is not a keyword in file [g.scn].\r\n"},
      {"a node keyword needs a node", "+Group_side 2\n*Node a " + Hornet() + "\n", {},
       "5. +Group_side comes before the first *Node in file [g.scn].\r\n"},
  });
}

// +Group_size takes two numbers, as in the formation cases, and the line ends after the first. The
// message goes to the log that Fatal() returns, not to logscn.fil.
TEST_F(Groupings, AMissingValueIsFatal) {
  dir_.Write("g.scn", "*Node a +Group_size 50\n");
  EXPECT_EQ(Fatal([&] { Generate("g.scn"); }), toolstest::LogEntry("Error: NAN\n"));
}

TEST_F(Groupings, AGroupingsFileThatCannotBeOpenedIsLogged) {
  EXPECT_EQ(Generate("nosuch.scn"), Units{});
  EXPECT_EQ(Generate(""), Units{});
  EXPECT_EQ(ErrorLog(),
            "4. Groupings file [nosuch.scn] cannot be opened.\r\n"
            "4. Groupings file [] cannot be opened.\r\n");
}

// Every node lies at 1000,1000 and the values begin with its population. A full turn is 384, so
// heading 96 is a quarter turn and points along +y. Offsets are cut toward zero before they are
// added: formation 7 turns -100 into 30.9,-95.1, hence 1030,905, and +100 into -30.9,95.1, hence
// 970,1095.
TEST_F(Groupings, Formations) {
  const struct {
    const char* name;
    const char* values;
    Units units;
  } cases[] = {
      {"one unit at the centre, whatever the formation", "1 +Group_formation 9 +Group_heading 50",
       {"1000,1000 d50"}},
      {"no unit for none", "0", {}},
      {"nor for fewer", "-2 +Group_formation 11", {}},
      {"formation 1 places nothing", "3 +Group_formation 1", {}},
      {"nor does 9", "3 +Group_formation 9", {}},
      {"nor a number beyond 12", "3 +Group_formation 13", {}},
      {"2, a line along the heading", "3 +Group_formation 2 +Group_size 100 0",
       {"900,1000 d0", "1000,1000 d0", "1100,1000 d0"}},
      {"5, a line with sine and cosine exchanged", "3 +Group_formation 5 +Group_size 100 0",
       {"1000,900 d0", "1000,1000 d0", "1000,1100 d0"}},
      {"7, turned by a tenth of pi", "3 +Group_formation 7 +Group_size 100 0",
       {"1030,905 d0", "1000,1000 d0", "970,1095 d0"}},
      {"3, an odd wedge: the tip and a pair", "3 +Group_formation 3 +Group_size 10 20",
       {"990,1000 d0", "1010,1020 d0", "1010,980 d0"}},
      {"3, a wedge of two is a pair", "2 +Group_formation 3 +Group_size 10 20", {"1000,980 d0", "1000,1020 d0"}},
      {"3, an even wedge in pairs", "4 +Group_formation 3 +Group_size 10 20",
       {"990,990 d0", "990,1010 d0", "1010,980 d0", "1010,1020 d0"}},
      {"10, the wedge turned half round", "3 +Group_formation 10 +Group_size 10 20",
       {"1010,1000 d0", "990,980 d0", "990,1020 d0"}},
      {"4, a circle facing its centre", "4 +Group_formation 4 +Group_separation 100",
       {"1100,1000 d192", "1000,900 d96", "900,1000 d0", "1000,1100 d288"}},
      {"12, the same circle turned with the heading", "4 +Group_formation 12 +Group_separation 100 +Group_heading 96",
       {"1000,1100 d287", "1100,1000 d192", "1000,900 d96", "900,1000 d0"}},
      {"11, a stack", "2 +Group_formation 11 +Group_heading 200", {"1000,1000 d200", "1000,1000 d200"}},
      {"the centre lies behind the location: a quarter turn at 100 is 99", "1 +Group_heading 96 +Group_distance 100",
       {"1000,901 d96"}},
      {"and so is half a turn", "1 +Group_heading 192 +Group_distance 100", {"1099,1000 d192"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.Write("g.scn",
               "*Node f " + Hornet(std::string("+Group_location 1000 1000 +Group_population ") + c.values) + "\n");
    Units got;
    // "hornet/0 " is nine characters long, so the text from 9 up to " s" is the position and
    // heading: "hornet/0 1000,1000 d50 s1 e0" becomes "1000,1000 d50". This holds only while the
    // nodes place hornet/0.
    for (const std::string& u : Generate("g.scn")) got.push_back(u.substr(9, u.find(" s") - 9));
    EXPECT_EQ(got, c.units);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// The counts fit a chance kept in a signed byte: 356 wraps to 100 and places all 200, while 200
// wraps to -56 and places none.
TEST_F(Groupings, ArrivalRollsOncePerNodeOfAnyType) {
  const struct {
    int chance;
    int placed;  // of 200 rolls
  } cases[] = {{100, 200}, {0, 0}, {200, 0}, {356, 200}};
  for (const auto& c : cases) {
    std::string file;
    for (int i = 0; i < 200; ++i)
      file += "*Node n " + Hornet("+Group_arrive_chance " + std::to_string(c.chance)) + "\n";
    dir_.Write("g.scn", file);
    EXPECT_EQ(static_cast<int>(Generate("g.scn").size()), c.placed) << c.chance;
  }
  // A unit placed without a chance file, a node of no known type and an
  // empty expansion each take one draw, and nothing else does.
  dir_.Write("empty.scn", "");
  dir_.Write("g.scn", "*Node a " + Hornet() + "\n*Node b +Group_node_type 7\n*Node c +Group_node_type 3 " +
                          "+Group_group_file empty.scn\n");
  platform::CSrand(99);
  Generate("g.scn");
  // The next draw tells how many the generation took: after three it must equal the fourth draw
  // from seed 99. One draw more or less per node would change what later nodes get from the same
  // seed.
  int after = platform::CRand();
  platform::CSrand(99);
  for (int i = 0; i < 3; ++i) platform::CRand();
  EXPECT_EQ(after, platform::CRand());
}

class Picks : public ScengenTest {};

// A pair is a name line, then a line of chance and variant, so weights 1 and 3 give 25 and 75 per
// cent. graxor 1 is added before graxor 0, so a match by name alone fails the second case. Each
// 30000 fits 16 bits, but their sum of 90000 does not.
TEST_F(Picks, TheChanceFilePicksByWeight) {
  AddType("hornet", 0);
  AddType("graxor", 1);
  AddType("graxor", 0);
  AddType("flea", 0);
  const struct {
    const char* name;
    const char* chances;
    std::map<std::string, int> share;  // per cent of 3000 picks, within 4
  } cases[] = {
      {"1 to 3", "2\nhornet\n1 0\ngraxor\n3 1\nEND_OF_FILE\n", {{"hornet/0", 25}, {"graxor/1", 75}}},
      {"variants are told apart", "1\ngraxor\n1 0\nEND_OF_FILE\n", {{"graxor/0", 100}}},
      {"a total beyond 16 bits", "3\nhornet\n30000 0\ngraxor\n30000 0\nflea\n30000 0\nEND_OF_FILE\n",
       {{"hornet/0", 33}, {"graxor/0", 33}, {"flea/0", 33}}},
      {"the end of the file ends the pairs", "2\nhornet\n1 0\nflea\n1 0", {{"hornet/0", 50}, {"flea/0", 50}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.Write("c.chc", c.chances);
    std::string file;
    for (int i = 0; i < 3000; ++i) file += "*Node n +Group_chance_file c.chc\n";
    dir_.Write("g.scn", file);
    std::map<std::string, int> count;
    for (const std::string& u : Generate("g.scn")) ++count[u.substr(0, u.find(' '))];
    std::map<std::string, int> share;
    for (const auto& [type, n] : count) {
      share[type] = (n * 100 + 1500) / 3000;
      // With 3000 picks a share of 25 per cent has a standard deviation of about 0.8, so a margin
      // of 4 allows for chance but not for wrong weights. A type the case does not name is held
      // against 0.
      EXPECT_NEAR(n * 100 / 3000.0, c.share.count(type) ? c.share.at(type) : 0, 4) << type;
    }
    // Catches what the loop cannot: an expected type that was never picked and so never visited,
    // or a stray one rare enough to stay within 4 of 0.
    EXPECT_EQ(share.size(), c.share.size());
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(Groupings, ChanceErrors) {
  dir_.Write("bad.chc", "2\nfrigate\n1 07\nhornet\n2 0\nEND_OF_FILE\n");
  dir_.Write("none.chc", "1\nskiff\n5 0\nEND_OF_FILE\n");
  dir_.Write("empty.chc", "0\n");
  // Only a name line ends the pairs: in the place of the numbers the end
  // marker reads as chance 0 with no variant written.
  dir_.Write("late.chc", "2\nskiff\nEND_OF_FILE\nfrigate\n3 1\nEND_OF_FILE\n");
  // How far an error reaches differs: a bad pair costs only that pair, a missing chance file or
  // one without usable pairs only its node, and an empty one ends the reading but keeps the units
  // placed before it.
  Expect({
      {"a pair of no unit type is left out",
       "*Node a +Group_chance_file bad.chc\n",
       {"hornet/0 0,0 d0 s1 e0"},
       "2. frigate, variant 07 is not a legal unit type in chance file [bad.chc], for file [g.scn].\r\n"},
      {"no chance to pick", "*Node a +Group_chance_file none.chc\n*Node b " + Hornet() + "\n",
       {"hornet/0 0,0 d0 s1 e0"},
       "2. skiff, variant 0 is not a legal unit type in chance file [none.chc], for file [g.scn].\r\n"
       "3. none.chc is not an existing unit in scenario file [g.scn]\r\n"},
      {"no unit type of that name", "*Node a +Group_no_chance +Group_chance_file skiff\n", {},
       "3. skiff is not an existing unit in scenario file [g.scn]\r\n"},
      {"an empty chance file stops the file",
       "*Node a " + Hornet() + "\n*Node b +Group_chance_file empty.chc\n*Node c " + Hornet() + "\n",
       {"hornet/0 0,0 d0 s1 e0"},
       "Empty chance file [empty.chc].\r\n"},
      {"the end marker in the place of the numbers",
       "*Node a +Group_chance_file late.chc\n",
       {"frigate/1 0,0 d0 s1 e0"},
       "2. skiff, variant  is not a legal unit type in chance file [late.chc], for file [g.scn].\r\n"},
      {"a missing one only its node",
       "*Node a +Group_chance_file nosuch.chc\n*Node c " + Hornet() + "\n",
       {"hornet/0 0,0 d0 s1 e0"},
       "7. Chance file [nosuch.chc] cannot be opened, for file [g.scn].\r\n"},
  });
}

// Heading 192 is half a turn, so the member at 10,0 goes to -10,0 and lands on 490,500, and the
// one at 0,10 lands on 500,490. Headings add up modulo 384 (300+192-384 = 108), ETAs add up
// plainly (5+100 = 105), and the node's side replaces the member's.
TEST_F(Groupings, AGroupFileIsTurnedAndMovedToTheNode) {
  dir_.Write("wing.grp", "*Node a " + Hornet("+Group_location 10 0 +Group_ETA 5") + "\n*Node b " +
                             Hornet("+Group_location 0 10 +Group_heading 300 +Group_side 2") + "\n");
  // The group file's name is found in another letter case. Population 9 and formation 2 have no
  // effect on an expansion: just the two members of the file appear.
  dir_.Write("g.scn",
             "*Node lead " + Hornet("+Group_location 1 1") +
                 "\n*Node w +Group_node_type 3 +Group_group_file WING.GRP +Group_heading 192 +Group_side 2 "
                 "+Group_ETA 100 +Group_location 500 500 +Group_population 9 +Group_formation 2\n");
  // In reverse order, behind the units placed before them.
  EXPECT_EQ(Generate("g.scn"), (Units{"hornet/0 1,1 d0 s1 e0", "hornet/0 500,490 d108 s2 e100",
                                      "hornet/0 490,500 d192 s2 e105"}));

  // An expansion logs its own errors before its caller logs its own.
  dir_.Write("bad.grp", "*Node a " + Hornet() + "\nnonsense\n");
  dir_.Write("g.scn", "*Node w +Group_node_type 3 +Group_group_file bad.grp\n*Node b +Group_no_chance "
                      "+Group_chance_file skiff\n");
  // The hornet of bad.grp is lost with its file, yet the caller goes on to node b, whose unknown
  // type adds the second entry.
  EXPECT_EQ(Generate("g.scn"), Units{});
  EXPECT_EQ(ErrorLog(),
            "1. nonsense is not a keyword in file [bad.grp].\r\n"
            "3. skiff is not an existing unit in scenario file [g.scn]\r\n");
}

// The check compares files and not spellings: another letter case or a leading ./ still means the
// same file. Only the node that leads back is dropped; the hornet beside it stays.
TEST_F(Groupings, AGroupFileThatLeadsBackIsNotFollowed) {
  dir_.Write("self.scn", "*Node a " + Hornet() + "\n*Node b +Group_node_type 3 +Group_group_file SELF.scn\n");
  EXPECT_EQ(Generate("self.scn"), Units{"hornet/0 0,0 d0 s1 e0"});
  EXPECT_EQ(ErrorLog(), "6. SELF.scn is already being expanded, in file [self.scn].\r\n");

  platform::DeleteFile("logscn.fil");
  dir_.Write("a.scn", "*Node a +Group_node_type 3 +Group_group_file b.scn +Group_location 100 0\n");
  dir_.Write("b.scn", "*Node b " + Hornet() + "\n*Node c +Group_node_type 3 +Group_group_file ./a.scn\n");
  // The loop closes through b.scn, so the whole chain of open expansions counts and not just the
  // file being read. The hornet of b.scn is still moved by the 100,0 of the node in a.scn.
  EXPECT_EQ(Generate("a.scn"), Units{"hornet/0 100,0 d0 s1 e0"});
  EXPECT_EQ(ErrorLog(), "6. ./a.scn is already being expanded, in file [b.scn].\r\n");

  // The same file twice side by side is no loop.
  dir_.Write("twice.scn", "*Node a +Group_node_type 3 +Group_group_file b1.scn\n*Node b +Group_node_type 3 "
                          "+Group_group_file b1.scn +Group_location 5 5\n");
  dir_.Write("b1.scn", "*Node b " + Hornet() + "\n");
  // A file has to leave the chain when its expansion ends, or the second node would be refused.
  EXPECT_EQ(Generate("twice.scn"), (Units{"hornet/0 0,0 d0 s1 e0", "hornet/0 5,5 d0 s1 e0"}));
}

}  // namespace
