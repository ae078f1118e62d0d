#include "scengen/editor.h"

#include "platform/mouse.h"

namespace scengen {

namespace {

struct palette_entry {
  char index;
  tools::vga_color value;
};

// The editor's colours (red, green, blue, 0 to 63): first the background,
// the Yes and No boxes, the tool boxes and two spare entries; then, as the
// menu bar is drawn, the bar, the Quit, File, Help, Option, Show and
// Defaults buttons and the starting drawing colour.
const palette_entry kEditorPalette[] = {
    {16, {0, 0, 32}},   {18, {0, 32, 0}},   {19, {32, 0, 0}},   {26, {36, 36, 36}}, {28, {32, 32, 0}},
    {29, {4, 4, 0}},    {17, {0, 0, 16}},   {20, {30, 30, 30}}, {21, {50, 50, 0}},  {22, {50, 0, 50}},
    {23, {0, 50, 50}},  {24, {50, 50, 50}}, {25, {20, 20, 20}}, {27, {63, 63, 56}},
};

}  // namespace

editor::editor() : Main_screen(tools::point(64, 48), 1, 1) {}

void editor::set_up(tools::font& font) {
  platform::MouseDriverReset();
  platform::MouseDriverSetRangeX(0, Main_screen.width());
  platform::MouseDriverSetRangeY(0, Main_screen.height());
  Main_screen.register_font(&font);
  for (const palette_entry& e : kEditorPalette) Main_screen.set_palette(e.index, e.value);
}

}  // namespace scengen
