// The cockpit panels' bookkeeping that the simulation relies on: the counts
// of living vessels behind the mission panel. The victory announcements read
// them, so they are kept already; the panel redraw joins them with the
// panels' drawing.
#include "game/GXdraw.h"
#include "game/gxvessel.h"

namespace gx {

void MissionUnitRemove(Integer v) {
  if (!ValidVessel(v)) return;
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
