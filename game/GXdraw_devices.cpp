// The devices on the battle field: shots as yellow squares of their world
// size, missiles and mines as sprites in three animation phases. A sprite
// device remembers the block, the corner and the zoom it was drawn with, so
// that it is erased by exactly that silhouette.
#include "game/GXdraw.h"
#include "game/GXdraw_field.h"

namespace gx {

namespace {

using namespace field;

// Half the side of a shot's square in world units as drawn, and as erased
// for good (wider, so that nothing is left); 0 for a sprite device.
struct ShotSize {
  int drawn, erased;
};
ShotSize ShotRadius(Byte image) {
  switch (image) {
    case SmallShot: return {1, 2};
    case MediumShot: return {3, 5};
    case LargeShot: return {8, 9};
    default: return {0, 0};
  }
}

// The square covering the world rectangle (x - s, y - s) .. (x + s, y + s),
// each corner mapped with the camera.
void DrawShotSquare(const Camera& cam, Longint x, Longint y, long long s, int colour) {
  const Pixel a = cam.Map(Add(x, -s), Add(y, -s));
  const Pixel b = cam.Map(Add(x, s), Add(y, s));
  Box(a.x, a.y, b.x, b.y, colour);
}

void EraseDeviceSprite(const DeviceRec& k) {
  if (const ImageBufferB* s = Block(k.ScreenImage)) FlatSprite(*s, {k.ScreenX, k.ScreenY}, 0);
}

void DrawDeviceSprite(DeviceRec& k) {
  const Camera cam = Current();
  const long long phase = Mod(FrameCount, 3);
  // Each device set holds three phases of 24 rotations at each zoom step.
  const long long block = SpriteBlock(k.Image, cam.zoom * 24 + phase * 96 + RotationFrame(k.d));
  const ImageBufferB* s = Block(block);
  if (!s) return;
  const Pixel corner = SpriteCorner(*s, cam.Map(k.x, k.y));
  k.ScreenImage = static_cast<Integer>(block);
  k.ScreenX = static_cast<Integer>(corner.x);
  k.ScreenY = static_cast<Integer>(corner.y);
  k.ScreenZoom = static_cast<Integer>(cam.zoom);
  PutSprite(*s, corner);
}

}  // namespace

void UpdateDevices() {
  for (int i = 1; i <= DeviceIndex && i <= MaxDevices; ++i) {
    if (!Device[i]) continue;
    DeviceRec& k = *Device[i];
    if (!k.Active) continue;
    if (InPreviousView(k.ox, k.oy, 50)) {
      if (const int s = ShotRadius(k.Image).drawn) {
        DrawShotSquare(Previous(), k.ox, k.oy, s, 0);
        DrawShotSquare(Current(), k.x, k.y, s, xYellow);
      } else {
        EraseDeviceSprite(k);
        DrawDeviceSprite(k);
      }
    }
    TakeAsDrawn(k);
  }
}

void EraseDevice(Integer i) {
  if (i < 1 || i > MaxDevices || !Device[i]) return;
  DeviceRec& k = *Device[i];
  k.Color = 0;
  if (!InPreviousView(k.ox, k.oy, 50)) return;
  if (const int s = ShotRadius(k.Image).erased) DrawShotSquare(Current(), k.ox, k.oy, s, 0);
  else EraseDeviceSprite(k);
}

}  // namespace gx
