#include "game/GXdraw_field.h"

#include <vector>

#include "game/mvsprite.h"

namespace gx::field {

namespace {

// The offsets of the lengths 0..255 at every angle of a turn, worked out
// once by the very expression Polar gives (Round is symmetric, so a
// negative length is the negated offset). The shapes of the field use a
// few hundred points a vessel; each is a look-up instead of two products
// and two roundings of extended reals.
constexpr int kTableLengths = 256;

Pixel Compute(long long r, long long f) {
  const Real rr = static_cast<Real>(r);
  return {Clamp16(Round(rr * vCos[f])), Clamp16(Round(rr * vSin[f]))};
}

const std::vector<Pixel>* PolarTable() {
  static std::vector<Pixel> table;
  if (table.empty()) {
    // The angle tables are not built yet (cos 0 is 1 once they are): no
    // table, every point is worked out.
    if (vCos[0] != 1) return nullptr;
    table.resize(static_cast<std::size_t>(kTableLengths) * NumDegrees);
    for (int r = 0; r < kTableLengths; ++r)
      for (int f = 0; f < NumDegrees; ++f) table[static_cast<std::size_t>(r) * NumDegrees + f] = Compute(r, f);
  }
  return &table;
}

}  // namespace

Pixel Polar(long long r, long long a) {
  if (r == 0) return {0, 0};
  const long long f = Fold(a);
  const long long length = r < 0 ? -r : r;
  if (length >= kTableLengths) return Compute(r, f);
  const std::vector<Pixel>* table = PolarTable();
  if (!table) return Compute(r, f);
  const Pixel p = (*table)[static_cast<std::size_t>(length) * NumDegrees + static_cast<std::size_t>(f)];
  return r < 0 ? Pixel{-p.x, -p.y} : p;
}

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
