// CD audio against the fake drive: the requests and GX.LOG lines of the
// start, the title, a battle and its end with the game's CD and with
// another disc; the track choice; the track list kept apart from the
// settings; failures of the host and of the drive.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/GXvar.h"
#include "game/gx_random.h"
#include "game/gx_start.h"
#include "game/gxCDRom.h"
#include "game/ini.h"
#include "game/MorvUlvo.h"
#include "platform/cdrom.h"
#include "platform/clock.h"
#include "platform/exitchain.h"
#include "platform/keyboard.h"
#include "tests/runner/runner.h"
#include "tests/support/halt.h"
#include "tests/support/tempdir.h"

namespace {
using namespace gx;
using gxtest::HaltCode;
using Lines = std::vector<std::string>;

// Tracks 1..10 of a disc, track n starting at sector 1000 n.
platform::cdrom::FakeDisc Disc(const std::string& folder) {
  platform::cdrom::FakeDisc d;
  d.lowTrack = 1;
  d.highTrack = 10;
  for (int n = 1; n <= 10; ++n) d.trackStart.push_back(static_cast<std::uint32_t>(1000 * n));
  d.leadOut = 11000;
  d.folder = folder;
  return d;
}

const Lines kStart = {"check", "list", "header", "open GXVCD001", "check", "ioctl read 10", "ioctl write 2"};
const Lines kLookForTheGameCD = {"check", "ioctl read 10", "check", "ioctl read 10", "check", "ioctl read 10"};

Lines Then(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
std::string Play(int track) { return "request 3 play " + std::to_string(1000 * track) + " "; }

class CdAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("GX_HEADLESS", "1", 1);
    platform::SetFastWaits(true);
    InitializeModules();
    OpenLog();
    disc_ = std::make_unique<gxtest::TempDir>();
    CDTracks = CDTrackTable{};
  }
  void TearDown() override {
    CloseLog();
    platform::cdrom::UseFakeDrive(nullptr);
    platform::ResetExitChain();
    platform::SetFastWaits(false);
  }
  void Insert(const platform::cdrom::FakeDisc& d) { platform::cdrom::UseFakeDrive(&d); }
  // A fresh start with a disc of ten tracks in the drive, the game's CD
  // when cdi holds its GX.CDI.
  void Fresh(const char* cdi) {
    TearDown();
    SetUp();
    if (cdi) GameCD(cdi);
    Insert(Disc(disc_->path()));
  }
  // The GX.CDI of the game's CD in the disc's folder.
  void GameCD(const std::string& cdi) { disc_->Write("GX.CDI", cdi); }
  // GX.LOG's lines from the first CD line on.
  Lines CdLog() {
    Lines all = gxtest::Lines(dir_.Read("GX.LOG")), out;
    for (const auto& l : all)
      if (l.rfind("CD", 0) == 0 || l.find("GXCD") != std::string::npos) out.push_back(l);
    return out;
  }
  gxtest::TempDir dir_;
  std::unique_ptr<gxtest::TempDir> disc_;
  gxtest::ChangeDir cd_{dir_.path()};
};

TEST_F(CdAudio, RedBookToHsg) {
  struct Case {
    int minute, second, frame;
    Longint sector;
  } cases[] = {{0, 2, 0, 0}, {1, 0, 0, 4350}, {2, 30, 10, 11110}, {0, 0, 0, -150}, {74, 59, 74, 337349}};
  for (const auto& c : cases) {
    const Longint red = (c.minute << 16) | (c.second << 8) | c.frame;
    EXPECT_EQ(Red2HSG(red), c.sector);
    if (c.sector >= 0) {
      EXPECT_EQ(platform::cdrom::HsgToRedBook(static_cast<std::uint32_t>(c.sector)), static_cast<std::uint32_t>(red));
    }
  }
}

TEST_F(CdAudio, TitleRequestsWithTheGameCDAndWithAnotherDisc) {
  struct Case {
    const char* name;
    const char* cdi;  // nullptr: another disc
    Lines requests;   // after the start
    Lines log;
  } cases[] = {
      {"game CD", "CDNAME=GRAXOR\r\nTrack2=title\r\nTrack3=BATTLE\r\n",
       Then(Then({"request 3 stop"}, kLookForTheGameCD), {"ioctl read 11 track 2", Play(2) + "32768"}),
       {"GXCD in drive", "CD low track 1", "CD high track 10", "CD selected track 2"}},
      {"game CD without a title track", "CDNAME=GRAXOR\r\nTrack3=BATTLE\r\n",
       Then({"request 3 stop"}, kLookForTheGameCD), {"GXCD in drive"}},
      {"another disc", nullptr, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(c.cdi);
    testing::internal::CaptureStdout();
    CDinit();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "CD-ROM recognized.\nCD-ROM enabled.\n");
    EXPECT_TRUE(CDaudioEnable);
    RandSeed = 1234;
    gxCDaudio("TITLE");
    const Lines got = platform::cdrom::FakeRequests();
    if (c.cdi) {
      EXPECT_EQ(got, Then(kStart, c.requests));
      EXPECT_EQ(CdLog(), c.log);
      continue;
    }
    // Another disc: a random track of 1..9 for 16,384 sectors.
    ASSERT_EQ(got.size(), kStart.size() + 1 + kLookForTheGameCD.size() + 2);
    const std::string& play = got.back();
    int track = 0;
    for (int n = 1; n <= 10; ++n)
      if (play == Play(n) + "16384") track = n;
    EXPECT_GE(track, 1) << play;
    EXPECT_LE(track, 9);
    EXPECT_EQ(got[got.size() - 2], "ioctl read 11 track " + std::to_string(track));
    EXPECT_EQ(CdLog(), (Lines{"GXCD not in drive", "No GXCD in drive", "CD low track 1", "CD high track 10",
                              "CD selected track " + std::to_string(track)}));
  }
}

TEST_F(CdAudio, ABattleAndItsEndWithTheGameCD) {
  dir_.CopyFromRun({GrowlFile});  // loaded with sound off too
  GameCD("CDNAME=GRAXOR\r\nTrack4=BATTLE\r\nTrack6=Setup\r\n");
  Insert(Disc(disc_->path()));
  gxrun::RunOptions opt;
  opt.scenario = std::string(GX_SOURCE_DIR) + "/tests/runner/battles/duel.gxb";
  opt.frames = 20;
  opt.cdAudio = true;
  std::ostringstream out;
  std::string error;
  ASSERT_EQ(gxrun::RunStation(opt, out, error), 0) << error;
  const Lines battle = Then(Then({"request 3 stop"}, kLookForTheGameCD), {"ioctl read 11 track 4", Play(4) + "32768"});
  // The end stops the music, then asks for the setup's.
  const Lines end = Then(Then({"request 3 stop", "request 3 stop"}, kLookForTheGameCD),
                         {"ioctl read 11 track 6", Play(6) + "32768"});
  EXPECT_EQ(platform::cdrom::FakeRequests(), Then(Then(kStart, battle), end));
  EXPECT_EQ(CdLog(), (Lines{"GXCD in drive", "CD low track 1", "CD high track 10", "CD selected track 4",
                            "GXCD in drive", "CD low track 1", "CD high track 10", "CD selected track 6"}));
}

TEST_F(CdAudio, TheTrackChoice) {
  struct Case {
    const char* name;
    const char* cdi;  // nullptr: another disc
    const char* category;
    std::set<int> tracks;  // every track that may play; empty: none
  } cases[] = {
      {"two battle tracks alike", "CDNAME=X\r\nTrack2=battle\r\nTrack5=BATTLE\r\n", "BATTLE", {2, 5}},
      {"no title track", "CDNAME=X\r\nTrack2=battle\r\nTrack5=BATTLE\r\n", "TITLE", {}},
      {"a track beyond the disc", "CDNAME=X\r\nTrack12=BATTLE\r\nTrack3=BATTLE\r\n", "BATTLE", {3}},
      {"a music CD: never its last track", nullptr, "SETUP", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(c.cdi);
    CDinit();
    std::set<int> played;
    for (int seed = 1; seed <= 200; ++seed) {
      RandSeed = seed * 7919;
      const std::size_t before = platform::cdrom::FakeRequests().size();
      gxCDaudio(c.category);
      const Lines got = platform::cdrom::FakeRequests();
      for (std::size_t i = before; i < got.size(); ++i)
        for (int n = 1; n <= 10; ++n)
          if (got[i].rfind(Play(n), 0) == 0) played.insert(n);
    }
    EXPECT_EQ(played, c.tracks);
  }
}

TEST_F(CdAudio, TheTrackListNeverReachesTheSettings) {
  // A disc's GX.CDI that tries to change the settings changes nothing but
  // the track list.
  SetIniString("Sound", "ON");
  const Integer entries = IniStrings->Index;
  GameCD("CDNAME=GRAXOR\r\nSound=OFF\r\nVESAgranularity=1\r\nTrack7=SETUP\r\nTrack07=TITLE\r\n");
  Insert(Disc(disc_->path()));
  CDinit();
  gxCDaudio("SETUP");
  EXPECT_EQ(GetIniString("Sound"), "ON");
  EXPECT_EQ(IniStrings->Index, entries);
  EXPECT_EQ(CDTracks.Track[7].str(), "SETUP");
  EXPECT_TRUE(GXCDindrive);
  // Another game CD without a Track7 key: track 7 is still a setup track,
  // and its own CDNAME alone decides that it is the game's CD.
  disc_->Write("GX.CDI", "Track2=BATTLE\r\n");
  gxCDaudio("SETUP");
  EXPECT_FALSE(GXCDindrive);
  disc_->Write("GX.CDI", "CDNAME=OTHER\r\nTrack2=BATTLE\r\n");
  const std::size_t before = platform::cdrom::FakeRequests().size();
  gxCDaudio("SETUP");
  EXPECT_TRUE(GXCDindrive);
  EXPECT_EQ(platform::cdrom::FakeRequests().back(), Play(7) + "32768");
  EXPECT_GT(platform::cdrom::FakeRequests().size(), before);
}

TEST_F(CdAudio, FailuresOfTheDriveAndOfTheHost) {
  struct Case {
    const char* name;
    std::function<void(platform::cdrom::FakeDisc&)> fault;
    const char* console;
    int code;  // of CDinit, -1 when it returns
    const char* err;
  } cases[] = {
      {"no drive letters", [](auto& d) { d.drives = 0; }, "CD-ROM not found!\nCD-ROM disabled.\n", -1, ""},
      {"the device does not open", [](auto& d) { d.openFails = true; }, "CD-ROM not found!\nCD-ROM disabled.\n", -1, ""},
      {"the host fails", [](auto& d) { d.hostFails = true; }, "CD: 4 Error simulating real mode interrupt func $2F $1500\n",
       ErrDPMI, ""},
      // Thirty drive letters: the list holds every entry it has room for.
      {"thirty drives", [](auto& d) { d.drives = 30; }, "CD-ROM recognized.\nCD-ROM enabled.\n", -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    platform::cdrom::FakeDisc d = Disc(disc_->path());
    c.fault(d);
    Insert(d);
    testing::internal::CaptureStdout();
    EXPECT_EQ(HaltCode([] { CDinit(); }), c.code);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.console);
    EXPECT_EQ(ErrText.str(), c.err);
    if (c.code != -1 || CDHandle != 0) continue;
    // The settings switch CD music on again: nothing goes to the drive.
    CDaudioEnable = true;
    const std::size_t before = platform::cdrom::FakeRequests().size();
    gxCDaudio("BATTLE");
    EXPECT_FALSE(CDStop());
    EXPECT_EQ(platform::cdrom::FakeRequests().size(), before);
    EXPECT_TRUE(CdLog().empty());
  }
}

TEST_F(CdAudio, ARefusedPlayOrResetIsReported) {
  platform::cdrom::FakeDisc d = Disc(disc_->path());
  d.playFails = true;
  d.resetFails = true;
  Insert(d);
  // The failed reset waits for a key.
  platform::BiosPushKey('x', 0x2D);
  testing::internal::CaptureStdout();
  CDinit();
  EXPECT_NE(testing::internal::GetCapturedStdout().find("CD-ROM failed to reset..."), std::string::npos);
  EXPECT_FALSE(platform::BiosKeyAvailable());
  gxCDaudio("TITLE");
  EXPECT_EQ(CdLog().back(), "CD audio failed to play");
}

TEST_F(CdAudio, WithCDMusicOffNoRequestAndNoLine) {
  Insert(Disc(disc_->path()));
  CDaudioEnable = false;
  gxCDaudio("TITLE");
  EXPECT_TRUE(platform::cdrom::FakeRequests().empty());
  EXPECT_TRUE(CdLog().empty());
}

TEST_F(CdAudio, ALostHostCallEndsTheProgram) {
  GameCD("CDNAME=GRAXOR\r\nTrack2=TITLE\r\n");
  Insert(Disc(disc_->path()));
  CDinit();
  platform::cdrom::FakeDisc d = Disc(disc_->path());
  d.hostFails = true;
  Insert(d);  // the drive stays open; its next call fails
  EXPECT_EQ(HaltCode([] { CDStop(); }), ErrDPMI);
  EXPECT_EQ(ErrText.str(), "CD: 3 Error simulating real mode interrupt");
  ErrText = "";
  EXPECT_EQ(HaltCode([] { CDReset(); }), ErrDPMI);
  EXPECT_EQ(ErrText.str(), "CD: 2 Error simulating real mode interrupt");
}

}  // namespace
