// Vessel names: reading NAMES.DAT, drawing a name, the shown names and the
// text replacement.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/gx_random.h"
#include "tests/unit/catalogue_fixture.h"

namespace {

using namespace gx;
using cattest::CatalogueTest;

// With no file, loading still creates the table, but with zero topics. RandomName then finds no
// match and returns "Unknown", also for an empty topic.
TEST_F(CatalogueTest, MissingNamesFileGivesUnknown) {
  LoadNames(nullptr);
  ASSERT_NE(RandomNameBuffer, nullptr);
  EXPECT_EQ(RandomNameBuffer->Topics, 0);
  RandSeed = 99;
  EXPECT_EQ(RandomName("Frigates"), "Unknown");
  EXPECT_EQ(RandSeed, 99);  // nothing matched, nothing drawn
  EXPECT_EQ(RandomName(""), "Unknown");
}

TEST_F(CatalogueTest, TopicNamesAreDrawnNeverTheTopicItself) {
  LoadNames("[Frigates]\r\nHood\r\nBismarck\r\nRepulse\r\n");
  const RandomNameBufferType& b = *RandomNameBuffer;
  EXPECT_EQ(b.Topics, 1);
  // The topic itself takes entry 0 and is counted, so one header and three names make 4.
  EXPECT_EQ(b.count[0], 4);
  EXPECT_EQ(b.Name[0][0].str(), "Frigates");
  std::set<std::string> seen;
  RandSeed = 1;
  // The fixed seed makes the 200 draws the same on each run. Comparing the whole set checks both
  // sides: each name turns up, and the topic never does.
  for (int i = 0; i < 200; ++i) seen.insert(RandomName("Frigates"));
  EXPECT_EQ(seen, (std::set<std::string>{"Hood", "Bismarck", "Repulse"}));
}

TEST_F(CatalogueTest, DrawUsesTheGamesGenerator) {
  LoadNames("[Frigates]\r\nA\r\nB\r\nC\r\nD\r\nE\r\n");
  RandSeed = 4242;
  const std::string got = RandomName("Frigates");
  RandSeed = 4242;
  // Replays the draw from the same seed. Five names mean Random(5), which gives 0 to 4, and the
  // name lies one entry further on because entry 0 is the topic. A k of 2 therefore means entry 3,
  // "C".
  const Word k = Random(5);
  EXPECT_EQ(got, std::string(1, static_cast<char>('A' + k)));
}

TEST_F(CatalogueTest, TopicMatchIsExact) {
  LoadNames("[Frigates]\r\nHood\r\n");
  EXPECT_EQ(RandomName("frigates"), "Unknown");
  EXPECT_EQ(RandomName("Frigates "), "Unknown");
  EXPECT_EQ(RandomName("Frigate"), "Unknown");
  EXPECT_EQ(RandomName("Frigates"), "Hood");
}

// A known topic without names is not treated like an unknown one: the result is an empty string
// instead of "Unknown", and the seed moves on.
TEST_F(CatalogueTest, TopicWithoutNamesGivesAnEmptyNameAndStillDraws) {
  LoadNames("[Frigates]\r\n[Cruisers]\r\nIndy\r\n");
  EXPECT_EQ(RandomNameBuffer->count[0], 1);
  RandSeed = 7;
  EXPECT_EQ(RandomName("Frigates"), "");
  EXPECT_NE(RandSeed, 7);  // Random(0) advances the seed like any draw
  EXPECT_EQ(RandomName("Cruisers"), "Indy");
}

// The first and last characters are dropped without checking for a closing bracket, so "[Frigates"
// becomes "Frigate". A lone "[" leaves an empty topic, which still counts as the third.
TEST_F(CatalogueTest, HeaderLosesItsFirstAndLastCharacter) {
  LoadNames("[Frigates\r\nHood\r\n[Destroyers]\r\nKidd\r\n[\r\nLone\r\n");
  const RandomNameBufferType& b = *RandomNameBuffer;
  EXPECT_EQ(b.Topics, 3);
  EXPECT_EQ(b.Name[0][0].str(), "Frigate");
  EXPECT_EQ(RandomName("Frigate"), "Hood");
  EXPECT_EQ(RandomName("Frigates"), "Unknown");
  EXPECT_EQ(b.Name[1][0].str(), "Destroyers");
  EXPECT_EQ(b.Name[2][0].str(), "");
}

// Names are stored under the latest topic, and before the first header there is none to take them.
TEST_F(CatalogueTest, NamesBeforeTheFirstTopicAreIgnored) {
  LoadNames("Stray\r\nAnother\r\n[Frigates]\r\nHood\r\n");
  const RandomNameBufferType& b = *RandomNameBuffer;
  EXPECT_EQ(b.Topics, 1);
  EXPECT_EQ(b.count[0], 2);
  EXPECT_EQ(b.Name[0][0].str(), "Frigates");
  EXPECT_EQ(b.Name[0][1].str(), "Hood");
}

TEST_F(CatalogueTest, LineEndsEmptyLinesCutAndCtrlZ) {
  // CR LF, a bare LF, empty lines, a 20-character name, and a Ctrl-Z that
  // ends the file before the last name.
  LoadNames("[Frigates]\r\n\r\nHood\nABCDEFGHIJKLMNOPQRST\r\n\r\n[Cruisers]\r\nIndy\r\n\x1aLost\r\n");
  const RandomNameBufferType& b = *RandomNameBuffer;
  EXPECT_EQ(b.Topics, 2);
  // The header, Hood and the long name make 3, as empty lines take no entry. The long name is cut
  // to its first 16 characters.
  EXPECT_EQ(b.count[0], 3);
  EXPECT_EQ(b.Name[0][1].str(), "Hood");
  EXPECT_EQ(b.Name[0][2].str(), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(b.count[1], 2);
  EXPECT_EQ(b.Name[1][1].str(), "Indy");
  // Both the count of 2 and this empty entry show that nothing after the Ctrl-Z was stored.
  EXPECT_EQ(b.Name[1][2].str(), "");
}

TEST_F(CatalogueTest, TopicsAndNamesBeyondTheTableAreIgnored) {
  std::string text;
  for (int t = 0; t < 13; ++t) {
    text += "[T" + std::to_string(t) + "]\r\n";
    // The first topic gets 150 names to overrun its row, and 13 topics overrun the table, which
    // keeps 11 topics of 101 entries: the topic and 100 names.
    const int names = t == 0 ? 150 : 2;
    for (int i = 1; i <= names; ++i) text += "N" + std::to_string(t) + "-" + std::to_string(i) + "\r\n";
  }
  LoadNames(text.c_str());
  const RandomNameBufferType& b = *RandomNameBuffer;
  EXPECT_EQ(b.Topics, 11);
  EXPECT_EQ(b.count[0], 101);
  EXPECT_EQ(b.Name[0][100].str(), "N0-100");
  EXPECT_EQ(b.Name[10][0].str(), "T10");
  // T10 is the last topic kept. Its count of 3 shows that the names of the dropped T11 and T12
  // were not added to it.
  EXPECT_EQ(b.count[10], 3);
  EXPECT_EQ(b.Name[10][2].str(), "N10-2");
  EXPECT_EQ(RandomName("T11"), "Unknown");
  EXPECT_EQ(RandomName("T12"), "Unknown");
  RandSeed = 3;
  for (int i = 0; i < 300; ++i) {
    // Searching backwards from position 0 can only match at the start, so this tests the prefix.
    // An empty entry or the topic "T0" would fail.
    const std::string n = RandomName("T0");
    EXPECT_EQ(n.rfind("N0-", 0), 0u) << n;
  }
}

TEST_F(CatalogueTest, ReloadingStartsFromAnEmptyTable) {
  LoadNames("[Frigates]\r\nHood\r\n[Cruisers]\r\nIndy\r\n");
  LoadNames("[Carriers]\r\nWasp\r\n");
  // A table that kept its old topics would give 3 here.
  EXPECT_EQ(RandomNameBuffer->Topics, 1);
  EXPECT_EQ(RandomName("Frigates"), "Unknown");
  EXPECT_EQ(RandomName("Carriers"), "Wasp");
}

// Each function prefers its own field and uses the other when that is empty. With both empty, or
// no vessel record, the result is an empty string.
TEST_F(CatalogueTest, ShownNamesFallBackOnEachOther) {
  V().ClassName = "Frigate";
  EXPECT_EQ(GetVesselName(1), "Frigate");
  EXPECT_EQ(GetClassName(1), "Frigate");
  V().VesselName = "FF Hood";
  EXPECT_EQ(GetVesselName(1), "FF Hood");
  EXPECT_EQ(GetClassName(1), "Frigate");
  V().ClassName = "";
  EXPECT_EQ(GetClassName(1), "FF Hood");
  V().VesselName = "";
  EXPECT_EQ(GetVesselName(1), "");
  EXPECT_EQ(GetClassName(1), "");
  EXPECT_EQ(GetVesselName(0), "");
  EXPECT_EQ(GetVesselName(2), "");  // no record there
}

TEST(ReplaceText, ReplacesEveryOccurrence) {
  struct Case {
    const char* s;
    const char* find;
    const char* repl;
    const char* want;
  };
  // In "abb", replacing "ab" by "a" gives "ab", which matches again and ends as "a"; a single pass
  // would stop at "ab". Restarting like this would never finish when the replacement holds the
  // search text, so there each original match is replaced once, and "a_a" becomes "aa_aa".
  const Case cases[] = {
      {"Star Base", " ", "_", "Star_Base"},
      {"Star_Base", "_", " ", "Star Base"},
      {"a b c", " ", "", "abc"},
      {"none here", "x", "y", "none here"},
      {"abb", "ab", "a", "a"},          // the search starts again from the beginning
      {"abc", "", "x", "abc"},          // an empty search text changes nothing
      {"a_a", "a", "aa", "aa_aa"},      // a replacement holding the search text: once each
      {"aaa", "a", "a", "aaa"},
  };
  for (const Case& c : cases) EXPECT_EQ(gx::ReplaceText(c.s, c.find, c.repl), c.want) << c.s << " " << c.find;
}

TEST(ReplaceText, ResultIsCutTo255Characters) {
  const std::string s(200, '_');
  // Doubling 200 characters would give 400, well past the limit of 255.
  const std::string r = gx::ReplaceText(s, "_", "ab");
  EXPECT_EQ(r.size(), 255u);
  EXPECT_EQ(r.substr(0, 4), "abab");
  // The cut applies even when nothing matches.
  EXPECT_EQ(gx::ReplaceText(std::string(300, 'x'), "y", "z").size(), 255u);
}

}  // namespace
