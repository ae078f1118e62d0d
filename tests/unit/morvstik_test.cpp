// The joystick unit: calibration, the precise reading, center.dat and the
// two screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <cstdio>

#include "game/MorvStik.h"
#include "platform/graph.h"
#include "platform/joystick.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "tests/support/tempdir.h"

namespace {

using gx::Single;

class Joystick : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("GX_HEADLESS", "1", 1);
    gx::JoyCenterX = gx::JoyCenterY = gx::JoyMinX = gx::JoyMinY = gx::JoyMaxX = gx::JoyMaxY = 0;
  }
  void TearDown() override { platform::JoystickSetPresent(false); }
  static void Calibrate() {
    platform::JoystickInject(200, 210, 0);
    gx::ReadCenter();
    platform::JoystickInject(40, 60, 0);
    gx::ReadMin();
    platform::JoystickInject(380, 350, 0);
    gx::ReadMax();
  }
};

TEST_F(Joystick, MissingStickRestsAtTheCentreWithNoButtons) {
  platform::JoystickSetPresent(false);
  gx::Integer x, y;
  gx::ReadJoystickRaw(x, y);
  EXPECT_EQ(x, platform::kJoyRawCentre);
  EXPECT_EQ(y, platform::kJoyRawCentre);
  EXPECT_EQ(gx::ReadButtonRaw(), 0xF0);
  platform::JoystickInject(0, 400, 1);
  EXPECT_EQ(gx::ReadButtonRaw(), 0xE0);  // button 1 pressed reads 0 in bit 4
}

TEST_F(Joystick, PreciseReadingFromTheCalibration) {
  Calibrate();
  EXPECT_EQ(gx::JoyMinX, -160);
  EXPECT_EQ(gx::JoyMinY, -150);
  EXPECT_EQ(gx::JoyMaxX, 180);
  EXPECT_EQ(gx::JoyMaxY, 140);
  struct Case {
    int rx, ry;
    float x, y;
  } cases[] = {
      {200, 210, 0.0f, 0.0f},     // the exact centre
      {290, 140, 0.5f, -70.0f / 150},
      {40, 350, -1.0f, 1.0f},     // the corners
      {0, 400, -1.0f, 1.0f},      // past the corners: still exactly -1 and 1
      {400, 0, 1.0f, -1.0f},
  };
  for (const Case& c : cases) {
    platform::JoystickInject(c.rx, c.ry, 2);
    Single x = 9, y = 9;
    gx::Byte b = 0;
    gx::ReadJoystickPrecise(x, y, b);
    EXPECT_FLOAT_EQ(x, c.x) << c.rx;
    EXPECT_FLOAT_EQ(y, c.y) << c.ry;
    EXPECT_EQ(b, 0xD0);
  }
}

TEST_F(Joystick, UncalibratedReadingLeavesTheValues) {
  platform::JoystickInject(0, 0, 3);
  for (int which = 0; which < 4; ++which) {
    Calibrate();
    gx::Integer* limit[] = {&gx::JoyMinX, &gx::JoyMaxX, &gx::JoyMinY, &gx::JoyMaxY};
    *limit[which] = 0;
    Single x = 0.25f, y = -0.5f;
    gx::Byte b = 7;
    gx::ReadJoystickPrecise(x, y, b);
    EXPECT_EQ(x, 0.25f);
    EXPECT_EQ(y, -0.5f);
    EXPECT_EQ(b, 7);
  }
}

TEST_F(Joystick, CenterDatRoundTripAndBadFiles) {
  gxtest::TempDir dir;
  gxtest::ChangeDir cd(dir.path());
  EXPECT_FALSE(gx::LoadCenteringData());  // missing
  Calibrate();
  ASSERT_TRUE(gx::SaveCenteringData());
  std::string bytes = dir.Read("center.dat");
  ASSERT_EQ(bytes.size(), 12u);
  // Min X, Max X, Min Y, Max Y, centre X, centre Y, little-endian.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1]) << 8, 0x10000 - 160);
  EXPECT_EQ(static_cast<unsigned char>(bytes[8]), 200);
  gx::JoyCenterX = gx::JoyMinX = gx::JoyMaxX = gx::JoyMinY = gx::JoyMaxY = gx::JoyCenterY = 1;
  ASSERT_TRUE(gx::LoadCenteringData());
  EXPECT_EQ(gx::JoyMinX, -160);
  EXPECT_EQ(gx::JoyMaxY, 140);
  EXPECT_EQ(gx::JoyCenterY, 210);
  // A short file is not a calibration: nothing changes.
  dir.Write("center.dat", std::string("\x01\x02\x03\x04\x05", 5));
  EXPECT_FALSE(gx::LoadCenteringData());
  EXPECT_EQ(gx::JoyMinX, -160);
  // A center.dat that is a folder can be neither read nor written.
  std::remove(dir.File("center.dat").c_str());
  ASSERT_EQ(::mkdir(dir.File("center.dat").c_str(), 0755), 0);
  EXPECT_FALSE(gx::LoadCenteringData());
  EXPECT_FALSE(gx::SaveCenteringData());
}

TEST_F(Joystick, CenterDatOutsideWhatTheStickReadsIsRefused) {
  gxtest::TempDir dir;
  gxtest::ChangeDir cd(dir.path());
  // Min X, Max X, Min Y, Max Y, centre X, centre Y; the stick reads 0..400.
  struct Case {
    int v[6];
    bool taken;
  } cases[] = {
      {{-200, 200, -200, 200, 200, 200}, true},   // corners at the stick's ends
      {{30, -40, 50, -60, 100, 300}, true},       // corners swapped: still readings
      {{-10, 10, -10, 10, 401, 200}, false},      // centre past the end
      {{-10, 10, -10, 10, 200, -1}, false},       // centre below 0
      {{-10, 201, -10, 10, 200, 200}, false},     // lower right past the end
      {{-10, 10, -201, 10, 200, 200}, false},     // upper left below 0
      {{-32768, 32767, -1, 1, 0, 0}, false},
  };
  for (const auto& c : cases) {
    std::string bytes;
    for (int v : c.v) {
      bytes += static_cast<char>(v & 0xFF);
      bytes += static_cast<char>((v >> 8) & 0xFF);
    }
    dir.Write("center.dat", bytes);
    gx::JoyCenterX = gx::JoyCenterY = gx::JoyMinX = gx::JoyMaxX = gx::JoyMinY = gx::JoyMaxY = 7;
    EXPECT_EQ(gx::LoadCenteringData(), c.taken) << c.v[0] << " " << c.v[4];
    EXPECT_EQ(gx::JoyMinX, c.taken ? c.v[0] : 7);
    EXPECT_EQ(gx::JoyCenterY, c.taken ? c.v[5] : 7);
  }
}

TEST_F(Joystick, TestScreenLeavesNoCrossBehind) {
  namespace bgi = platform::bgi;
  bgi::InitGraph(bgi::kMode640x480);
  bgi::SetColor(15);
  int polls = 0;
  gx::JoyKeyPressed = [&] { return ++polls == 3; };
  platform::BiosPushKey(' ', 0x39);
  gx::GraphicJoystickTest();  // uncalibrated: the cross stays at the centre
  EXPECT_EQ(polls, 3);
  EXPECT_EQ(bgi::GetWriteMode(), bgi::CopyPut);
  // The squares are there, the XOR cross is gone.
  EXPECT_EQ(bgi::GetPixel(319 - 201, 239), 15);
  EXPECT_EQ(bgi::GetPixel(319 + 30, 239 + 30), 15);
  EXPECT_EQ(bgi::GetPixel(320, 240), 0);
  EXPECT_EQ(bgi::GetPixel(335, 240), 0);
  if (const char* d = std::getenv("GX_PICTURES")) platform::VideoSavePng(std::string(d) + "/joytest.png");
  gx::JoyKeyPressed = [] { return true; };
}

TEST_F(Joystick, CalibrationScreenTakesThreeReadings) {
  namespace bgi = platform::bgi;
  bgi::InitGraph(bgi::kMode640x480);
  int step = 0;
  const int pos[3][2] = {{210, 190}, {20, 30}, {390, 370}};
  gx::JoyReadKey = [&] {
    platform::JoystickInject(pos[step][0], pos[step][1], 0);
    ++step;
    return 13;
  };
  gx::GraphicCenterJoystick();
  EXPECT_EQ(step, 3);
  EXPECT_EQ(gx::JoyCenterX, 210);
  EXPECT_EQ(gx::JoyMinY, 30 - 190);
  EXPECT_EQ(gx::JoyMaxX, 390 - 210);
}

}  // namespace
