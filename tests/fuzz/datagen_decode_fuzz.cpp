// Any bytes given to the readers of sounds and image sets end in a result
// or a message, never in a crash or a read outside the input. Sprites and
// pictures have fuzz targets of their own (mvsprite, pcx_show).
#include <cstdint>
#include <string>
#include <vector>

#include "datagen/codec.h"
#include "game/GXinit.h"
#include "game/GXvar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const datagen::Bytes bytes(data, data + size);
  std::string err;
  datagen::VocSound voc;
  datagen::DecodeVoc(bytes, voc, err);
  std::vector<gx::ImageBufferB> blocks;
  gx::ReadImageBlocks(bytes, blocks);
  return 0;
}
