// Configuration files of any content: read; never a crash or a hang.
#include "scengen/grxscn.h"
#include "tests/fuzz/scengen_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  scengenfuzz::EnterScratchFolder();
  scengenfuzz::WriteFile("grxrand.cfg", data, size);
  scengen::configuration c;
  scengenfuzz::Run([&] { scengen::read_configuration("grxrand.cfg", c); });
  return 0;
}
