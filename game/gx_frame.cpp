#include "game/gx_frame.h"

#include "game/GXdraw.h"
#include "game/GXvar.h"
#include "game/MorvUlvo.h"
#include "game/gx_global.h"
#include "game/gxdevice.h"
#include "game/gxpyload.h"
#include "game/gxvessel.h"
#include "game/xmkey.h"
#include "platform/clock.h"
#include "platform/events.h"

namespace gx {

// ---------------------------------------------------------------------------
// The logical step

void LogicalFrame() {
  // The logical step ends no object (the drawing does), so the object slot
  // search may remember the busy slots for the whole step.
  const ObjectSlotScope objectSlots;
  ControlVessels();
  ControlDevices();
  ControlObjects();
  ControlPayloads();
  MoveVessels();
  MoveDevices();
  MoveObjects();
  ControlGlobal();
  FrameCount = ToLongint(static_cast<long long>(FrameCount) + 1);
  LogicalSeed = RandSeed;
}

// ---------------------------------------------------------------------------
// Pacing

void StartTime() { LastUlvoTime = GetUlvoTime(); }

namespace {
// The estimate falls by one as soon as a frame or sub-frame ends late and
// rises by one when the frame ends early by more than a third of a
// sub-frame period.
void Estimate(Real rest) {
  const int n = Subframes;
  if (rest < 0) {
    EstimatedSubFrames = static_cast<Integer>(n - 1);
  } else if (rest > FramePeriod / (1.5L * n) && EstimatedSubFrames == n) {
    EstimatedSubFrames = static_cast<Integer>(n + 1);
  }
}
}  // namespace

void StopTime() {
  const Real end = static_cast<Real>(LastUlvoTime) + FramePeriod;
  Estimate(end - static_cast<Real>(GetUlvoTime()));
  for (;;) {
    if (Key[30]) {
      EstimatedSubFrames = 1;
      return;
    }
    if (static_cast<Real>(GetUlvoTime()) >= end) return;
    platform::PumpEvents();
  }
}

void StopSubTime(int i) {
  const int n = Subframes;
  if (i == n) return;
  const Real target = static_cast<Real>(LastUlvoTime) + FramePeriod * i / n;
  Estimate(target - static_cast<Real>(GetUlvoTime()));
  while (static_cast<Real>(GetUlvoTime()) < target) platform::PumpEvents();
}

void AdoptSubframeEstimate() {
  if (gxini.Subframes == 0 && EstimatedSubFrames >= 1 && EstimatedSubFrames <= 5) Subframes = EstimatedSubFrames;
  EstimatedSubFrames = Subframes;
}

// ---------------------------------------------------------------------------
// Camera

namespace {
Longint Clamp(Longint v, Longint lo, Longint hi) { return v < lo ? lo : v > hi ? hi : v; }
Longint Half(Longint width, Longint zoom) { return Div(width, 2) << zoom; }
}  // namespace

void AdjustWindow() {
  owm = wm;
  owx = wx;
  owy = wy;
  if (Key[20]) SwitchTacticalDisplay();
  if (!ValidVessel(ScreenVessel)) return;
  const VesselRec& s = *Vessel[ScreenVessel];
  if (s.Active) {
    if (!wmauto) {
      if (Key[74]) ++wm;
      if (Key[78]) --wm;
      if (Key[28]) wmauto = true;
      wm = Clamp(wm, 0, 3);
    } else {
      // The zoom keys leave the automatic zoom; this frame still zooms.
      if (Key[74] || Key[78]) wmauto = false;
      if (static_cast<long long>(LastZoomFrame) + 3 < FrameCount) {
        Longint want = AutoZoom(s.Side);
        if (want > 3) want = AutoZoom(-1);
        if (want > 3) want = 0;
        if (want < 0) want = 0;
        wm = want;
        if (wm != owm) {
          LastZoomFrame = FrameCount;
          wm = owm + (wm > owm ? 1 : -1);
        }
      }
    }
    // Look ahead of the vessel by twice its speed, at most a third of the
    // field.
    const Longint lx = Clamp(ToLongint(2LL * s.dx), -Div(WidthX, 3), Div(WidthX, 3));
    const Longint ly = Clamp(ToLongint(2LL * s.dy), -Div(WidthY, 3), Div(WidthY, 3));
    const Longint z = Subframes > 1 ? owm : wm;
    wx = s.x - Half(WidthX, z) + lx;
    wy = s.y - Half(WidthY, z) + ly;
    return;
  }
  // The vessel is gone: after a while the player pans the camera with the
  // vessel's input row.
  if (static_cast<long long>(FrameCount) <= static_cast<long long>(s.TimeOfDeath) + 24) return;
  static const Arr<Byte, 0, 20> none{};
  const auto& in = (s.ControlParam >= 0 && s.ControlParam <= 16) ? Input[s.ControlParam] : none;
  wy -= in[1];
  wy += in[2];
  wx -= in[3];
  wx += in[4];
  if (Key[74]) ++wm;
  if (Key[78]) --wm;
  wm = Clamp(wm, 0, 3);
  if (wm != owm) {
    const Longint z = Subframes > 1 ? owm : wm;
    wx += Half(WidthX, owm);
    wx -= Half(WidthX, z);
    wy += Half(WidthY, owm);
    wy -= Half(WidthY, z);
  }
}

// ---------------------------------------------------------------------------
// Time of day and sub-frames

void OldStartTime() {
  const platform::TimeOfDay now = platform::GetTimeOfDay();
  LastTime = static_cast<Real>(now.hour) * 360000 + static_cast<Real>(now.minute) * 6000 +
             static_cast<Real>(now.second) * 100 + static_cast<Real>(now.hundredths);
}

namespace {

// The three record kinds share the pose fields; one template serves them.
template <class R>
void StartPose(R& r) {
  r.FirstD = r.od;
  r.FirstX = r.ox;
  r.FirstY = r.oy;
  r.LastD = r.d;
  r.LastX = r.x;
  r.LastY = r.y;
  r.SaveD = r.d;
  r.SaveX = r.x;
  r.SaveY = r.y;
  // Interpolate the shorter way round.
  if (r.d - r.od > dpi2) r.FirstD = r.od + d2pi;
  if (r.FirstD - r.LastD > dpi2) r.LastD = r.d + d2pi;
}

// Products of the 32-bit pose fields wrap in 32 bits.
Longint Mul32(Longint a, Longint b) {
  return static_cast<Longint>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

template <class R>
void SetPose(R& r, int i, int n) {
  Longint dd = Div(Mul32(r.LastD - r.FirstD, i), n) + r.FirstD;
  r.d = static_cast<Integer>(Mod(dd, d2pi) + v0);
  r.x = Div(Mul32(i, r.LastX - r.FirstX), n) + r.FirstX;
  r.y = Div(Mul32(i, r.LastY - r.FirstY), n) + r.FirstY;
}

template <class R>
void RestorePose(R& r) {
  r.d = static_cast<Integer>(r.SaveD);
  r.x = r.SaveX;
  r.y = r.SaveY;
}

// Laser beams (image kind 24) keep their true pose.
bool Interpolated(const ObjectRec& o) { return o.Image != Laser; }

}  // namespace

void SubframesStart() {
  for (int i = 1; i <= VesselIndex; ++i) StartPose(*Vessel[i]);
  for (int i = 1; i <= DeviceIndex; ++i) StartPose(*Device[i]);
  for (int i = 1; i <= ObjectsIndex; ++i) StartPose(*Objects[i]);
  FirstWM = owm;
  FirstWX = owx;
  FirstWY = owy;
  LastWM = wm;
  LastWX = wx;
  LastWY = wy;
}

void ReadySubframe(int i, int n) {
  for (int k = 1; k <= VesselIndex; ++k) SetPose(*Vessel[k], i, n);
  for (int k = 1; k <= DeviceIndex; ++k) SetPose(*Device[k], i, n);
  for (int k = 1; k <= ObjectsIndex; ++k)
    if (Interpolated(*Objects[k])) SetPose(*Objects[k], i, n);
  wx = Div(Mul32(i, LastWX - FirstWX), n) + FirstWX;
  wy = Div(Mul32(i, LastWY - FirstWY), n) + FirstWY;
  if (i < n) {
    wm = FirstWM;
  } else {
    wm = LastWM;
    // Keep the window's centre across the zoom change.
    wx += (Div(WidthX, 2) << owm) - (Div(WidthX, 2) << LastWM);
    wy += (Div(WidthY, 2) << owm) - (Div(WidthY, 2) << LastWM);
  }
}

void SubframesStop() {
  for (int i = 1; i <= VesselIndex; ++i) RestorePose(*Vessel[i]);
  for (int i = 1; i <= DeviceIndex; ++i) RestorePose(*Device[i]);
  for (int i = 1; i <= ObjectsIndex; ++i)
    if (Interpolated(*Objects[i])) RestorePose(*Objects[i]);
}

Longint AutoZoom(int side) {
  Longint w = WidthX < WidthY ? WidthX : WidthY;
  if (w <= 0) return 100;
  Longint t = Div(w * 7, 19);
  const VesselRec& sv = *Vessel[ScreenVessel];
  long long nearDist = -1, farDist = -1;
  for (int i = 1; i <= VesselIndex; ++i) {
    if (i == ScreenVessel) continue;
    const VesselRec& v = *Vessel[i];
    if (!v.Active || v.Side == side) continue;
    long long ax = static_cast<long long>(v.x) - sv.x;
    long long ay = static_cast<long long>(v.y) - sv.y;
    if (ax < 0) ax = -ax;
    if (ay < 0) ay = -ay;
    long long dist = ax > ay ? ax : ay;
    if (nearDist < 0 || dist < nearDist) nearDist = dist;
    if (dist > t && (farDist < 0 || dist < farDist)) farDist = dist;
  }
  Longint result = 100;
  if (nearDist >= 0 && nearDist < 5000) {
    long long z = nearDist * 19 / 7 / w;
    result = static_cast<Longint>(z > 3 ? 3 : z);
  }
  if (farDist >= 0 && farDist * 19 / 7 / w == 1) result = 1;
  return result;
}

}  // namespace gx
