// GXMAIN's start-up and end as a user sees them: the console lines, the
// exit code, the start-up log and the title screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "datagen/codec.h"
#include "game/gx_start.h"
#include "tests/support/menu_keys.h"
#include "tests/support/proc.h"
#include "tests/support/startup_data.h"
#include "tests/support/halt.h"
#include "tests/support/tempdir.h"

namespace {

using gxtest::Lines;

// Sound on, with the card's settings as GXSTART writes them for the card
// there is.
const std::string kSoundOnIni = "VESAgranularity=64\r\nSound=ON\r\nPort=220\r\nIRQ=5\r\nDMA=1\r\nVoices=16\r\n";

const char* const kNormalLog[] = {"Starting Graxor",
                                  "Initializing Sound",
                                  "Loading Graphics",
                                  "Initializing Records",
                                  "Initializing Calculations",
                                  "Initializing Setup",
                                  "Initializing Console",
                                  "Initializing Network subsystem",
                                  "Entering title screen"};

// True when the wanted lines stand in the output in this order (other
// lines may stand between them).
bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
  std::size_t at = 0;
  for (const auto& l : lines)
    if (at < wanted.size() && l == wanted[at]) ++at;
  return at == wanted.size();
}

// Runs the game with a key script, then leaves the main menu; waits return
// at once.
gxtest::ProcResult RunGame(const gxtest::TempDir& dir, std::vector<std::string> args = {},
                           std::string keys = {}) {
  dir.Write("keys.txt", "fast on\n" + keys + gxtest::kQuitFromMainMenu);
  gxtest::ProcOptions opt;
  opt.cwd = dir.path();
  opt.env["GX_KEYS"] = dir.File("keys.txt");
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
  dir.CopyFromRun();
  gxtest::WriteStartupData(dir);
  dir.Write("GX.INI", "VESAgranularity=64\r\n");
  dir.Write("GX.LOG", "stale line from an earlier run\r\n");
  auto r = RunGame(dir, {"soundtest"});  // not the sound test: the comparison is exact
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0);
  // The steps' own lines may stand between the program's, in this order.
  auto log = Lines(dir.Read("GX.LOG"));
  std::size_t at = 0;
  for (const char* l : kNormalLog) {
    while (at < log.size() && log[at] != l) ++at;
    EXPECT_LT(at, log.size()) << "missing or out of order: " << l;
  }
  EXPECT_EQ(log.front(), "Starting Graxor");
  EXPECT_EQ(log.back(), "Entering title screen");
  auto lines = Lines(r.out);
  ASSERT_GE(lines.size(), 2u) << r.out;
  EXPECT_EQ(lines.front(), "Graxor v18.1");
  std::set<std::string> farewells;
  for (int i = 0; i < 24; ++i) farewells.insert(std::string(gx::FarewellLine(i)));
  std::string five;
  for (int i = 0; i < 5; ++i) five += gx::FarewellLine(24);
  farewells.insert(five);
  EXPECT_TRUE(farewells.count(lines.back())) << lines.back();
  EXPECT_TRUE(InOrder(lines, {"Graxor v18.1", "Initializing Sound System...", "CD-ROM disabled.",
                              "Loading Graphics...", "Calculating... please wait..."}))
      << r.out;
  EXPECT_FALSE(InOrder(lines, {"Loading Sounds..."})) << r.out;  // sound is off
}

TEST(GxmainStartup, WithSoundOnTheSoundsAreLoadedBeforeTheGraphics) {
  gxtest::TempDir dir;
  dir.CopyFromRun();
  gxtest::WriteStartupData(dir, true);
  dir.Write("GX.INI", kSoundOnIni);
  auto r = RunGame(dir);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(InOrder(Lines(r.out), {"Graxor v18.1", "Initializing Sound System...", "CD-ROM disabled.",
                                     "Loading Sounds...", "Finished Loading sounds...", "Loading Graphics...",
                                     "Calculating... please wait..."}))
      << r.out;
}

TEST(GxmainStartup, MissingStartUpDataEndsWithAClearError) {
  struct Case {
    const char* remove;
    bool sounds;
    int code;
    const char* error;
    const char* content = nullptr;  // written in place of the file instead
  } cases[] = {
      {"graxpal.pcx", false, 1100, "Can't open file - graxpal.pcx"},
      // The start-up growl is loaded with sound off too.
      {"GROWL2.VOC", false, 1003, "Sound file GROWL2.VOC not found!"},
      // A file that is not a voice file is as good as missing.
      {"REPULSE.VOC", true, 1003, "Sound file REPULSE.VOC not found!", "RIFF WAVEfmt "},
      {"GROWL2.VOC", false, 1003, "Sound file GROWL2.VOC not found!", ""},
      {"HORNET1.IMG", false, 1100, "Can't open file - HORNET1.IMG"},
      {"REPULSE.VOC", true, 1003, "Sound file REPULSE.VOC not found!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remove);
    gxtest::TempDir dir;
    gxtest::WriteStartupData(dir, c.sounds);
    ::unlink(dir.File(c.remove).c_str());
    if (c.content) dir.Write(c.remove, c.content);
    dir.Write("GX.INI", c.sounds ? kSoundOnIni : std::string("VESAgranularity=64\r\n"));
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

TEST(GxmainStartup, CdAudioFindsTheVirtualDiscOrSaysItIsNotThere) {
  struct Case {
    bool folder;  // GX_CDROM names a disc
    std::vector<std::string> lines;
  } cases[] = {
      {false, {"Initializing Sound System...", "Sound is enabled.", "CD-ROM not found!", "CD-ROM disabled.",
               "Loading Sounds..."}},
      {true, {"Initializing Sound System...", "Sound is enabled.", "CD-ROM recognized.", "CD-ROM enabled.",
              "Loading Sounds..."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    gxtest::TempDir dir, disc;
    dir.CopyFromRun();
    dir.Write("GX.INI", kSoundOnIni + "CDaudio=ON\r\n");
    dir.Write("keys.txt", std::string("fast on\n") + gxtest::kQuitFromMainMenu);
    gxtest::ProcOptions opt;
    opt.cwd = dir.path();
    opt.env["GX_KEYS"] = dir.File("keys.txt");
    if (c.folder) opt.env["GX_CDROM"] = disc.path();
    auto r = gxtest::RunProc(gxtest::ProgramPath("GXMAIN"), {}, opt);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(InOrder(Lines(r.out), c.lines)) << r.out;
  }
}

TEST(GxmainStartup, SoundTestPlaysOneSoundPerKeyAndEndsWithZero) {
  gxtest::TempDir dir;
  dir.CopyFromRun();
  gxtest::WriteStartupData(dir);
  dir.Write("GX.INI", "VESAgranularity=4\r\n");
  auto r = RunGame(dir, {"SOUNDTEST"}, "key a\nkey Enter\n+1 close\n");
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0);
  auto lines = Lines(r.out);
  auto test = std::find(lines.begin(), lines.end(), "Sound test!");
  ASSERT_NE(test, lines.end()) << r.out;
  ASSERT_GE(lines.end() - test, 3) << r.out;
  EXPECT_EQ(test[1], "Playing sound 1");
  EXPECT_EQ(test[2], "Playing sound 2");
  // The title is never shown.
  EXPECT_EQ(dir.Read("GX.LOG").find("Entering title screen"), std::string::npos);
}

TEST(GxmainStartup, WithSoundOnTheSoundTestIsHeard) {
  // Headless, the card's output goes to the WAV file GX_SOUND_WAV names.
  gxtest::TempDir dir;
  dir.CopyFromRun();
  dir.Write("GX.INI", kSoundOnIni);
  dir.Write("keys.txt", "fast on\n@1 key a\n+2 close\n");
  gxtest::ProcOptions opt;
  opt.cwd = dir.path();
  opt.env["GX_KEYS"] = dir.File("keys.txt");
  opt.env["GX_SOUND_WAV"] = dir.File("out.wav");
  auto r = gxtest::RunProc(gxtest::ProgramPath("GXMAIN"), {"SOUNDTEST"}, opt);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0) << r.out;
  const std::string wav = dir.Read("out.wav");
  ASSERT_GT(wav.size(), 44u + 2 * 11111) << "about three seconds of output";
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  // The start-up growl in the first second, the machine gun after the key.
  auto sounding = [&](std::size_t from, std::size_t to) {
    std::size_t n = 0;
    for (std::size_t i = 44 + from; i < 44 + to && i < wav.size(); ++i) n += static_cast<unsigned char>(wav[i]) != 0x80;
    return n;
  };
  EXPECT_GT(sounding(0, 11111), 1000u);
  EXPECT_GT(sounding(11111 + 2000, 2 * 11111 + 2000), 1000u);
}

// The real back end: SDL's off-screen video and its disk audio driver,
// which takes the samples at the device's pace and writes them to
// device.raw; the keys come from keys.txt.
gxtest::ProcOptions DiskAudioOptions(const gxtest::TempDir& dir) {
  gxtest::ProcOptions opt;
  opt.cwd = dir.path();
  opt.headless = false;
  opt.env["GX_KEYS"] = dir.File("keys.txt");
  opt.env["SDL_VIDEODRIVER"] = "offscreen";
  opt.env["SDL_RENDER_DRIVER"] = "software";
  opt.env["SDL_VIDEO_EGL_DRIVER"] = "no-egl.so";
  opt.env["SDL_AUDIODRIVER"] = "disk";
  opt.env["SDL_DISKAUDIOFILE"] = dir.File("device.raw");
  return opt;
}

TEST(GxmainStartup, TheSoundTestThroughSDLsAudioKeepsUp) {
  gxtest::TempDir dir;
  dir.CopyFromRun();
  dir.Write("GX.INI", kSoundOnIni + "MasterVolume=15\r\nSFXvolume=15\r\nVoiceVolume=12\r\n");
  dir.Write("keys.txt", "@1 key a\n+0.5 key a\n+0.5 key a\n+1.5 close\n");
  gxtest::ProcOptions opt = DiskAudioOptions(dir);
  auto r = gxtest::RunProc(gxtest::ProgramPath("GXMAIN"), {"SOUNDTEST"}, opt);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(r.err.find("fell behind"), std::string::npos) << r.err;
  // The device got float samples, sound among them.
  const std::string raw = dir.Read("device.raw");
  ASSERT_GT(raw.size(), 4u * 44100);
  std::size_t sounding = 0;
  for (std::size_t i = 0; i + 4 <= raw.size(); i += 4) {
    float x;
    std::memcpy(&x, raw.data() + i, 4);
    sounding += x > 0.05f || x < -0.05f;
  }
  EXPECT_GT(sounding, 10000u);
}

// The title: shown, faded in, held, faded out and left for the menus; a
// title picture that is missing or bad ends the program with the picture
// unit's lines and exit code 1100.
TEST(GxmainTitle, TheTitleIsShownAndTheProgramGoesOn) {
  gxtest::TempDir dir;
  dir.CopyFromRun();
  auto r = RunGame(dir);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0) << r.out;
  auto log = Lines(dir.Read("GX.LOG"));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "Entering title screen");
  for (const auto& l : Lines(r.out)) EXPECT_NE(l, "ERROR") << r.out;
  // The sprite unit's log, emptied at the start.
  EXPECT_TRUE(dir.Exists("VS.LOG"));
  EXPECT_EQ(dir.Read("VS.LOG"), "");
}

TEST(GxmainTitle, ABadTitlePictureEndsWithItsTextAndCode1100) {
  const std::string title = gxtest::ReadFileText(std::string(GX_RUN_DIR) + "/GXTITLE.PCX");
  ASSERT_GT(title.size(), 1000u);
  std::string manufacturer = title, planes = title;
  manufacturer[0] = 11;
  planes[65] = 3;
  const std::string wrong = "PCX file is in wrong format - It must be a CGA, EGA, VGA, or MCGA image";
  struct Case {
    const char* what;
    std::string file;  // empty: none
    std::string error;
    const char* planes;
  } cases[] = {
      // Nothing read of the title yet: the bits and planes of the palette
      // picture read at start-up.
      {"missing", "", "Can't open file - GXTITLE.PCX", "1"},
      {"manufacturer", manufacturer, "This is not a valid PCX image file.", "1"},
      {"three planes", planes, wrong, "3"},
      {"cut in half", title.substr(0, title.size() / 2), "Error reading file - GXTITLE.PCX", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gxtest::TempDir dir;
    dir.CopyFromRun();
    ::unlink(dir.File("GXTITLE.PCX").c_str());
    if (!c.file.empty()) dir.Write("GXTITLE.PCX", c.file);
    auto r = RunGame(dir);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitCode, 1100 & 0xFF);
    auto lines = Lines(r.out);
    ASSERT_GE(lines.size(), 7u) << r.out;
    const std::vector<std::string> tail(lines.end() - 7, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"ERROR", c.error, "Bits per pixel = 8",
                                              std::string("N Planes = ") + c.planes, c.error,
                                              "Graxor Abnormally Terminated!", "Graxor Internal Error #1100"}))
        << r.out;
    EXPECT_EQ(Lines(dir.Read("GX.LOG")).back(), "Entering title screen");
  }
}

TEST(GxmainStartup, ThroughSDLsAudioEverySoundReachesTheDeviceWhole) {
  // Four sounds of 0.6 s at one level, played by the sound test's first
  // four keys, must reach the device as four stretches of that length: no
  // hole where the card ran past what the mixer had written, none of a
  // start lost.
  gxtest::TempDir dir;
  dir.CopyFromRun();
  auto voc = [&](const char* name, std::size_t n, std::uint8_t level) {
    const datagen::Bytes b = datagen::EncodeVoc(std::vector<std::uint8_t>(n, level));
    dir.Write(name, std::string(b.begin(), b.end()));
  };
  constexpr std::size_t kLength = 6666;
  voc("GROWL2.VOC", 100, 0x80);  // a silent start-up growl
  for (const char* name : {"MACHGN3.VOC", "WHOOSH4.VOC", "RICHOCHE.VOC", "MILIFRT3.VOC"})  // sounds 1 to 4
    voc(name, kLength, 200);
  dir.Write("GX.INI", kSoundOnIni + "MasterVolume=15\r\nSFXvolume=15\r\nVoiceVolume=15\r\n");
  dir.Write("keys.txt", "@1 key a\n+1 key a\n+1 key a\n+1 key a\n+1.5 close\n");
  gxtest::ProcOptions opt = DiskAudioOptions(dir);
  // The disk driver's own pause between buffers is rounded down to whole
  // milliseconds, so it would take samples faster than they play; 12 ms a
  // buffer of 512 takes them a little slower.
  opt.env["SDL_DISKAUDIODELAY"] = "12";
  auto r = gxtest::RunProc(gxtest::ProgramPath("GXMAIN"), {"SOUNDTEST"}, opt);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // The stretches where the device's first channel sounds; a dip of under
  // a millisecond is the resampler's, not a hole.
  const std::string raw = dir.Read("device.raw");
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  for (std::size_t i = 0; i < raw.size() / 8; ++i) {
    float x;
    std::memcpy(&x, raw.data() + 8 * i, 4);
    if (x <= 0.3f) continue;
    if (!runs.empty() && i - runs.back().second < 44) runs.back().second = i;
    else runs.push_back({i, i});
  }
  std::ostringstream seen;
  for (const auto& [from, to] : runs) seen << from / 44100.0 << " s: " << (to - from + 1) / 44100.0 << " s\n";
  ASSERT_EQ(runs.size(), 4u) << seen.str();
  for (const auto& [from, to] : runs)
    EXPECT_NEAR((to - from + 1) / 44100.0, (kLength - 2 * 17) / 11111.0, 0.01) << seen.str();
}

}  // namespace
