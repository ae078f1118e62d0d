// The cost of drawing one logical frame of a busy battle at 640 x 480: the
// five interpolated sub-frames of the field (stars, devices, vessels,
// objects) with 200 vessels, 1000 devices and 1000 objects in view, and
// the four cockpit panels open and live (the power gauge and the radar of
// every frame, a radio line and a weapon gauge as a battle gives them), at
// each zoom step. Sprite vessels burn their engines, every fifth vessel
// flares its shield, the warships turn their turrets. Two mixes:
// - battle: as a fleet action has them, fighters and bombers with one
//   warship in ten; shots with a missile in ten; trails and debris with a
//   few blasts, gun flashes, markers, shockwaves and laser beams;
// - every kind: each kind of vessel, device and object in equal numbers,
//   three warships in eight, a hundred blasts, shockwaves and beams each.
// The target is below 2 ms for the five sub-frames together.
//
// Run from build/run, where the data set's image sets and palette are:
//   ../bench/draw_bench

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "game/GXdraw.h"
#include "game/GXinit.h"
#include "game/GXvar.h"
#include "game/gx_frame.h"
#include "game/gx_start.h"
#include "game/gxdevice.h"
#include "game/gxvessel.h"
#include "platform/video.h"
#include "tests/runner/battle_state.h"

namespace {

using namespace gx;

constexpr int kVessels = 200, kDevices = 1000, kObjects = 1000, kSubframes = 5;

// A point of the view (0..1 across and down) in world units.
Longint Across(Real f, int zoom) { return static_cast<Longint>(f * (static_cast<Longint>(WidthX) << zoom)); }

// The k-th device or object of a table at its own place of the view
// (spread by two multipliers) with its own heading.
template <class Rec>
void Scatter(Rec& r, int k, int spreadX, int spreadY, int turn, int zoom) {
  r.Active = true;
  r.x = Across(0.02L + 0.96L * ((k * spreadX) % 1000) / 1000, zoom);
  r.y = Across(0.02L + 0.96L * ((k * spreadY) % 1000) / 1000, zoom);
  r.d = static_cast<Integer>(384 + (k * turn) % 384);
}

void Bounce(Longint& p, Longint& v, Longint lo, Longint hi) {
  if ((p < lo && v < 0) || (p > hi && v > 0)) v = -v;
  p += v;
}

struct Mix {
  std::vector<Integer> vessels;
  std::vector<Byte> devices, objects;
};
const Mix kMixes[2] = {
    {{Hornet, Hornet, Starfighter, Mosquito, Archer, Graxor, Typhoon, Wyvern, Phoenix, Frigate},
     {SmallShot, SmallShot, SmallShot, SmallShot, SmallShot, SmallShot, SmallShot, MediumShot, LargeShot, HeatSeeker},
     {Trail, Debris, Trail, Debris, Trail, Debris, Trail, Debris, Trail, Debris, Trail, Debris, Trail, Debris, Trail,
      Blast1, Blast2, Flash, Karat, Trail, Trail, Debris, Trail, Debris, Trail, Debris, Trail, Debris, Trail, Debris,
      Trail, Debris, Trail, Debris, Trail, Blast1, Blast2, Flash, Karat, Trail, Trail, Debris, Trail, Debris, Trail,
      Debris, Trail, Debris, Shockwave, Laser}},
    {{Hornet, Typhoon, Mosquito, Starfighter, Archer, Frigate, Destroyer, Cruiser},
     {SmallShot, MediumShot, SmallShot, HeatSeeker, LargeShot, Rocket},
     {Debris, Trail, Blast2, Debris, Flash, Trail, Blast1, Shockwave, Laser, Karat}},
};

void SetUp(const Mix& mix, int zoom) {
  static bool started = false;
  if (!started) {
    ::setenv("GX_HEADLESS", "1", 0);
    gxrun::StartHeadlessGame();
    InitializeBitMappedImages();
    BitMappedImages = true;
    gxini.Gamma = 1;
    started = true;
  }
  ClearRecords();
  RandSeed = 69;
  GameGraphicInit();
  wm = owm = zoom;
  wx = owx = 0;
  wy = owy = 0;
  // 200 vessels of both sides on a grid over the view.
  for (int i = 0; i < kVessels; ++i) {
    const int col = i % 14, row = i / 14;
    AddVessel(-1, mix.vessels[i % mix.vessels.size()], 0, 4, Across(0.05L + 0.9L * col / 13, zoom), Across(0.05L + 0.9L * row / 14, zoom),
              static_cast<Integer>((i * 37) % 384), static_cast<Integer>(1 + (i & 1)), 0);
    VesselRec& v = *Vessel[VesselIndex];
    v.dx = (i % 7) - 3;
    v.dy = (i % 5) - 2;
    v.Thruster = static_cast<Integer>(8 + i % 12);
    v.SideThruster = static_cast<Integer>(i % 3 == 0 ? 6 : 0);
    if (i % 5 == 0)
      for (int k = 0; k <= 15; ++k) v.ShieldFlare[k] = static_cast<Byte>((k + i) % 9);
  }
  ScreenVessel = 1;
  PreInitBar();
  for (int k = 1; k <= 4; ++k) DisplayState[k] = DisplayOn;
  for (int k = 1; k <= kDevices; ++k) {
    DeviceRec& d = *Device[k];
    Scatter(d, k, 37, 91, 53, zoom);
    d.Image = mix.devices[k % mix.devices.size()];
    d.dx = static_cast<Longint>(Round(20 * vCos[d.d]));
    d.dy = static_cast<Longint>(Round(20 * vSin[d.d]));
  }
  DeviceIndex = kDevices;
  for (int k = 1; k <= kObjects; ++k) {
    ObjectRec& o = *Objects[k];
    Scatter(o, k, 61, 17, 29, zoom);
    o.Image = mix.objects[k % mix.objects.size()];
    o.dx = k % 9 - 4;
    o.dy = k % 7 - 3;
    o.dd = -16;
    o.Range = 30000;
    o.Color = static_cast<Byte>(o.Image == Shockwave ? 8 : xLightGray);
    o.Rate = 1;
    if (o.Image == Laser) {
      o.ox = o.x - Across(0.05L, zoom);
      o.oy = o.y + Across(0.03L, zoom);
    }
  }
  ObjectsIndex = kObjects;
  StarScape();
}

// The simulation's part of a frame, as far as the drawing sees it: every
// vessel, device and object moves and turns, staying in view; the turrets
// turn; the shockwaves start again before they grow too big.
void Move(int zoom) {
  const Longint lo = Across(0.02L, zoom), hi = Across(0.98L, zoom);
  for (int i = 1; i <= VesselIndex; ++i) {
    VesselRec& v = *Vessel[i];
    Bounce(v.x, v.dx, lo, hi);
    Bounce(v.y, v.dy, lo, hi);
    v.d = StoredHeading(v.d + 3);
    for (int k = 1; k <= v.NumberOfWeapons; ++k)
      if (v.Payload[k] && v.Payload[k]->TurretControl) v.Payload[k]->TurretAngle = static_cast<Integer>((FrameCount * 5) % 384);
  }
  for (int k = 1; k <= DeviceIndex; ++k) {
    DeviceRec& d = *Device[k];
    Bounce(d.x, d.dx, lo, hi);
    Bounce(d.y, d.dy, lo, hi);
  }
  for (int k = 1; k <= ObjectsIndex; ++k) {
    ObjectRec& o = *Objects[k];
    if (o.Image != Laser) {
      Bounce(o.x, o.dx, lo, hi);
      Bounce(o.y, o.dy, lo, hi);
    }
    // A blast shows its frames one by one (five, three for the small one)
    // and starts again, as new blasts would.
    if (o.Image == Blast1 || o.Image == Blast2) o.d = StoredHeading(-16 * ((FrameCount + k) % (o.Image == Blast1 ? 3 : 5)));
    else o.d = StoredHeading(o.d + o.dd);
    if (o.Image == Shockwave && o.Size > 60) {
      o.Size = 0;
      o.Color = 8;
    }
  }
  // The camera drifts a little, as it follows the player.
  wx += (FrameCount & 16) ? 3 : -3;
  FrameCount = FrameCount + 1;
}

void DrawFiveSubframes(benchmark::State& state) {
  const int mix = static_cast<int>(state.range(0)), zoom = static_cast<int>(state.range(1));
  SetUp(kMixes[mix], zoom);
  double seconds = 0;
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Move(zoom);
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    // The frame's panel work: the power gauge and the radar, a radio line
    // and the weapon that fired.
    UpdateBar();
    Comm(1, 0, "Engaging targets!");
    UpdateWeapon(StatusDisplay, 1);
    UpdateArmor(StatusDisplay);
    SubframesStart();
    for (int i = 1; i <= kSubframes; ++i) {
      ReadySubframe(i, kSubframes);
      DoStars();
      UpdateDevices();
      UpdateVessels();
      UpdateObjects();
      owm = wm;
      owx = wx;
      owy = wy;
    }
    SubframesStop();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++frames;
    // The camera of the next frame starts where this one ended.
    owm = wm;
    owx = wx;
    owy = wy;
  }
  const double us = frames ? seconds * 1e6 / static_cast<double>(frames) : 0;
  state.counters["us_per_5_subframes"] = us;
  state.counters["pct_of_78ms"] = us / 78125.0 * 100.0;
  state.counters["zoom"] = zoom;
  state.SetLabel(mix == 0 ? "battle" : "every kind");
  state.counters["screen"] = platform::VideoWidth();
}

BENCHMARK(DrawFiveSubframes)
    ->ArgsProduct({{0, 1}, benchmark::CreateDenseRange(0, 3, 1)})
    ->ArgNames({"mix", "zoom"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
