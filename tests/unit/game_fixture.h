// The game's records set up as the start-up sequence leaves them, cleared,
// with the angle tables built, at frame 0 and seed 69: the common start of
// the tests of single game routines. A test's own fixture derives from it
// and sets what else it needs after GameTest::SetUp.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "game/GXinit.h"
#include "game/GXvar.h"
#include "game/gx_start.h"

namespace gxtest {

// Vessel slot as a scenario vessel in the battle: active, of the side and
// class, heading 384 (+x), counted by VesselIndex and TrueVesselIndex. The
// tests' own builders add the fields their rules read.
inline gx::VesselRec& EnterVessel(int slot, int side, gx::Word cls = 0) {
  using namespace gx;
  VesselRec& v = *Vessel[slot];
  v.Active = true;
  v.Side = static_cast<Byte>(side);
  v.vClass = cls;
  v.d = v0;
  if (slot > VesselIndex) VesselIndex = static_cast<Integer>(slot);
  if (slot > TrueVesselIndex) TrueVesselIndex = static_cast<Integer>(slot);
  return v;
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gx::InitializeModules();
    gx::InitializeGeneralRecords();
    gx::ClearRecords();
    gx::BuildTrigTables();
    gx::FrameCount = 0;
    gx::RandSeed = 69;
  }
  void TearDown() override { gx::GXvarRelease(); }

  // The seed as the generator steps it, unsigned.
  static std::uint32_t Seed() { return static_cast<std::uint32_t>(gx::RandSeed); }
};

}  // namespace gxtest
