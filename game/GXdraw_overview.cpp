// The tactical overview, which replaces the field when TacticalDisplay is
// set (and serves the flight bay's map): every vessel as a small marker in
// its side's colour, 100 world units to the pixel, the world's origin at
// pixel (225, 225).
#include "game/GXdraw.h"
#include "game/GXdraw_field.h"
#include "game/MorvMous.h"

namespace gx {

namespace {

using namespace field;

Pixel OverviewPoint(Longint x, Longint y) {
  return {static_cast<int>(Div(x, 100) + 225), static_cast<int>(Div(y, 100) + 225)};
}

// Capital ships get the dart, everything else an arrowhead; neither is
// scaled.
void DrawOverviewMarker(Pixel c, long long a, bool large) {
  if (large) {
    const Pixel nose = At(c, 10, a - 8);
    Path(nose).To(At(c, 10, a + 8)).To(At(c, 6, a + d2pi3)).To(At(c, 6, a + dpi)).To(At(c, 6, a + d4pi3)).To(nose);
    return;
  }
  const Pixel tip = At(c, 5, a);
  Path(tip).To(At(c, 3, a + d2pi3)).To(c).To(At(c, 3, a + d4pi3)).To(tip);
}

}  // namespace

void TacticalUpdateDisplay() {
  hidemouseSVGA();
  for (int i = 1; i <= TrueVesselIndex && i <= MaxVessels; ++i) {
    if (!Vessel[i]) continue;
    VesselRec& v = *Vessel[i];
    if (!v.Active || v.Image == 0) continue;
    if (!v.Cloaked) {
      const bool large = (v.vClass & VClarge) != 0;
      bgi::SetColor(0);
      DrawOverviewMarker(OverviewPoint(v.ox, v.oy), v.od, large);
      bgi::SetColor(v.Side == 1 ? xLightBlue : xLightRed);
      DrawOverviewMarker(OverviewPoint(v.x, v.y), v.d, large);
    }
    TakeAsDrawn(v);
  }
  showmouseSVGA();
  updatemouseSVGA();
}

void SwitchTacticalDisplay() {
  // The kernel's viewport during a battle is the field: the side bar keeps
  // its panels.
  Box(0, 0, bgi::GetMaxX(), bgi::GetMaxY(), 0);
  TacticalDisplay = !TacticalDisplay;
}

}  // namespace gx
