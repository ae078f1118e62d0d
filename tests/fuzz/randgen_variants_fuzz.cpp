// variants.dat of any content: one count per class, none negative.
#include <vector>

#include "randgen/GRXSTRAT.h"
#include "tests/fuzz/tool_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  toolfuzz::EnterScratchFolder();
  static const std::vector<tools::string> names = {"graxor", "hornet", "hornet", "", "END_OF_FILE", "shrike"};
  toolfuzz::InputFile in(data, size);
  std::vector<tools::Integer> counts;
  randgen::read_variants(in.get(), names, counts);
  if (counts.size() != names.size()) std::abort();
  for (tools::Integer c : counts)
    if (c < 0) std::abort();
  if (counts[2] != 0) std::abort();  // the first of two equal names takes the count
  return 0;
}
