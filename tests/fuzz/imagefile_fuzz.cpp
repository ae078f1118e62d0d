// Any bytes as an image set: LoadImageFile either keeps every block whole in
// the block table or ends the program with the picture error, never reads
// outside the file or writes outside the table. Each input is loaded under a
// blast's image number (the drawing asks it for 12 blocks) and under a
// number the drawing asks nothing of, into a table with room for 4096 blocks
// and into one nearly full.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "game/GXinit.h"
#include "game/GXvar.h"
#include "platform/exitchain.h"
#include "tests/support/scratch_folder.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "image set loader: %s\n", what);
    std::abort();
  }
}

void Load(gx::Integer image, gx::Integer firstFree) {
  using namespace gx;
  ImageBIndex = firstFree;
  bool halted = false;
  try {
    LoadImageFile(image, "FUZZ.IMG");
  } catch (const platform::HaltRequest& h) {
    Check(h.code == ErrPicture, "exit code");
    Check(ErrText.str() == "Error reading file - FUZZ.IMG", "error text");
    halted = true;
  }
  Check((*ImageSet)[image] == firstFree, "first block of the set");
  if (halted) {
    Check(ImageBIndex == firstFree, "blocks of a refused set kept");
    return;
  }
  Check(ImageBIndex - firstFree >= ImageBlocksNeeded(image), "fewer blocks than the drawing asks");
  Check(ImageBIndex <= ImageBtype::high + 1, "block table overrun");
  for (int k = firstFree; k < ImageBIndex; ++k) {
    const ImageBufferB* b = (*ImageB)[k];
    Check(b && b->Size >= 14 && b->Size <= 0xFFFF && b->Data.size() + 14 == static_cast<std::size_t>(b->Size),
          "block size");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    gxtest::EnterScratchFolder("gxfuzz-image");
    gxtest::SilenceStdout();
    gx::GXvarInitialization();
    return true;
  }();
  (void)ready;
  gxtest::WriteScratchFile("FUZZ.IMG", data, size);
  Load(51, 0);
  Load(1, 0);
  Load(1, gx::ImageBtype::high - 20);
  return 0;
}
