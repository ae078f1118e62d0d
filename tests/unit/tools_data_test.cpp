// The data files of the randomizer and the fleet builder agree with the
// game: every class they name is a class the scenario reader knows, and
// variants.dat gives each class as many variants as its loadout has.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/gxgxb.h"
#include "game/gxpyload.h"
#include "randgen/GRXSTRAT.h"
#include "shipyard/shipyard.h"
#include "tests/unit/catalogue_fixture.h"

namespace {

std::FILE* RunFile(const char* name) { return std::fopen((std::string(GX_RUN_DIR) + "/" + name).c_str(), "rb"); }

// The pairs of variants.dat, in file order.
std::vector<std::pair<std::string, int>> VariantPairs() {
  std::vector<std::pair<std::string, int>> pairs;
  std::FILE* f = RunFile("variants.dat");
  EXPECT_NE(f, nullptr);
  if (!f) return pairs;
  for (;;) {
    tools::string name, count;
    name.read_file_line(f);
    if (name == "END_OF_FILE" || (std::feof(f) && name.length() == 0)) break;
    count.read_file_line(f);
    pairs.emplace_back(name.c_str(), std::atoi(count.c_str()));
  }
  std::fclose(f);
  return pairs;
}

class ToolData : public cattest::CatalogueTest {};

TEST_F(ToolData, VariantCountsAgreeWithTheLoadouts) {
  std::map<int, int> named;
  for (const auto& [name, count] : VariantPairs()) {
    const gx::Integer type = gx::VesselTypeFromKeyword(name);
    ASSERT_NE(type, 0) << name << " is no class of the game";
    ++named[type];
    if (!gx::HasLoadout(type)) {
      EXPECT_EQ(count, 1) << name << " has no loadout, so no variants but the one";
      continue;
    }
    // Variants 0 to count - 1 are variants of the loadout, the next one is not.
    for (int k = 0; k < count; ++k) EXPECT_FALSE(Build(type, k).VariantDesc.empty()) << name << " variant " << k;
    EXPECT_TRUE(Build(type, count).VariantDesc.empty()) << name << " has a variant " << count;
  }
  for (int type : cattest::kAllTypes) EXPECT_EQ(named[type], 1) << "type " << type;
}

// Every class of a chance file (and of chance.dat) and of the catalogue.
TEST(ToolDataFiles, EveryClassNamedIsAClassOfTheGame) {
  for (const char* file : {"chance.chn", "tactical.chn", "capital.chn", "convoy.chn", "chance.dat"}) {
    std::FILE* f = RunFile(file);
    ASSERT_NE(f, nullptr) << file;
    randgen::chance_table t;
    randgen::read_chance_file(f, t);
    std::fclose(f);
    EXPECT_EQ(t.Number_of_types, 42) << file;
    EXPECT_GT(t.Total_chance, 0) << file;
    for (const tools::string& name : t.Type_table)
      EXPECT_NE(gx::VesselTypeFromKeyword(name.c_str()), 0) << file << ": " << name.c_str();
  }

  std::FILE* f = RunFile("chance.fil");
  ASSERT_NE(f, nullptr);
  tools::list<tools::string> offered;
  randgen::read_chance_list(f, offered);
  std::fclose(f);
  EXPECT_EQ(offered.population(), 4);

  f = RunFile("shipcost.dat");
  ASSERT_NE(f, nullptr);
  shipyard::catalogue cat;
  shipyard::read_catalogue(f, cat);
  std::fclose(f);
  int classes = 0;
  for (auto& group : cat.Unit_types) {
    if (group.is_empty()) continue;
    group.rewind();
    for (;;) {
      const shipyard::unit_descripter& c = *group.item();
      EXPECT_NE(gx::VesselTypeFromKeyword(c.Class_name.c_str()), 0) << c.Class_name.c_str();
      EXPECT_TRUE(c.Category >= 0 && c.Category <= 2) << c.Class_name.c_str();
      ++classes;
      if (group.at_end()) break;
      group.next();
    }
  }
  EXPECT_EQ(classes, 41);  // every class but the jumpgate
}

}  // namespace
