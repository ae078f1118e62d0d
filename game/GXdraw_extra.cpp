#include "game/GXdraw.h"

namespace gx {

// Stand-ins until the panels and the battle field drawing provide them
// (they are replaced by the drawing modules when those are built).
void EraseVessel(Integer) {}
void EraseDevice(Integer) {}
void KillDisplay(Integer) {}
void UpdateArmor(Integer) {}
void UpdateThrust(Integer) {}
void UpdateBrake(Integer) {}
void UpdateLVT(Integer) {}
void UpdateRVT(Integer) {}
void UpdateReactor(Integer) {}
void UpdateBattery(Integer) {}
void UpdateWeapon(Integer, Integer) {}
void DoDisplayStates() {}
void UpdateBar() {}

}  // namespace gx
