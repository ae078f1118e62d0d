// The cockpit panels right of the battle field: the status panel with the
// gauges and the weapon rows of the vessel this station flies, the radar,
// and the mission status with the counts of living vessels behind it. Each
// panel slot opens and closes with a shutter of six steps and is drawn only
// when fully open. Every panel routine draws in its own viewport and leaves
// the field's viewport set, which the field's drawing relies on.
#include <string>

#include "game/GXdraw.h"
#include "game/GXdraw_field.h"
#include "game/gxvessel.h"

namespace gx {

Integer RadarSweep = 0, RadarSweepStep = 10;

void GXdrawInitialization() {
  RadarSweep = 0;
  RadarSweepStep = 10;
}

namespace panel {

VesselRec* ScreenVesselRec() { return ValidVessel(ScreenVessel) ? Vessel[ScreenVessel] : nullptr; }

bool FullyOpen(long long slot) { return DisplayState.InRange(slot) && DisplayState[slot] >= DisplayOn; }

bool SetPanelViewport(long long slot, int left, int top, int right, int bottom) {
  if (slot < 1 || slot > 4) return false;
  const int x1 = Barx1[slot] + left, y1 = Bary1[slot] + top, x2 = Barx2[slot] - right, y2 = Bary2[slot] - bottom;
  // A panel that does not lie on the screen (no battle screen is laid out)
  // is not drawn at all.
  if (x1 < 0 || y1 < 0 || x2 > field::bgi::GetMaxX() || y2 > field::bgi::GetMaxY() || x1 > x2 || y1 > y2) return false;
  field::bgi::SetViewPort(x1, y1, x2, y2, true);
  return true;
}

void SetFieldViewport() {
  if (FieldX1 < 0 || FieldY1 < 0 || Fieldx2 > field::bgi::GetMaxX() || Fieldy2 > field::bgi::GetMaxY() ||
      FieldX1 > Fieldx2 || FieldY1 > Fieldy2)
    return;
  field::bgi::SetViewPort(FieldX1, FieldY1, Fieldx2, Fieldy2, true);
}

void Text(int x, int y, std::string_view text, int colour) {
  field::bgi::SetColor(colour);
  field::bgi::OutTextXY(x, y, text);
}

}  // namespace panel

namespace {

using namespace field;
using namespace panel;

// The panel background and the colours of the gauges.
constexpr int kPanel = xRadarGreen;
constexpr int kGaugeBack = xDarkGray;

// A gauge: the filled part in its colour up to value / max of the width,
// the rest in the gauge background; nothing for a max of 0 or less. A value
// above max draws past the right end.
void DrawGauge(long long value, long long max, int x1, int y1, int x2, int y2, int colour) {
  if (value < 0) value = 0;
  if (max <= 0) return;
  const int split = Clamp16(x1 + value * (static_cast<long long>(x2) - x1) / max);
  Box(split, y1, x2, y2, kGaugeBack);
  if (value > 0) Box(x1, y1, split, y2, colour);
}

// Red at half or less, green when full, yellow between.
int GaugeColour(long long value, long long max) {
  if (max >= 2 * value) return xLightRed;
  if (value == max) return xGreen;
  return xYellow;
}

struct GaugeSpec {
  int x1, y1, x2, y2;
  int labelX, labelY;
  const char* label;
};
constexpr GaugeSpec kArmor{10, 21, 150, 29, 66, 19, "Armor"};
constexpr GaugeSpec kThrust{10, 31, 78, 39, 26, 29, "Thrust"};
constexpr GaugeSpec kBrake{81, 31, 150, 39, 106, 29, "Brake"};
constexpr GaugeSpec kLVT{10, 41, 78, 49, 26, 39, "LVT"};
constexpr GaugeSpec kRVT{81, 41, 150, 49, 106, 39, "RVT"};
constexpr GaugeSpec kReactor{10, 51, 78, 59, 26, 49, "Reactor"};
constexpr GaugeSpec kBattery{81, 51, 150, 59, 106, 49, "Battery"};
constexpr GaugeSpec kPower{10, 61, 150, 69, 66, 59, "Power"};

// One status gauge of the screen vessel in a fully open slot, its label
// written over it (black on yellow, white on the others).
template <class Reading>
void StatusGauge(Integer slot, const GaugeSpec& g, Reading reading) {
  VesselRec* v = ScreenVesselRec();
  if (!v || !FullyOpen(slot)) return;
  if (SetPanelViewport(slot, 0, 0, 0, 0)) {
    long long value = 0, max = 0;
    int colour = 0;
    reading(*v, value, max, colour);
    DrawGauge(value, max, g.x1, g.y1, g.x2, g.y2, colour);
    Text(g.labelX, g.labelY, g.label, colour == xYellow ? xBlack : xWhite);
  }
  SetFieldViewport();
}

template <class Field>
void PlainGauge(Integer slot, const GaugeSpec& g, Field value, Field max) {
  StatusGauge(slot, g, [&](const VesselRec& v, long long& val, long long& mx, int& colour) {
    val = v.*value;
    mx = v.*max;
    colour = GaugeColour(val, mx);
  });
}

void DrawStatusTitle(Integer slot) {
  if (!SetPanelViewport(slot, 0, 0, 0, 0)) return;
  Text(10, 9, GetVesselName(ScreenVessel), xWhite);
}

}  // namespace

void UpdateArmor(Integer slot) { PlainGauge(slot, kArmor, &VesselRec::Armor, &VesselRec::ArmorMax); }
void UpdateThrust(Integer slot) { PlainGauge(slot, kThrust, &VesselRec::Thrust, &VesselRec::ThrustMax); }
void UpdateBrake(Integer slot) { PlainGauge(slot, kBrake, &VesselRec::Brake, &VesselRec::BrakeMax); }
void UpdateLVT(Integer slot) { PlainGauge(slot, kLVT, &VesselRec::LVT, &VesselRec::LVTmax); }
void UpdateRVT(Integer slot) { PlainGauge(slot, kRVT, &VesselRec::RVT, &VesselRec::RVTmax); }
void UpdateReactor(Integer slot) { PlainGauge(slot, kReactor, &VesselRec::Reactor, &VesselRec::ReactorMax); }
void UpdateBattery(Integer slot) { PlainGauge(slot, kBattery, &VesselRec::Battery, &VesselRec::BatteryMax); }

// Power against the full battery: green, yellow at half the present
// battery or less, red at a quarter or less.
void UpdatePower(Integer slot) {
  StatusGauge(slot, kPower, [](const VesselRec& v, long long& val, long long& mx, int& colour) {
    val = v.Power;
    mx = v.BatteryMax;
    colour = xGreen;
    if (static_cast<long long>(v.Battery) >= 2LL * v.Power) colour = xYellow;
    if (static_cast<long long>(v.Battery) >= 4LL * v.Power) colour = xLightRed;
  });
}

void UpdateWeapon(Integer slot, Integer w) {
  VesselRec* v = ScreenVesselRec();
  if (!v || !FullyOpen(slot) || w < 1 || w > MaxPayload || !v->Payload[w]) return;
  const PayloadRec& p = *v->Payload[w];
  if (SetPanelViewport(slot, 0, 0, 0, 0)) {
    // Each payload group has a row; its payloads share the row in equal
    // slots. A group size of 0 counts as 1 (the record keeps its value:
    // the drawing writes nothing the battle keeps).
    const Real width = 142.0L / (p.GroupTotal == 0 ? 1 : p.GroupTotal);
    const int x1 = Clamp16(Round(p.GroupPos * width + 10));
    const int x2 = Clamp16(Round(p.GroupPos * width + 10 + width - 3));
    const int y1 = Clamp16(static_cast<long long>(p.Group) * 10 + 81);
    DrawGauge(p.Ammo, p.AmmoMax, x1, y1, x2, y1 + 8, p.Damaged ? xLightRed : xGreen);
    Text(20, y1 - 2, p.Name, xWhite);
  }
  SetFieldViewport();
}

void InitBar() {
  VesselRec* v = ScreenVesselRec();
  if (v && FullyOpen(StatusDisplay)) {
    DrawStatusTitle(StatusDisplay);
    UpdateArmor(StatusDisplay);
    UpdateThrust(StatusDisplay);
    UpdateBrake(StatusDisplay);
    UpdateLVT(StatusDisplay);
    UpdateRVT(StatusDisplay);
    UpdateReactor(StatusDisplay);
    UpdateBattery(StatusDisplay);
    UpdatePower(StatusDisplay);
    for (int w = 1; w <= v->NumberOfWeapons && w <= MaxPayload; ++w) UpdateWeapon(StatusDisplay, static_cast<Integer>(w));
  }
  SetFieldViewport();
}

void DoDisplayStates() {
  VesselRec* v = ScreenVesselRec();
  if (!v) return;
  for (Integer i = 1; i <= 4; ++i) {
    const Integer a = v->Display[i];
    if ((a > 0 && DisplayState[i] >= DisplayOn) || (a < 0 && DisplayState[i] <= DisplayOff)) continue;
    const Integer s = ToInteger(static_cast<long long>(DisplayState[i]) + (a > 0 ? 1 : -1));
    DisplayState[i] = s;
    if (SetPanelViewport(i, 0, 0, 0, 0)) {
      if (s >= 0) Box(7, 5, 154, 113, xBlack);
      if (s > 0) Box(7, 66 - 10 * s, 154, 53 + 10 * s, kPanel);
    }
    SetFieldViewport();
    if (s == DisplayOn) {
      InitBar();
      if (i == CommDisplay) UpdateCommDisplay(i);
      if (i == MissionDisplay) UpdateMissionDisplay(i);
    }
  }
}

void KillDisplay(Integer slot) {
  VesselRec* v = ScreenVesselRec();
  if (v && slot >= 1 && slot <= 4) v->Display[slot] = -1;
  SetFieldViewport();
}

void UpdateBar() {
  UpdatePower(StatusDisplay);
  UpdateRadar(RadarDisplay);
}

void UpdateRadar(Integer slot) {
  const VesselRec* sv = ScreenVesselRec();
  if (!sv || !FullyOpen(slot)) return;
  if (SetPanelViewport(slot, 7, 6, 6, 6)) {
    // The sweep moves ten pixels a frame and turns at the ends, showing
    // each end twice.
    bgi::SetColor(kPanel);
    bgi::Line(RadarSweep, 0, RadarSweep, 114);
    Box(RadarSweep, 0, RadarSweep + RadarSweepStep, 120, kPanel);
    RadarSweep = ToInteger(static_cast<long long>(RadarSweep) + RadarSweepStep);
    if (RadarSweep > 149 || RadarSweep < 0) {
      RadarSweepStep = ToInteger(-static_cast<long long>(RadarSweepStep));
      RadarSweep = ToInteger(static_cast<long long>(RadarSweep) + RadarSweepStep);
    }
    bgi::SetColor(xGreen);
    bgi::Line(RadarSweep, 0, RadarSweep, 114);
    // A blip is painted where the sweep has just passed.
    const long long reach = RadarSweepStep < 0 ? -static_cast<long long>(RadarSweepStep) : RadarSweepStep;
    const Real range = static_cast<Real>(radarRange);
    auto blip = [&](Longint x, Longint y, int colour) {
      if (range == 0) return;
      const long long rx = static_cast<long long>(Round(static_cast<Real>(static_cast<long long>(x) - sv->x) / range)) + 74;
      const long long ry = static_cast<long long>(Round(static_cast<Real>(static_cast<long long>(y) - sv->y) / range)) + 54;
      const long long off = rx - RadarSweep;
      if ((off < 0 ? -off : off) >= reach) return;
      Box(Clamp16(rx), Clamp16(ry), Clamp16(rx + 1), Clamp16(ry + 1), colour);
    };
    for (int k = 1; k <= DeviceIndex && k <= MaxDevices; ++k) {
      const DeviceRec& d = *Device[k];
      if (!d.Active) continue;
      blip(d.x, d.y, (d.Image == HeatSeeker || d.Image == SWAT || d.Image == Scatterpack) ? xYellow : xDarkGray);
    }
    for (int k = 1; k <= TrueVesselIndex && k <= MaxVessels; ++k) {
      const VesselRec& v = *Vessel[k];
      if (!v.Active || v.Cloaked) continue;
      blip(v.x, v.y, k == ScreenVessel ? xWhite : v.Side == sv->Side ? xLightCyan : xLightRed);
    }
    oldRadarRange = radarRange;
  }
  SetFieldViewport();
}

namespace {

// A count of the mission panel: blank when 0; the unarmed ones in
// parentheses.
std::string Count(Integer n) { return n == 0 ? " " : std::to_string(n); }
std::string Unarmed(Integer n) { return n == 0 ? "   " : "(" + std::to_string(n) + ")"; }

Integer Units(long long side, int size, int armed) {
  return BattleUnits.InRange(side) ? BattleUnits[side][size][armed] : Integer(0);
}

}  // namespace

void UpdateMissionDisplay(Integer slot) {
  const VesselRec* sv = ScreenVesselRec();
  if (!sv || !FullyOpen(slot)) return;
  if (SetPanelViewport(slot, 0, 0, 5, 0)) {
    Box(7, 6, 154, 113, kPanel);
    Text(40, 5, "Mission Status", xWhite);
    Text(10, 20, "Size   Friend    Foe", xWhite);
    const long long friendSide = sv->Side, foe = sv->Side == 2 ? 1 : 2;
    static const char* const kSizes[4] = {"Small     ", "Medium    ", "Large     ", "Huge      "};
    for (int k = 0; k <= 3; ++k) {
      const std::string line = std::string(kSizes[k]) + Count(Units(friendSide, k, 1)) + " " +
                               Unarmed(Units(friendSide, k, 0)) + "  " + Count(Units(foe, k, 1)) + " " +
                               Unarmed(Units(foe, k, 0));
      Text(10, 35 + 15 * k, line, xWhite);
    }
  }
  SetFieldViewport();
}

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
  UpdateMissionDisplay(MissionDisplay);
}

}  // namespace gx
