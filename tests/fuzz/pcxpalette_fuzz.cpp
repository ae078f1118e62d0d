// Any bytes as the palette picture: LoadPCXPalette sets the DAC or ends the
// program with one of the picture unit's errors, never reads outside the
// file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "game/GXvar.h"
#include "game/PCX.h"
#include "platform/exitchain.h"
#include "tests/support/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    gxtest::EnterScratchFolder("gxfuzz-pcx");
    gxtest::SilenceStdout();
    gx::GXvarInitialization();
    return true;
  }();
  (void)ready;
  gxtest::WriteScratchFile("graxpal.pcx", data, size);
  try {
    gx::LoadPCXPalette("graxpal.pcx");
  } catch (const platform::HaltRequest& h) {
    if (h.code != gx::ErrPicture || gx::ErrText.empty()) {
      std::fprintf(stderr, "palette picture: exit %d with \"%s\"\n", h.code, gx::ErrText.str().c_str());
      std::abort();
    }
  }
  return 0;
}
