// The common start of the tests of the screens, pictures and sprites: the
// modules initialised in a scratch folder of their own (the sprite unit
// writes VS.LOG there), headless, with helpers to pin a picture by its hash
// (and, from halt.h, to catch a halt).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/GXvar.h"
#include "game/gx_start.h"
#include "platform/video.h"
#include "tests/support/halt.h"
#include "tests/support/tempdir.h"

namespace gxtest {

// The frame buffer, row by row.
inline std::vector<std::uint8_t> Screen() {
  const std::uint8_t* p = platform::VideoPixels();
  if (!p) return {};
  return std::vector<std::uint8_t>(p, p + platform::VideoWidth() * platform::VideoHeight());
}

// FNV-1a of bytes: the golden value of a picture or a DAC dump.
inline std::uint64_t Fnv(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint8_t v : bytes) h = (h ^ v) * 1099511628211ull;
  return h;
}

inline std::vector<std::uint8_t> Dac() {
  std::vector<std::uint8_t> d(768);
  platform::DacRead(0, 256, d.data());
  return d;
}

// With GX_PICTURES=<folder> the screen is written there as a PNG picture,
// to be looked at.
inline void SavePicture(const std::string& name) {
  if (const char* dir = std::getenv("GX_PICTURES")) platform::VideoSavePng(std::string(dir) + "/" + name + ".png");
}

class GraphicsTest : public ::testing::Test {
 protected:
  TempDir dir_;
  ChangeDir cd_{dir_.path()};
  void SetUp() override {
    setenv("GX_HEADLESS", "1", 1);
    gx::InitializeModules();
  }
  void TearDown() override { gx::GXvarRelease(); }
};

}  // namespace gxtest
