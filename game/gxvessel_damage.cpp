#include "game/gxvessel.h"

namespace gx {

// Damage, kills, docking and rearming; filled in with the damage module.
void DamageVessel(Integer, Integer, Integer, Integer, Integer, Integer) {}
void KillVessel(Integer, Integer, Integer) {}
void KillWreck(Integer) {}
void PreHandleETAs() {}
void UndockVessel(Integer) {}
void DockVessels() {}
void Rearmvessels() {}
Integer NearestCarrier() { return 0; }

}  // namespace gx
