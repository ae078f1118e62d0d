#include "game/GXdraw_extra.h"

#include "game/gxvessel.h"

namespace gx {

// Stand-ins until the panels and the battle field drawing provide them
// (weak, so that their own definitions take their place).
__attribute__((weak)) void EraseVessel(Integer) {}
__attribute__((weak)) void KillDisplay(Integer) {}
__attribute__((weak)) void UpdateArmor(Integer) {}
__attribute__((weak)) void UpdateThrust(Integer) {}
__attribute__((weak)) void UpdateBrake(Integer) {}
__attribute__((weak)) void UpdateLVT(Integer) {}
__attribute__((weak)) void UpdateRVT(Integer) {}
__attribute__((weak)) void UpdateReactor(Integer) {}
__attribute__((weak)) void UpdateBattery(Integer) {}
__attribute__((weak)) void UpdateWeapon(Integer, Integer) {}
__attribute__((weak)) void DoDisplayStates() {}
__attribute__((weak)) void UpdateBar() {}

// The counts matter beyond the mission panel: the victory announcements
// read them, so they are kept here already; the panel redraw follows with
// the panels.
__attribute__((weak)) void MissionUnitRemove(Integer v) {
  if (v < 1 || v > MaxVessels || !Vessel[v]) return;
  const VesselRec& r = *Vessel[v];
  int size = 0;
  if (r.vClass & VChuge) size = 3;
  else if (r.vClass & VClarge) size = 2;
  else if (r.vClass & VCmedium) size = 1;
  const int armed = (r.vClass & VCarmed) ? 1 : 0;
  if (BattleUnits.InRange(r.Side)) BattleUnits[r.Side][size][armed] = ToInteger(BattleUnits[r.Side][size][armed] - 1);
  CountMissionUnits();
}

}  // namespace gx
