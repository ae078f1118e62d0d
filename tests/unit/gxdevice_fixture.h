// A small battle for the firing, device and object tests: vessels placed by
// hand, payloads mounted by hand, and a model of the game's random
// generator so that each test can work out the seed a routine must leave.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "game/GXinit.h"
#include "game/GXvar.h"
#include "game/gx_random.h"
#include "game/gxdevice.h"
#include "game/gxpyload.h"
#include "game/gxvessel.h"
#include "tests/unit/game_fixture.h"

namespace weapons_test {

// The generator stepped by hand: seed := seed * 134775813 + 1 (mod 2^32).
struct Lcg {
  std::uint32_t s;
  explicit Lcg(std::int32_t seed) : s(static_cast<std::uint32_t>(seed)) {}
  void Step() { s = s * 134775813u + 1u; }
  std::uint32_t Random(std::uint32_t n) {
    Step();
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(s) * n) >> 32);
  }
  long double Real() {
    Step();
    return (static_cast<long double>(static_cast<std::int32_t>(s)) + 2147483648.0L) / 4294967296.0L;
  }
  void Skip(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  std::int32_t seed() const { return static_cast<std::int32_t>(s); }
};

class WeaponsTest : public gxtest::GameTest {
 protected:
  static constexpr std::int32_t kSeed = 4242;
  void SetUp() override {
    using namespace gx;
    GameTest::SetUp();
    FrameCount = 100;
    RandSeed = LogicalSeed = kSeed;
    GraphicSeed = 777;
    ScreenVessel = 0;
    ScreenKnockX = ScreenKnockY = ScreenKnockDX = ScreenKnockDY = 0;
    ScreenKnocked = false;
  }

  // A scenario vessel at rest, heading 384 (+x).
  gx::VesselRec& Ship(int slot, gx::Longint x, gx::Longint y, int side = 1) {
    using namespace gx;
    VesselRec& v = gxtest::EnterVessel(slot, side);
    v.InPhase = true;
    v.x = v.ox = x;
    v.y = v.oy = y;
    v.od = v0;
    v.Mass = 1000;
    v.Size = 20;
    v.Armor = v.ArmorMax = 100;
    v.Power = 1000;
    v.Thrust = 200;
    return v;
  }
  gx::PayloadRec& Mount(gx::VesselRec& v, int slot, int type) {
    using namespace gx;
    delete v.Payload[slot];
    v.Payload[slot] = new PayloadRec{};
    if (slot > v.NumberOfWeapons) v.NumberOfWeapons = static_cast<Byte>(slot);
    PayloadRec& p = *v.Payload[slot];
    p.PayloadType = static_cast<Byte>(type);
    p.Ammo = p.AmmoMax = 10;
    p.LastActivated = -100;
    p.posdist[0] = 10;
    p.MaxDuration = 1;
    p.Range = 40;
    p.Damage = 60;
    p.Blast = 1;
    p.Knock = 500;
    p.Sound = 33;
    p.Image = 91;
    p.Velocity = 100;
    p.Turn = 7;
    p.Thrust = 9;
    p.Drain = 10;
    return p;
  }
  // Schedules the payload for this frame.
  static void Due(gx::PayloadRec& p) { p.A1 = gx::FrameCount; }

  static int ActiveDevices() {
    int n = 0;
    for (int i = 1; i <= gx::DeviceIndex; ++i) n += gx::Device[i]->Active ? 1 : 0;
    return n;
  }
  static int ActiveObjects(int image) {
    int n = 0;
    for (int i = 1; i <= gx::ObjectsIndex; ++i)
      n += (gx::Objects[i]->Active && gx::Objects[i]->Image == image) ? 1 : 0;
    return n;
  }
};

}  // namespace weapons_test
