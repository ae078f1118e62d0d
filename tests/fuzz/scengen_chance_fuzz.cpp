// Chance files of any content, read by the program body and by a node of a
// groupings file: never a crash or a hang, whatever their pairs and totals.
#include "scengen/grxscn.h"
#include "tests/fuzz/scengen_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  scengenfuzz::EnterScratchFolder();
  static bool files = [] {
    scengenfuzz::WriteFile("g.scn", "*Node a +Group_chance_file c.chc +Group_population 3 +Group_formation 4\n"
                                    "*Node b +Group_chance_file c.chc\n");
    return true;
  }();
  (void)files;
  scengenfuzz::WriteFile("c.chc", data, size);
  scengen::unit_list types;
  scengenfuzz::AddTypes(types);
  scengenfuzz::Run([&] {
    scengen::read_chance_file("c.chc", types);
    scengen::generate_scenario("g.scn", &types);
  });
  std::remove(scengen::kErrorLog);
  return 0;
}
