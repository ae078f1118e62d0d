// NAMES.DAT of any content: the names table is filled without writing
// outside it, and every draw stays inside it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/GXvar.h"
#include "game/gxvessel.h"
#include "tests/support/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gxtest::EnterScratchFolder("gxfuzz-names");
  gxtest::WriteScratchFile("NAMES.DAT", data, size);
  gx::LoadRandomNames();
  const gx::RandomNameBufferType& b = *gx::RandomNameBuffer;
  if (b.Topics < 0 || b.Topics > 11) std::abort();
  for (int t = 0; t < b.Topics; ++t) {
    if (b.count[t] < 1 || b.count[t] > 101) std::abort();
    const std::string name = gx::RandomName(b.Name[t][0].view());
    if (name.size() > 16) std::abort();
  }
  gx::RandomName("Frigates");
  std::remove("NAMES.DAT");
  return 0;
}
