#include "game/mvsprite.h"

#include <algorithm>
#include <cstring>

#include "platform/dosfile.h"
#include "platform/graph.h"
#include "platform/video.h"

namespace gx {

namespace bgi = platform::bgi;

Integer ClipX1 = 0, ClipY1 = 0, ClipX2 = 479, ClipY2 = 479;

void mvspriteInitialization() {
  ClipX1 = 0;
  ClipY1 = 0;
  ClipX2 = 479;
  ClipY2 = 479;
  platform::TextWriter log;
  log.Open("VS.LOG");
  log.Close();
}

namespace {

// Runs written into the frame buffer's lines, the box's top-left corner at
// (ox, oy). The screen is one linear buffer, so no bank is ever selected.
struct FrameBufferSink {
  std::uint8_t* pixels;
  long pitch, ox, oy;
  std::uint8_t* At(int x, int y) const { return pixels + (oy + y) * pitch + ox + x; }
  void Copy(int x, int y, const std::uint8_t* src, int n) { std::memcpy(At(x, y), src, static_cast<std::size_t>(n)); }
  void Fill(int x, int y, std::uint8_t colour, int n) { std::memset(At(x, y), colour, static_cast<std::size_t>(n)); }
};


void FrameBufferImage(Integer X1, Integer Y1, Integer X2, Integer Y2, SpriteData sprite, bool flat,
                      Byte colour) {
  std::uint8_t* fb = platform::VideoPixels();
  if (!fb) return;
  const int w = platform::VideoWidth(), h = platform::VideoHeight();
  // The screen in the box's coordinates: a box inside the clip window may
  // still reach past a screen smaller than the battle field.
  const SpriteClip screen{-X1, -Y1, w - X1, h - Y1};
  FrameBufferSink sink{fb, w, X1, Y1};
  RunSpriteCommands(sprite, X2 - X1, Y2 - Y1, screen, sink, flat, colour);
}

// The pixels the kernel's PutPixel would set, pixel by pixel, at the
// viewport point (X1 + x, Y1 + y): those on the screen and, with clipping
// on, inside the viewport. They are written as runs into the frame buffer.
void PixelImage(Integer X1, Integer Y1, Integer X2, Integer Y2, SpriteData sprite, bool flat, Byte colour) {
  std::uint8_t* fb = platform::VideoPixels();
  if (!fb) return;
  const int w = platform::VideoWidth(), h = platform::VideoHeight();
  bgi::ViewPortType vp;
  bgi::GetViewSettings(vp);
  long x1 = 0, y1 = 0, x2 = w - 1, y2 = h - 1;  // the pixels that may be set, on the screen
  if (vp.clip) {
    x1 = std::max<long>(x1, vp.x1);
    y1 = std::max<long>(y1, vp.y1);
    x2 = std::min<long>(x2, vp.x2);
    y2 = std::min<long>(y2, vp.y2);
  }
  const long ox = static_cast<long>(vp.x1) + X1, oy = static_cast<long>(vp.y1) + Y1;
  const SpriteClip clip{static_cast<int>(x1 - ox), static_cast<int>(y1 - oy), static_cast<int>(x2 - ox + 1),
                        static_cast<int>(y2 - oy + 1)};
  FrameBufferSink sink{fb, w, ox, oy};
  RunSpriteCommands(sprite, X2 - X1, Y2 - Y1, clip, sink, flat, colour);
}

bool InsideClipWindow(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  return X1 >= ClipX1 && X2 <= ClipX2 && Y1 >= ClipY1 && Y2 <= ClipY2;
}

}  // namespace

void fastputimage(Integer X1, Integer Y1, Integer X2, Integer Y2, SpriteData sprite) {
  FrameBufferImage(X1, Y1, X2, Y2, sprite, false, 0);
}

void fastFlatImage(Integer X1, Integer Y1, Integer X2, Integer Y2, Byte colour, SpriteData sprite) {
  FrameBufferImage(X1, Y1, X2, Y2, sprite, true, colour);
}

void PutImageByPixels(Integer X1, Integer Y1, Integer X2, Integer Y2, SpriteData sprite) {
  PixelImage(X1, Y1, X2, Y2, sprite, false, 0);
}

void FlatImageByPixels(Integer X1, Integer Y1, Integer X2, Integer Y2, Byte colour, SpriteData sprite) {
  PixelImage(X1, Y1, X2, Y2, sprite, true, colour);
}

void vsPutImage(Integer X1, Integer Y1, Integer X2, Integer Y2, SpriteData sprite) {
  if (InsideClipWindow(X1, Y1, X2, Y2)) fastputimage(X1, Y1, X2, Y2, sprite);
  else PutImageByPixels(X1, Y1, X2, Y2, sprite);
}

void vsFlatImage(Integer X1, Integer Y1, Integer X2, Integer Y2, Byte colour, SpriteData sprite) {
  if (InsideClipWindow(X1, Y1, X2, Y2)) fastFlatImage(X1, Y1, X2, Y2, colour, sprite);
  else FlatImageByPixels(X1, Y1, X2, Y2, colour, sprite);
}

}  // namespace gx
