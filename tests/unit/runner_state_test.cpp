// The headless battle runner's state hash and key scripts.
#include <gtest/gtest.h>

#include "game/GXvar.h"
#include "game/xmkey.h"
#include "tests/runner/battle_state.h"

namespace {

using namespace gx;

// The battle lives in globals. Each test gets a fresh one with six vessels, and TearDown releases
// it.
class RunnerStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gxrun::StartHeadlessGame();
    gxrun::MakeBattle(6);
  }
  void TearDown() override { GXvarRelease(); }
};

TEST_F(RunnerStateTest, HashFollowsTheLogicalStateOnly) {
  const auto base = gxrun::LogicalStateHash();
  // Hashing a second time shows that computing the hash changes nothing it depends on.
  EXPECT_EQ(gxrun::LogicalStateHash(), base);
  struct Change {
    const char* what;
    void (*apply)();
    bool logical;
  } changes[] = {
      {"x", [] { Vessel[3]->x += 1; }, true},
      {"payload A1", [] { Vessel[2]->Payload[1]->A1 += 1; }, true},
      {"logical seed", [] { LogicalSeed += 1; }, true},
      {"frame", [] { FrameCount += 1; }, true},
      {"input", [] { Input[2][5] = 63; }, true},
      {"name", [] { Vessel[1]->VesselName = "Other"; }, true},
      {"device", [] { DeviceIndex = 1; Device[1]->x = 5; }, true},
      {"drawn pose", [] { Vessel[3]->ox += 7; Vessel[3]->od = 1; }, false},
      {"sub-frame pose", [] { Vessel[3]->SaveX = 9; Vessel[3]->FirstD = 3; }, false},
      {"screen", [] { Vessel[3]->OnScreen = true; Vessel[1]->Display[2] = 4; }, false},
      {"objects", [] { ObjectsIndex = 1; Objects[1]->x = 5; }, false},
      {"graphic seed", [] { GraphicSeed += 1; }, false},
  };
  for (const auto& c : changes) {
    // The changes alter globals and would carry over, so the battle, both index counters and the
    // input are put back before the next hash is taken.
    gxrun::MakeBattle(6);
    DeviceIndex = 0;
    ObjectsIndex = 0;
    Input.Fill({});
    ASSERT_NE(Vessel[2]->Payload[1], nullptr);
    const auto before = gxrun::LogicalStateHash();
    c.apply();
    // A logical change must alter the hash, a change for display must leave it alone; one
    // comparison covers both directions.
    EXPECT_EQ(gxrun::LogicalStateHash() != before, c.logical) << c.what;
  }
}

TEST_F(RunnerStateTest, KeyScriptsHoldKeysOverFrames) {
  std::vector<gxrun::KeySpan> spans;
  std::string error;
  // Each line gives the first frame, the last frame and the keys, as names in either case or as
  // scan codes: 29 is Ctrl. Comments, empty lines and CR LF endings are accepted.
  ASSERT_TRUE(gxrun::ParseKeyScript("# thrust, then turn and fire\r\n0 9 up\n\n5 6 Right space 29\n", spans, error))
      << error;
  ASSERT_EQ(spans.size(), 2u);
  struct Case {
    long frame;
    bool up, right, space, ctrl;
  } cases[] = {{0, true, false, false, false},
               {5, true, true, true, true},
               {9, true, false, false, false},
               {10, false, false, false, false}};
  for (const auto& c : cases) {
    // Both ends of a span count: up is still held in frame 9 and released in frame 10. In frame 5
    // the two spans overlap and their keys are held together.
    gxrun::ApplyKeys(spans, c.frame);
    EXPECT_TRUE(Key[30]) << "the fast key is always held";
    EXPECT_EQ(Key[72], c.up) << c.frame;
    EXPECT_EQ(Key[77], c.right) << c.frame;
    EXPECT_EQ(Key[57], c.space) << c.frame;
    EXPECT_EQ(Key[29], c.ctrl) << c.frame;
  }
}

TEST_F(RunnerStateTest, FaultyKeyScriptsAreRefusedWithTheLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"0 5 up\n1 x up\n", "line 2: expected FIRST LAST KEY..."},
      {"7 3 up\n", "line 1: expected FIRST LAST KEY..."},
      {"0 3\n", "line 1: no key"},
      {"0 3 jump\n", "line 1: unknown key \"jump\""},
      {"0 3 200\n", "line 1: unknown key \"200\""},
      {"-1 3 up\n", "line 1: expected FIRST LAST KEY..."},
  };
  for (const auto& c : cases) {
    std::vector<gxrun::KeySpan> spans;
    std::string error;
    EXPECT_FALSE(gxrun::ParseKeyScript(c.text, spans, error)) << c.text;
    // The whole message is compared, so its wording and line number are fixed here too.
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
