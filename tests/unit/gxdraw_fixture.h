// The battle screen as the launch lays it out (640 x 480, the field left of
// the four panels, the field's viewport set), with the records cleared, the
// angle tables built and the camera at the world's origin at zoom 0: the
// common start of the tests of the battle drawing. SpriteTest also loads
// the data set's image sets and palette.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/GXSETP.h"
#include "game/GXinit.h"
#include "game/GXvar.h"
#include "game/gx_start.h"
#include "game/gxvessel.h"
#include "platform/video.h"
#include "tests/unit/graphics_fixture.h"

namespace gxtest {

// A pixel of the screen and its colour.
struct Dot {
  int x, y, colour;
  bool operator==(const Dot&) const = default;
};

// The smallest rectangle round a set of pixels.
struct Extent {
  int x1, y1, x2, y2;
  bool operator==(const Extent&) const = default;
};

class DrawTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    gx::InitializeGeneralRecords();
    gx::ClearRecords();
    gx::BuildTrigTables();
    gx::InitSetup();
    gx::gxini.Gamma = 1;
    if (sprites_) LoadSprites();
    gx::GameGraphicInit();
    gx::wx = gx::wy = gx::owx = gx::owy = 0;
    gx::wm = gx::owm = 0;
    gx::FrameCount = 0;
  }

  // A vessel of a type placed as the scenario reader places it (its
  // position drawn last is where it is).
  static gx::VesselRec& Place(int type, gx::Longint x, gx::Longint y, int heading = 0, int side = 1) {
    const gx::Integer i = gx::AddVessel(-1, static_cast<gx::Integer>(type), 0, 4, x, y,
                                        static_cast<gx::Integer>(heading), static_cast<gx::Integer>(side), 0);
    return *gx::Vessel[i];
  }

  // Every pixel of the field that is not black.
  static std::vector<Dot> FieldDots() {
    std::vector<Dot> dots;
    const std::uint8_t* p = platform::VideoPixels();
    for (int y = gx::FieldY1; y <= gx::Fieldy2; ++y)
      for (int x = gx::FieldX1; x <= gx::Fieldx2; ++x)
        if (const int c = p[y * platform::VideoWidth() + x]) dots.push_back({x, y, c});
    return dots;
  }
  static Extent ExtentOf(const std::vector<Dot>& dots) {
    Extent e{100000, 100000, -100000, -100000};
    for (const Dot& d : dots) e = {std::min(e.x1, d.x), std::min(e.y1, d.y), std::max(e.x2, d.x), std::max(e.y2, d.y)};
    return e;
  }
  static int Pixel(int x, int y) { return platform::VideoPixels()[y * platform::VideoWidth() + x]; }
  static int CountColour(int colour) {
    int n = 0;
    for (const Dot& d : FieldDots()) n += d.colour == colour;
    return n;
  }

  // One sub-frame of the field without the stars, and the camera kept as
  // the frame loop keeps it.
  static void SubFrame() {
    gx::UpdateDevices();
    gx::UpdateVessels();
    gx::UpdateObjects();
    gx::owm = gx::wm;
    gx::owx = gx::wx;
    gx::owy = gx::wy;
  }

  bool sprites_ = false;

 private:
  void LoadSprites() {
    std::vector<std::string> files = {"graxpal.pcx"};
    for (const auto& set : gx::ImageSetList) files.push_back(set.file);
    dir_.CopyFromRun(files);
    gx::InitializeBitMappedImages();
    gx::BitMappedImages = true;
  }
};

class SpriteTest : public DrawTest {
 protected:
  SpriteTest() { sprites_ = true; }
};

}  // namespace gxtest
