// The input exchange on one machine: what its keys and joystick put into
// its frame packet (read back through the loopback connection), and what
// reading a packet does to the input table.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/exitchain.h"
#include "tests/support/tempdir.h"
#include "tests/unit/net_harness.h"

namespace {

using namespace nettest;

class NetInput : public OneMachineTest {
 protected:
  std::set<int> held;
  void SetUp() override {
    Start(m, "SOLO");
    gx::GXFPPlockgamehost("SOLO");
    m.keys = [this](int scan) { return held.count(scan) > 0; };
  }
  // This frame's packet of the own host as it comes back.
  std::vector<int> Sent() {
    gx::NetTransmit();
    Pump();
    std::vector<int> v;
    for (int x; (x = gx::GXFPPrecvByte(1)) != -1;) v.push_back(x);
    return v;
  }
};

TEST_F(NetInput, KeyboardPacketsFollowTheKeyMapAndTheBattleKeys) {
  struct Case {
    const char* what;
    long frame;
    std::set<int> keys;
    int row1fire;  // Input[1][5] and [6]
    std::vector<int> values;
    bool quit;
  };
  const Case cases[] = {
      {"nothing", 20, {}, 0, {5}, false},
      {"thrust and fire", 20, {72, 57}, 0, {5, 1, 63, 5, 63}, false},
      {"both fire keys: group 20 alone", 20, {57, 56, 72}, 0, {5, 20, 63}, false},
      {"both fire keys while firing", 20, {57, 56}, 63, {5, 5, 63, 6, 63}, false},
      {"W and Ctrl", 20, {17, 29}, 0, {5, 9, 63, 20, 63}, false},
      {"Esc in frame 12", 12, {1}, 0, {5}, false},
      {"Esc in frame 13", 13, {1}, 0, {5, 0, 0}, false},
      {"F12 in frame 12", 12, {88}, 0, {5}, false},
      {"F12 in frame 13", 13, {88}, 0, {5}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gx::FrameCount = c.frame;
    gx::quit = false;
    gx::TheKey = 0;
    gx::LogicalSeed = 69;
    gx::Input[1][5] = gx::Input[1][6] = static_cast<gx::Byte>(c.row1fire);
    held = c.keys;
    EXPECT_EQ(Sent(), c.values);
    EXPECT_EQ(gx::quit, c.quit);
    EXPECT_EQ(gx::TheKey, c.quit ? 16 : 0);
  }
  // The sync value is the seed's low six bits, also for a negative seed.
  held.clear();
  gx::LogicalSeed = -1;
  EXPECT_EQ(Sent(), (std::vector<int>{63}));
}

TEST_F(NetInput, FreezeAndPauseHoldTheStationUntilReleased) {
  gx::FrameCount = 20;
  int polls = 0;
  m.keys = [&](int scan) {
    ++polls;
    if (scan == 68) return true;         // F10 held
    if (scan == 67) return polls > 200;  // F9 comes later
    return false;
  };
  EXPECT_EQ(Sent(), (std::vector<int>{5}));
  EXPECT_GT(polls, 200);
  polls = 0;
  m.keys = [&](int scan) { return scan == 2 && ++polls < 100; };  // the 1 key, let go later
  EXPECT_EQ(Sent(), (std::vector<int>{5}));
  EXPECT_EQ(polls, 100);
}

TEST_F(NetInput, JoystickAxesAndButtons) {
  gx::gxini.ConsoleControl = 2;
  gx::SetConsoleControl();
  EXPECT_EQ(gx::Input[1][0], 1);  // no calibration: the keyboard
  gx::InputLoadCentering = [] { return true; };
  gx::SetConsoleControl();
  EXPECT_EQ(gx::Input[1][0], 2);
  gx::FrameCount = 20;
  struct Case {
    gx::Real x, y;
    gx::Byte buttons;
    std::vector<int> values;
  };
  const Case cases[] = {
      {0.5L, -0.9L, 0xFF & ~16, {5, 1, 63, 4, 28, 5, 63}},
      {0.1L, 0.05L, 0xFF, {5, 2, 0, 4, 0}},
      {-0.5L, 0.5L, 0xFF & ~32, {5, 2, 28, 3, 28, 6, 63}},
      {0, 0, 0xFF & ~48, {5, 2, 0, 4, 0, 20, 63}},
  };
  for (const Case& c : cases) {
    gx::InputJoystickRead = [&c](gx::JoystickReading& j) {
      j.x = c.x;
      j.y = c.y;
      j.buttons = c.buttons;
      return true;
    };
    EXPECT_EQ(Sent(), c.values);
  }
  gx::InputJoystickRead = nullptr;  // no reading: centred, no button
  EXPECT_EQ(Sent(), (std::vector<int>{5, 2, 0, 4, 0}));
}

TEST_F(NetInput, ReadingFillsTheRowAndActsOnQuitAndBadIndices) {
  gx::FrameCount = 20;
  held = {72, 57};
  gx::AdvanceFrames(2);
  held.clear();
  gx::NetTransmit();
  for (int frame = 0; frame < 3; ++frame) {
    gx::RecvInputs();
    EXPECT_EQ(gx::Input[1][1], frame < 2 ? 63 : 0) << frame;
    EXPECT_EQ(gx::Input[1][5], frame < 2 ? 63 : 0) << frame;
  }
  EXPECT_EQ(gx::DesyncFrame, -1);  // alone, the test never fires
  EXPECT_FALSE(gx::quit);

  auto send = [](std::vector<int> values) {
    gx::GXFPPnewpacket();
    for (int v : values) gx::GXFPPsendByte(static_cast<gx::Integer>(v));
    gx::GXFPPsendpacket();
    gx::GXFPPserviceNet();
  };
  send({5, 0, 0, 3, 63});
  gx::RecvInputs();
  EXPECT_TRUE(gx::quit);
  EXPECT_EQ(gx::TheKey, 16);
  EXPECT_EQ(gx::Input[1][3], 63);  // reading went on after the quit pair
  gx::Input[1][0] = 1;
  send({5, 0, 2});
  gx::RecvInputs();
  EXPECT_EQ(gx::Input[1][0], 1);  // index 0 never overwrites the control device
  // A packet without values is a frame without inputs; the next packet is
  // the next frame's.
  send({});
  send({5, 4, 63});
  gx::RecvInputs();
  EXPECT_EQ(gx::Input[1][4], 0);
  gx::RecvInputs();
  EXPECT_EQ(gx::Input[1][4], 63);
  send({5, 21, 1});
  try {
    gx::RecvInputs();
    ADD_FAILURE() << "an index above 20 must end the program";
  } catch (const platform::HaltRequest& h) {
    EXPECT_EQ(h.code, 1001);
  }
}

}  // namespace
