// The set-up of the generator's editor as every run does it, the batch road
// included: its main screen (a memory screen of 64 x 48 pixels with a
// palette of its own, never shown), the mouse driver reset with its ranges
// set to that screen, and the editor's colours, which program the display
// adapter's colour registers 16 to 29. The editor's menus and commands are
// not reachable from the command line and are not built.
#pragma once

#include "tools/screen.h"

namespace scengen {

class editor {
 public:
  // Makes the main screen.
  editor();
  // Resets the mouse, gives the main screen the font and sets the editor's
  // palette entries, in the order the editor's frame sets them.
  void set_up(tools::font& font);
  tools::screen& main_screen() { return Main_screen; }

 private:
  tools::screen Main_screen;
};

}  // namespace scengen
