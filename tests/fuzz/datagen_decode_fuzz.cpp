// Any bytes given to the readers of pictures, image sets, sprites and
// sounds end in a result or a message, never in a crash or a read outside
// the input.
#include <cstdint>
#include <string>
#include <vector>

#include "datagen/codec.h"
#include "game/GXinit.h"
#include "game/GXvar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const datagen::Bytes bytes(data, data + size);
  std::string err;
  datagen::PcxPicture pic;
  datagen::DecodePcx(bytes, pic, err);
  datagen::VocSound voc;
  datagen::DecodeVoc(bytes, voc, err);
  std::vector<gx::ImageBufferB> blocks;
  if (gx::ReadImageBlocks(bytes, blocks)) {
    for (const auto& b : blocks) {
      std::vector<int> canvas;
      datagen::DecodeSprite(b.Data.data(), b.Data.size(), b.SizeX, b.SizeY, canvas, err);
    }
  }
  // The whole input as one sprite in a small box.
  if (size > 0) {
    std::vector<int> canvas;
    datagen::DecodeSprite(data, size, data[0] % 64, size > 1 ? data[1] % 64 : 1, canvas, err);
  }
  return 0;
}
