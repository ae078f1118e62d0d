// Any bytes given to the reader of image sets end in a result, never in a
// crash or a read outside the input. Sounds, sprites and pictures have fuzz
// targets of their own (voc, mvsprite, pcx_show).
#include <cstdint>
#include <vector>

#include "datagen/codec.h"
#include "game/GXinit.h"
#include "game/GXvar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const datagen::Bytes bytes(data, data + size);
  std::vector<gx::ImageBufferB> blocks;
  gx::ReadImageBlocks(bytes, blocks);
  return 0;
}
