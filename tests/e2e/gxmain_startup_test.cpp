// GXMAIN's start-up and end as a user sees them: the console lines, the
// exit code and the start-up log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/GXinit.h"
#include "game/gx.h"
#include "tests/support/proc.h"
#include "tests/support/tempdir.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream ss(text);
  std::string line;
  while (std::getline(ss, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

const char* const kNormalLog[] = {"Starting Graxor",
                                  "Initializing Sound",
                                  "Loading Graphics",
                                  "Initializing Records",
                                  "Initializing Calculations",
                                  "Initializing Setup",
                                  "Initializing Console",
                                  "Initializing Network subsystem",
                                  "Entering title screen"};

// The data the start-up reads: the 38 image sets (empty here), the palette
// picture and, when asked, the 74 sounds.
void WriteStartupData(const gxtest::TempDir& dir, bool sounds = false) {
  for (const auto& set : gx::ImageSetList) dir.Write(set.file, "");
  std::string pcx(128, '\0');
  pcx[0] = 10;  // manufacturer
  pcx[1] = 5;   // version with a palette
  pcx[2] = 1;   // run-length coded
  pcx[3] = 8;   // bits per pixel
  pcx[65] = 1;  // one plane
  pcx += '\x0C';
  pcx += std::string(768, '\x40');
  dir.Write("graxpal.pcx", pcx);
  if (!sounds) return;
  std::string voc = "Creative Voice File\x1a";
  voc += std::string("\x1a\0\x0a\x01\x29\x11", 6);
  voc += std::string("\x01\x42\0\0\xa6\0", 6) + std::string(64, '\x80') + std::string(1, '\0');
  for (const char* name : gx::SoundFileList) dir.Write(name, voc);
}

gxtest::ProcResult RunGame(const gxtest::TempDir& dir, std::vector<std::string> args = {},
                           std::string input = {}) {
  gxtest::ProcOptions opt;
  opt.cwd = dir.path();
  opt.input = std::move(input);
  return gxtest::RunProc(gxtest::ProgramPath("GXMAIN"), args, opt);
}

TEST(GxmainStartup, RefusesToStartWithoutAValidGranularity) {
  struct Case {
    const char* ini;  // nullptr: no GX.INI at all
  } cases[] = {{nullptr}, {"VESAgranularity=65\r\n"}, {"VESAgranularity=0\r\n"}, {"Sound=ON\r\n"},
               {"\x7f\x45\x4c\x46\x02\x01\x01\x00\x00\x00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini ? c.ini : "(none)");
    gxtest::TempDir dir;
    if (c.ini) dir.Write("GX.INI", c.ini);
    auto r = RunGame(dir);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(Lines(r.out), (std::vector<std::string>{
                                "Graxor v18.1",
                                "VESA granularity invalid.  VESA BIOS is probably not installed.",
                                "Graxor Abnormally Terminated!"}));
    // The log ends with the last step begun.
    EXPECT_EQ(dir.Read("GX.LOG"), "Starting Graxor\r\n");
  }
}

TEST(GxmainStartup, NormalStartLogsEveryStepAndSaysGoodbye) {
  gxtest::TempDir dir;
  WriteStartupData(dir);
  dir.Write("GX.INI", "VESAgranularity=64\r\n");
  dir.Write("GX.LOG", "stale line from an earlier run\r\n");
  auto r = RunGame(dir, {"soundtest"});  // not the sound test: the comparison is exact
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0);
  std::string expectedLog;
  for (const char* l : kNormalLog) expectedLog += std::string(l) + "\r\n";
  EXPECT_EQ(dir.Read("GX.LOG"), expectedLog);
  auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 6u) << r.out;
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
            (std::vector<std::string>{"Graxor v18.1", "Initializing Sound System...", "CD-ROM disabled.",
                                      "Loading Graphics...", "Calculating... please wait..."}));
  std::set<std::string> farewells;
  for (int i = 0; i < 24; ++i) farewells.insert(std::string(gx::FarewellLine(i)));
  std::string five;
  for (int i = 0; i < 5; ++i) five += gx::FarewellLine(24);
  farewells.insert(five);
  EXPECT_TRUE(farewells.count(lines[5])) << lines[5];
}

TEST(GxmainStartup, WithSoundOnTheSoundsAreLoadedBeforeTheGraphics) {
  gxtest::TempDir dir;
  WriteStartupData(dir, true);
  dir.Write("GX.INI", "VESAgranularity=64\r\nSound=ON\r\n");
  auto r = RunGame(dir);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0) << r.out;
  auto lines = Lines(r.out);
  ASSERT_GE(lines.size(), 7u) << r.out;
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7),
            (std::vector<std::string>{"Graxor v18.1", "Initializing Sound System...", "CD-ROM disabled.",
                                      "Loading Sounds...", "Finished Loading sounds...", "Loading Graphics...",
                                      "Calculating... please wait..."}));
}

TEST(GxmainStartup, MissingStartUpDataEndsWithAClearError) {
  struct Case {
    const char* remove;
    bool sounds;
    int code;
    const char* error;
  } cases[] = {
      {"graxpal.pcx", false, 1100, "Can't open file - graxpal.pcx"},
      {"HORNET1.IMG", false, 1100, "Image file HORNET1.IMG not found!"},
      {"REPULSE.VOC", true, 1003, "Sound file REPULSE.VOC not found!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remove);
    gxtest::TempDir dir;
    WriteStartupData(dir, c.sounds);
    ::unlink(dir.File(c.remove).c_str());
    dir.Write("GX.INI", c.sounds ? "VESAgranularity=64\r\nSound=ON\r\n" : "VESAgranularity=64\r\n");
    auto r = RunGame(dir);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, c.code & 0xFF);
    auto lines = Lines(r.out);
    ASSERT_GE(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[lines.size() - 3], c.error) << r.out;
    EXPECT_EQ(lines[lines.size() - 2], "Graxor Abnormally Terminated!");
    EXPECT_EQ(lines.back(), "Graxor Internal Error #" + std::to_string(c.code));
  }
}

TEST(GxmainStartup, SoundTestPlaysOneSoundPerKeyAndEndsWithZero) {
  gxtest::TempDir dir;
  WriteStartupData(dir);
  dir.Write("GX.INI", "VESAgranularity=4\r\n");
  auto r = RunGame(dir, {"SOUNDTEST"}, "ab");
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0);
  auto lines = Lines(r.out);
  ASSERT_GE(lines.size(), 8u) << r.out;
  EXPECT_EQ(lines[4], "Calculating... please wait...");
  EXPECT_EQ(lines[5], "Sound test!");
  EXPECT_EQ(lines[6], "Playing sound 1");
  EXPECT_EQ(lines[7], "Playing sound 2");
  // The title is never shown.
  EXPECT_EQ(dir.Read("GX.LOG").find("Entering title screen"), std::string::npos);
}

}  // namespace
