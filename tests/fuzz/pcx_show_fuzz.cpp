// Fuzz target of the picture unit showing a picture: any bytes as a PCX
// file are shown or end in the unit's error report, without a crash or a
// sanitizer report, and no file is left open either way.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "game/PCX.h"
#include "game/PCX_file.h"
#include "platform/exitchain.h"
#include "platform/graph.h"
#include "platform/video.h"
#include "tests/support/scratch_folder.h"

namespace {

bool Setup() {
  gxtest::EnterScratchFolder("gxfuzz-pcxshow");
  gxtest::SilenceStdout();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = Setup();
  (void)ready;
  gxtest::WriteScratchFile("FUZZ.PCX", data, size);
  // A report leaves the text screen: every picture starts in graphics.
  if (!platform::VideoInGraphics()) platform::bgi::InitGraph(platform::bgi::kMode640x480);
  try {
    gx::BGI_ShowPCX("FUZZ");
  } catch (const platform::HaltRequest& h) {
    if (h.code != 1100) std::abort();
  }
  if (gx::pcx::Unit.BlockFile) {
    std::fprintf(stderr, "picture unit: the file was left open\n");
    std::abort();
  }
  return 0;
}
