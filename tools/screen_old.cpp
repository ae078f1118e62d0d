#include "tools/screen_old.h"

#include <new>
#include <string>

#include "platform/exitchain.h"
#include "platform/vesa.h"
#include "tools/tools_old.h"

namespace tools {

namespace early {

void screen::get_info() {
  constexpr int kMode101 = 0x101;  // 640 x 480, 256 colours
  Svga_info.reset(new (std::nothrow) Byte[256]);
  if (!Svga_info) {
    early::log("Out of memory in SVGA info buffer!", 1);
    platform::Halt(platform::kExitFailure);
  }
  platform::VesaModeInformation(kMode101, Svga_info.get());
  const auto* b = reinterpret_cast<const signed char*>(Svga_info.get());
  std::printf("%d %d %d %d %d\n", b[0], b[1], b[2], b[3], b[4]);
  std::fflush(stdout);
  platform::Halt(platform::kExitFailure);
}

}  // namespace early

namespace {

// One line of the file, at most 99 characters kept (the rest of a longer
// line is dropped), without its line end.
std::string MenuLine(std::FILE* In) {
  std::string line;
  for (int c; (c = std::fgetc(In)) != EOF && c != '\n';)
    if (line.size() < 99) line.push_back(static_cast<char>(c));
  return line;
}

}  // namespace

void mouse::load_menu_format(std::FILE* In) {
  int count = 0;
  std::sscanf(MenuLine(In).c_str(), "%d", &count);
  // The count is kept in 8 bits: a larger one would lose buttons it then
  // reads, so it is refused like a count below 1.
  if (count < 1 || count > 255) {
    early::log("Can't load menu format.", 1);
    platform::Halt(platform::kExitFailure);
  }
  Number_of_screen_buttons = static_cast<Byte>(count);
  Screen_button = std::make_unique<screen_button[]>(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    int x = 0, y = 0, w = 0, h = 0;
    std::sscanf(MenuLine(In).c_str(), "%d %d %d %d", &x, &y, &w, &h);
    static_cast<rectangle&>(Screen_button[i]) = rectangle(point(x, y), point(w, h));
  }
}

int mouse::get_task() const {
  for (int i = 0; i < Number_of_screen_buttons; ++i)
    if (Screen_button[i].contains(Mouse_position)) return i;
  return Number_of_screen_buttons;
}

}  // namespace tools
