// Pictures of fixed battles at fixed frames, pinned by their hashes: the
// skirmish of the runner's battles (two blue fighters and a frigate against
// two red fighters, a bomber and a destroyer, the player firing) on the
// field with each of the four panels, and the data set's first battle
// (two fleets ten thousand world units apart) on the overview. The battles
// are fought by the game's own loop with the data set's sprites, so a
// change to the drawing, the sprites or the battle shows here. With
// GX_PICTURES=<folder> the screens are written there as PNG pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/GXvar.h"
#include "game/MorvMous.h"
#include "game/gxvessel.h"
#include "platform/video.h"
#include "tests/runner/runner.h"
#include "tests/unit/graphics_fixture.h"

namespace {

// A part of the screen by name and its FNV-1a hash.
struct Part {
  const char* name;
  int x1, y1, x2, y2;
};
const Part kField{"field", 0, 0, 478, 479};
const Part kPanels[4] = {{"status", 479, 0, 639, 119},
                         {"mission", 479, 120, 639, 239},
                         {"comm", 479, 240, 639, 359},
                         {"radar", 479, 360, 639, 479}};

std::uint64_t HashOf(const Part& p) {
  std::vector<std::uint8_t> bytes;
  const std::uint8_t* px = platform::VideoPixels();
  for (int y = p.y1; y <= p.y2; ++y)
    for (int x = p.x1; x <= p.x2; ++x) bytes.push_back(px[y * platform::VideoWidth() + x]);
  return gxtest::Fnv(bytes);
}

std::string Hex(std::uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// Fights a battle (the skirmish, or a scenario of the run folder) for
// `frames` frames drawn in a mode, taking the hashes of the parts at the
// given frames (and their pictures on request).
std::map<std::string, std::string> Fight(const std::string& scenario, gxrun::DrawMode mode,
                                         const std::map<long, std::vector<Part>>& shots, long frames) {
  gxtest::TempDir dir;
  gxtest::ChangeDir cd(dir.path());
  dir.CopyFromRun();
  gxrun::RunOptions opt;
  opt.scenario = scenario;
  if (scenario == "skirmish.gxb") {
    const std::string battles = std::string(GX_SOURCE_DIR) + "/tests/runner/battles/";
    dir.Write(scenario, gxtest::ReadFileText(battles + "skirmish.gxb"));
    opt.keys = gxtest::ReadFileText(battles + "skirmish.keys");
  }
  opt.frames = frames;
  opt.every = frames;
  opt.draw = mode;
  std::map<std::string, std::string> hashes;
  const std::string view = mode == gxrun::DrawMode::Overview ? "overview" : "field";
  opt.onFrame = [&] {
    // The flight bay counts the battle's vessels before the launch; the
    // runner loads the scenario in the launch itself.
    if (gx::FrameCount == 0) gx::CountMissionUnits();
    auto at = shots.find(gx::FrameCount);
    if (at == shots.end()) return;
    gxtest::SavePicture(view + "-" + std::to_string(gx::FrameCount));
    for (const Part& p : at->second) hashes[std::string(p.name) + " " + std::to_string(gx::FrameCount)] = Hex(HashOf(p));
  };
  std::ostringstream out;
  std::string error;
  EXPECT_EQ(gxrun::RunStation(opt, out, error), 0) << error;
  return hashes;
}

class BattlePictures : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("GX_HEADLESS", "1", 1);
    // The overview shows the mouse cursor: at the top-left corner, where a
    // program that has just started has it, whatever a test before moved.
    gx::MouseX = gx::MouseY = 0;
  }
  void TearDown() override { gx::GXvarRelease(); }
};

TEST_F(BattlePictures, TheFieldAndItsPanelsAtFixedFrames) {
  // Frame 24: the fighters close in under fire, shields flaring, lasers
  // out; frame 40: blasts and debris, every panel open.
  const std::map<long, std::vector<Part>> shots = {
      {24, {kField}}, {40, {kField, kPanels[0], kPanels[1], kPanels[2], kPanels[3]}}};
  const std::map<std::string, std::string> want = {
      {"field 24", "1b1509f28072842d"},   {"field 40", "3928817e544383a1"}, {"status 40", "e953d8ddf43086b2"},
      {"mission 40", "0dc487ab853eef1d"}, {"comm 40", "9b367a9bc8420c25"},  {"radar 40", "73d05fb12462f244"},
  };
  EXPECT_EQ(Fight("skirmish.gxb", gxrun::DrawMode::Field, shots, 41), want);
}

TEST_F(BattlePictures, TheOverviewAtAFixedFrame) {
  // The fleets far apart, the blue fighters moving off from their carrier.
  const std::map<long, std::vector<Part>> shots = {{40, {kField}}};
  const std::map<std::string, std::string> want = {{"field 40", "ef27f52bd467eae3"}};
  EXPECT_EQ(Fight("DEFAULT.GXB", gxrun::DrawMode::Overview, shots, 41), want);
}

}  // namespace
