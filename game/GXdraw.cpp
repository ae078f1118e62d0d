#include "game/GXdraw.h"

#include "platform/video.h"

namespace gx {

void SetGraphMode(int mode) {
  switch (mode) {
    case 0: platform::VideoSetMode(320, 200); break;
    case 1: platform::VideoSetMode(640, 400); break;
    default: platform::VideoSetMode(640, 480); break;
  }
  CurrentVideoResolution = static_cast<Integer>(mode);
}

void InitPalette(const ColorBufferType& palette) { platform::DacWrite(0, 255, palette.data()); }

void SetFont(int font, int size) {
  Font = static_cast<Integer>(font);
  FontSize = static_cast<Integer>(size);
}

}  // namespace gx
