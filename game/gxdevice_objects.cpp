#include "game/gxdevice.h"

namespace gx {

Integer freeobject() { return 1; }

Integer TakeObjectSlot() {
  int i = 1;
  while (i <= ObjectsIndex && i <= MaxObjects && Objects[i]->Active) ++i;
  if (i > MaxObjects) i = freeobject();
  if (i > ObjectsIndex) ObjectsIndex = static_cast<Integer>(i);
  *Objects[i] = ObjectRec{};
  return static_cast<Integer>(i);
}

// The objects, their makers and the star field; filled in with the objects
// module.
void ControlObjects() {}
void MoveObjects() {}
void StarScape() {}
void DoStars() {}
void MakeWarpTrail(Integer) {}
void MakeTurretFacing(Integer, Integer) {}
void MakeDebris(Longint, Longint) {}
void MakeBlast1(Longint, Longint, Boolean) {}
void MakeBlast2(Longint, Longint, Boolean) {}
void MakeBlast3(Longint, Longint, Boolean) {}
void MakeBlast4(Longint, Longint) {}

}  // namespace gx
