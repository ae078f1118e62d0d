// The scenario generator: a groupings file of 1000 units, from reading the
// groupings, chance and group files through the placement to the written
// scenario file. Target: below 50 ms.
//
// Half the units come from ten nodes of 50 units in the line, wedge and
// circle formations, each drawing its unit type from a chance file; the
// other half from ten expansions of a group file of 50 units.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/crand.h"
#include "scengen/grxscn.h"
#include "tests/support/scratch_folder.h"

namespace {

void Write(const std::string& name, const std::string& text) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

// Ten nodes of 50 units, one of each formation in turn, placed along x.
std::string Nodes(int side) {
  const int formations[] = {2, 3, 4, 5, 7, 10, 12, 2, 3, 4};
  std::string s;
  for (int i = 0; i < 10; ++i)
    s += "*Node n" + std::to_string(i) + " +Group_chance_file mix.chc +Group_population 50 +Group_formation " +
         std::to_string(formations[i]) + " +Group_size 2000 800 +Group_separation 600 +Group_heading 1d384" +
         " +Group_side " + std::to_string(side) + " +Group_location " + std::to_string(i * 700 - 3000) +
         " 1d2000-1000 -end\n";
  return s + "*EOF\n";
}

void Setup() {
  static bool done = [] {
    gxtest::EnterScratchFolder("gxbench-scengen");
    const char* types[] = {"hornet", "graxor", "wyvern", "archer", "shrike", "frigate", "destroyer", "cruiser"};
    std::string dsc, chc = "8\n";
    for (const char* t : types) {
      dsc += std::string("+GXB_name ") + t + " +Variant 0 +Name " + t + " +Cost 100\n";
      chc += std::string(t) + "\n5 0\n";
    }
    Write("units.dsc", dsc + "*EOF\n");
    Write("mix.chc", chc + "END_OF_FILE\n");
    Write("grxrand.cfg", "*DESCRIPTER_FILENAME units.dsc\n*CHANCE_FILENAME mix.chc\n*OUTPUT_FILENAME TEMPGXB.GXB\n*EOF\n");
    // The group file: 50 units in five nodes of ten.
    std::string group;
    for (int i = 0; i < 5; ++i)
      group += "*Node g +Group_chance_file mix.chc +Group_population 10 +Group_formation 10 +Group_size 300 200"
               " +Group_location " + std::to_string(i * 100) + " 0\n";
    Write("group.grp", group);
    std::string battle = Nodes(1);
    battle.resize(battle.size() - 5);  // without its "*EOF"
    for (int i = 0; i < 10; ++i)
      battle += "*Node e +Group_node_type 3 +Group_group_file group.grp +Group_heading 192 +Group_side 2"
                " +Group_location 5000 " + std::to_string(i * 500 - 2500) + "\n";
    Write("battle.scn", battle + "*EOF\n");
    return true;
  }();
  (void)done;
}

void BM_Generate1000Units(benchmark::State& state) {
  Setup();
  platform::CSrand(1);
  for (auto _ : state) scengen::generate_and_write("battle.scn");
  // Every line but the two comments is a unit.
  std::FILE* f = std::fopen("TEMPGXB.GXB", "rb");
  int lines = 0;
  for (int c; (c = std::fgetc(f)) != EOF;) lines += c == '\n';
  std::fclose(f);
  state.counters["units"] = lines - 2;
}
BENCHMARK(BM_Generate1000Units)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
