#include "game/mvsprite.h"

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

// Every pixel through the kernel's PutPixel, in viewport coordinates.
struct PutPixelSink {
  int ox, oy;
  void Copy(int x, int y, const std::uint8_t* src, int n) {
    for (int i = 0; i < n; ++i) bgi::PutPixel(ox + x + i, oy + y, src[i]);
  }
  void Fill(int x, int y, std::uint8_t colour, int n) {
    for (int i = 0; i < n; ++i) bgi::PutPixel(ox + x + i, oy + y, colour);
  }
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

void PixelImage(Integer X1, Integer Y1, Integer X2, Integer Y2, SpriteData sprite, bool flat, Byte colour) {
  const int boxW = X2 - X1, boxH = Y2 - Y1;
  PutPixelSink sink{X1, Y1};
  RunSpriteCommands(sprite, boxW, boxH, SpriteClip{0, 0, boxW, boxH}, sink, flat, colour);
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
