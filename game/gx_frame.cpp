#include "game/gx_frame.h"

#include <sys/time.h>

#include <ctime>

#include "game/GXvar.h"

namespace gx {

void OldStartTime() {
  timeval tv;
  gettimeofday(&tv, nullptr);
  std::tm lt{};
  time_t t = tv.tv_sec;
  localtime_r(&t, &lt);
  LastTime = static_cast<Real>(lt.tm_hour) * 360000 + static_cast<Real>(lt.tm_min) * 6000 +
             static_cast<Real>(lt.tm_sec) * 100 + static_cast<Real>(tv.tv_usec / 10000);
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
  if (r.d - r.od > 96) r.FirstD = r.od + 384;
  if (r.FirstD - r.LastD > 96) r.LastD = r.d + 384;
}

// 32-bit arithmetic of the original: products wrap.
Longint Mul32(Longint a, Longint b) {
  return static_cast<Longint>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

template <class R>
void SetPose(R& r, int i, int n) {
  Longint dd = Div(Mul32(r.LastD - r.FirstD, i), n) + r.FirstD;
  r.d = static_cast<Integer>(Mod(dd, 384) + 384);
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
