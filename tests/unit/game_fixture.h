// The game's records set up as the start-up sequence leaves them, cleared,
// with the angle tables built, at frame 0 and seed 69: the common start of
// the tests of single game routines. A test's own fixture derives from it
// and sets what else it needs after GameTest::SetUp.
#pragma once

#include <gtest/gtest.h>

#include "game/GXinit.h"
#include "game/GXvar.h"
#include "game/gx_start.h"

namespace gxtest {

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
};

}  // namespace gxtest
