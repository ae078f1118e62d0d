#include "game/MorvMous.h"

#include <algorithm>

#include "platform/graph.h"
#include "platform/mouse.h"

namespace gx {

Integer MouseX = 0, MouseY = 0;
Word MouseButtons = 0;
Integer MouseHotX = 0, MouseHotY = 0;
Boolean MouseVisible = false;
Boolean MouseForceDraw = false;
std::vector<Byte> MouseBackground(kMouseBackgroundBytes, 0);
Integer MouseBackX = 0, MouseBackY = 0;

namespace {
namespace bgi = platform::bgi;
// Whether MouseBackground holds a saved rectangle that is still on the
// screen (nothing is put back before the first save).
bool g_backValid = false;

void PutBackground() {
  if (g_backValid) bgi::PutImage(MouseBackX, MouseBackY, MouseBackground.data(), bgi::CopyPut);
  g_backValid = false;
}
}  // namespace

void InitMorvMous() {
  MouseBackground.assign(kMouseBackgroundBytes, 0);
  MouseVisible = false;
  MouseForceDraw = false;
  g_backValid = false;
}

void ResetMouse() {
  platform::MouseDriverReset();
  MouseX = 320;
  MouseY = 240;
}

void ReadMouseDelta(Integer& dx, Integer& dy, Word& buttons) {
  int mx, my, x, y, b;
  platform::MouseDriverMotion(mx, my);
  platform::MouseDriverState(x, y, b);
  dx = ToInteger(mx);
  dy = ToInteger(my);
  buttons = ToWord(b);
}

void RegisterSVGAmouseicon(Integer hotX, Integer hotY, const void*) {
  MouseHotX = hotX;
  MouseHotY = hotY;
}

void updatemouseSVGA() {
  Integer dx, dy;
  ReadMouseDelta(dx, dy, MouseButtons);
  if (dx == 0 && dy == 0 && !MouseForceDraw) return;
  int maxX = bgi::GetMaxX(), maxY = bgi::GetMaxY();
  int x = MouseX + dx, y = MouseY + dy;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  if (x > maxX - 51) x = maxX - 51;
  if (y > maxY) y = maxY;
  MouseX = ToInteger(x);
  MouseY = ToInteger(y);
  if (!MouseVisible) return;
  int cx = MouseX - MouseHotX, cy = MouseY - MouseHotY;
  if (!MouseForceDraw) PutBackground();
  // The 51 x 51 rectangle under the cursor, cut to the screen: near the
  // bottom (and left of a hot spot) the full square would run off it.
  int x1 = std::max(cx, 0), y1 = std::max(cy, 0);
  int x2 = std::min(cx + 50, maxX), y2 = std::min(cy + 50, maxY);
  if (x1 <= x2 && y1 <= y2) {
    bgi::GetImage(x1, y1, x2, y2, MouseBackground.data());
    MouseBackX = ToInteger(x1);
    MouseBackY = ToInteger(y1);
    g_backValid = true;
  } else {
    g_backValid = false;
  }
  static const std::uint8_t kSolid[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  bgi::SetFillPattern(kSolid, 129);
  bgi::SetColor(112);
  bgi::PointType arrow[4] = {{cx, cy}, {cx + 21, cy + 11}, {cx + 11, cy + 11}, {cx + 11, cy + 21}};
  bgi::FillPoly(4, arrow);
}

void showmouseSVGA() {
  MouseVisible = true;
  MouseForceDraw = true;
  updatemouseSVGA();
  MouseForceDraw = false;
}

void hidemouseSVGA() {
  // Only a cursor on the screen has a background to put back; a second hide
  // must not stamp an old rectangle over a redrawn screen.
  if (MouseVisible) PutBackground();
  MouseVisible = false;
}

void ReadMouseSVGA(Integer& x, Integer& y, Word& buttons) {
  x = MouseX;
  y = MouseY;
  buttons = MouseButtons;
}

}  // namespace gx
