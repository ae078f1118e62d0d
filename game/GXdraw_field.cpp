#include "game/GXdraw_field.h"

#include "game/mvsprite.h"

namespace gx::field {

int RotationFrame(long long heading) {
  long long m = heading % NumDegrees;
  if (m < 0) m += NumDegrees;
  const Longint h = Round(static_cast<Real>(m) / 16);
  return (h == 0 || h >= 24) ? 0 : 24 - h;
}

const ImageBufferB* Block(long long block) {
  if (!ImageB || block < 0 || block >= ImageBIndex || !ImageBtype::InRange(block)) return nullptr;
  return (*ImageB)[block];
}

long long SpriteBlock(long long image, long long offset) {
  if (!ImageSet || !ImageSetType::InRange(image)) return -1;
  return static_cast<long long>((*ImageSet)[image]) + offset;
}

Pixel SpriteCorner(const ImageBufferB& s, Pixel centre) {
  return {Clamp16(static_cast<long long>(centre.x) - s.CenterX), Clamp16(static_cast<long long>(centre.y) - s.CenterY)};
}

namespace {
Integer Far(long long corner, Integer size) { return static_cast<Integer>(Clamp16(corner + size)); }
}  // namespace

void PutSprite(const ImageBufferB& s, Pixel c) {
  vsPutImage(static_cast<Integer>(c.x), static_cast<Integer>(c.y), Far(c.x, s.SizeX), Far(c.y, s.SizeY), s.Data);
}

void FlatSprite(const ImageBufferB& s, Pixel c, Byte colour) {
  vsFlatImage(static_cast<Integer>(c.x), static_cast<Integer>(c.y), Far(c.x, s.SizeX), Far(c.y, s.SizeY), colour,
              s.Data);
}

}  // namespace gx::field
