// The earlier form of the screen that the formation randomizer (GRXRND)
// carries: the screen of screen.h with a background colour of its own and a
// diagnostic of the video BIOS. The randomizer only makes one memory screen
// and frees it again. Beside it: the screen buttons and the mouse that finds
// which of them it points at.
#pragma once

#include <cstdio>
#include <memory>

#include "tools/screen.h"

namespace tools::early {

class screen : public tools::screen {
 public:
  screen(point size, char palette, char bytes_per_pixel) : tools::screen(size, palette, bytes_per_pixel) {}
  void set_background_color(char c) { Background_color = static_cast<Byte>(c); }
  Byte background_color() const { return Background_color; }

  // Asks the video BIOS's VESA extension for the information block of mode
  // 101h (640 x 480, 256 colours), prints its first five bytes as signed
  // numbers ("%d %d %d %d %d\n") and ends the program with exit code 1.
  // Without memory for the 256-byte block: fatal "Out of memory in SVGA info
  // buffer!".
  [[noreturn]] void get_info();

 private:
  Byte Background_color = 0;
};

}  // namespace tools::early

namespace tools {

// A rectangle on the screen that the mouse can point at.
class screen_button : public rectangle {
 public:
  // Location and size (0, 0); no file gives a hot key, and it is left 0.
  screen_button() = default;
  Word Hot_key = 0;
};

// The mouse of the tools. Of its state only the position and the screen
// buttons are used here: get_task tells which button the mouse points at.
class mouse {
 public:
  // Reads the buttons from an open text file: a line with their number (1
  // to 255), then one line "X Y width height" per button. A number outside
  // 1 to 255 is fatal "Can't load menu format.".
  void load_menu_format(std::FILE* In);
  // The index (from 0) of the first button whose rectangle holds the mouse
  // position (its right and bottom edges lie outside), or the number of
  // buttons when none does.
  int get_task() const;

  Word* Last_button_status = nullptr;
  Byte* Ignore_button = nullptr;
  Word Last_all_button_status = 0;
  Byte Number_of_buttons = 0;
  point Mouse_position, Old_mouse_position, Mouse_size, Mouse_offset;
  Byte Number_of_screen_buttons = 0;
  std::unique_ptr<screen_button[]> Screen_button;
  tools::screen* Background = nullptr;
  tools::screen* Foreground = nullptr;
  sprite_header* Image = nullptr;
};

}  // namespace tools
