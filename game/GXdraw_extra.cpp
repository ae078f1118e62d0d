#include "game/GXdraw_extra.h"

#include "game/gxvessel.h"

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

// The counts matter beyond the mission panel: the victory announcements
// read them, so they are kept here already; the panel redraw follows with
// the panels.
void MissionUnitRemove(Integer v) {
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
