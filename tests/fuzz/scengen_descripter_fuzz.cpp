// Descripter files of any content: read into unit types; never a crash or
// a hang.
#include "scengen/grxscn.h"
#include "tests/fuzz/scengen_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  scengenfuzz::EnterScratchFolder();
  scengenfuzz::WriteFile("u.dsc", data, size);
  scengen::unit_list types;
  scengenfuzz::Run([&] { scengen::read_descripter_file("u.dsc", types); });
  return 0;
}
