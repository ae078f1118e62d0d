// The earlier form of the screen that the formation randomizer (GRXRND)
// carries: the screen of screen.h with a background colour of its own. The
// randomizer only makes one memory screen and frees it again.
#pragma once

#include "tools/screen.h"

namespace tools::early {

class screen : public tools::screen {
 public:
  screen(point size, char palette, char bytes_per_pixel) : tools::screen(size, palette, bytes_per_pixel) {}
  void set_background_color(char c) { Background_color = static_cast<Byte>(c); }
  Byte background_color() const { return Background_color; }

 private:
  Byte Background_color = 0;
};

}  // namespace tools::early
