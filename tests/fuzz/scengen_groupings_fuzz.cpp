// Groupings files of any content: generated, or ended through the log
// ("Error: NAN"); never a crash, a hang or an endless expansion (the input
// may name itself as its group file).
#include "tests/fuzz/scengen_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  scengenfuzz::EnterScratchFolder();
  static bool files = [] {
    scengenfuzz::WriteFile("c.chc", "3\nhornet\n5 0\ngraxor\n3 0\nfrigate\n1 2\nEND_OF_FILE\n");
    scengenfuzz::WriteFile("w.grp", "*Node a +Group_chance_file c.chc +Group_population 3 +Group_formation 3\n");
    return true;
  }();
  (void)files;
  // Small inputs keep the units of one input few: a node may place 32767.
  scengenfuzz::WriteFile("g.scn", data, std::min<std::size_t>(size, 512));
  scengen::unit_list types;
  scengenfuzz::AddTypes(types);
  scengenfuzz::Run([&] { scengen::generate_scenario("g.scn", &types); });
  std::remove(scengen::kErrorLog);
  return 0;
}
