// The virtual disc: a folder of tracks written here as WAV, FLAC and Ogg
// Vorbis files, read through libsndfile; its track table, the play request
// stopped after its sectors at 75 a second, playing on across tracks to the
// disc's end, and the game's music request playing a track of its category.
#include <gtest/gtest.h>

#include <sndfile.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "game/GXvar.h"
#include "game/gx_random.h"
#include "game/gx_start.h"
#include "game/gxCDRom.h"
#include "platform/cdrom.h"
#include "platform/clock.h"
#include "platform/exitchain.h"
#include "tests/support/tempdir.h"

namespace {
namespace cd = platform::cdrom;

// A tone of hz as a track file: seconds long, at rate, in channels.
void WriteTrack(const std::string& path, int format, int rate, int channels, double seconds, double hz) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
  const int frames = static_cast<int>(seconds * rate);
  std::vector<float> buf(static_cast<std::size_t>(frames * channels));
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      buf[static_cast<std::size_t>(i * channels + c)] = 0.5f * static_cast<float>(std::sin(2 * M_PI * hz * i / rate));
  sf_writef_float(f, buf.data(), frames);
  sf_close(f);
}

std::uint32_t Get32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

class VirtualDisc : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("GX_HEADLESS", "1", 1);
    // Tracks 2, 3 and 5: a number between without a file is a track of no
    // length. Names in any case; other files are not tracks.
    WriteTrack(disc_.File("TRACK02.WAV"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 2.0, 440);
    WriteTrack(disc_.File("track03.flac"), SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 2, 1.0, 660);
    WriteTrack(disc_.File("Track5.ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 1.5, 880);
    disc_.Write("README.TXT", "not a track");
    disc_.Write("TRACK06.WAV", "not a sound file");
    ::setenv("GX_CDROM", disc_.path().c_str(), 1);
  }
  int Open() {
    cd::Install in;
    EXPECT_TRUE(cd::InstallationCheck(in));
    EXPECT_EQ(in.drives, 1);
    EXPECT_EQ(in.firstDrive, 3);
    std::uint8_t list[10] = {};
    EXPECT_TRUE(cd::DriveDeviceList(list, sizeof list));
    std::uint8_t header[18];
    cd::ReadDeviceHeader(static_cast<std::uint16_t>(list[3] | (list[4] << 8)),
                         static_cast<std::uint16_t>(list[1] | (list[2] << 8)), header);
    return cd::OpenDevice(std::string(reinterpret_cast<char*>(header + 10), 8));
  }
  std::uint16_t Request(std::uint8_t command, std::uint32_t start = 0, std::uint32_t sectors = 0) {
    std::uint8_t r[201] = {};
    r[0] = command == 132 ? 22 : 5;
    r[2] = command;
    for (int i = 0; i < 4; ++i) {
      r[14 + i] = static_cast<std::uint8_t>(start >> (8 * i));
      r[18 + i] = static_cast<std::uint8_t>(sectors >> (8 * i));
    }
    EXPECT_TRUE(cd::DeviceRequest(3, r));
    return static_cast<std::uint16_t>(r[3] | (r[4] << 8));
  }
  // Pulls the disc dry: the frames of each layout in turn.
  struct Piece {
    int rate, channels;
    long frames;
  };
  std::vector<Piece> Drain() {
    std::vector<Piece> out;
    std::vector<float> buf(512 * 8);
    for (;;) {
      int ch = 0, rate = 0;
      const int n = cd::PullDiscAudio(buf.data(), 512, ch, rate);
      if (n == 0) break;
      if (out.empty() || out.back().rate != rate || out.back().channels != ch) out.push_back({rate, ch, 0});
      out.back().frames += n;
    }
    return out;
  }
  gxtest::TempDir disc_;
};

TEST_F(VirtualDisc, TrackTableFromTheFolder) {
  const int handle = Open();
  ASSERT_NE(handle, 0);
  std::uint8_t c[201] = {10};
  std::uint16_t result = 0;
  bool carry = true;
  ASSERT_TRUE(cd::Ioctl(handle, false, 6, c, result, carry));
  EXPECT_FALSE(carry);
  EXPECT_EQ(c[1], 2);
  EXPECT_EQ(c[2], 6);
  // 2 s, 1 s, nothing, 1.5 s and an unreadable file: 150 + 75 + 0 + 113 + 0.
  EXPECT_EQ(gx::Red2HSG(static_cast<gx::Longint>(Get32(c + 3))), 338);
  const gx::Longint starts[] = {0, 150, 225, 225, 338};
  for (int n = 2; n <= 6; ++n) {
    std::uint8_t t[7] = {11, static_cast<std::uint8_t>(n)};
    ASSERT_TRUE(cd::Ioctl(handle, false, 6, t, result, carry));
    EXPECT_EQ(gx::Red2HSG(static_cast<gx::Longint>(Get32(t + 2))), starts[n - 2]) << n;
  }
  // IOCTL on another handle is refused.
  EXPECT_TRUE(cd::Ioctl(handle + 1, false, 6, c, result, carry));
  EXPECT_TRUE(carry);
  EXPECT_EQ(cd::OpenDevice("NOSUCHCD"), 0);
}

TEST_F(VirtualDisc, PlaysItsSectorsAndStops) {
  const int handle = Open();
  ASSERT_NE(handle, 0);
  std::uint8_t info[201] = {10};
  std::uint16_t result;
  bool carry;
  cd::Ioctl(handle, false, 6, info, result, carry);  // the driver reads the disc
  struct Case {
    const char* name;
    std::uint32_t start, sectors;
    std::vector<Piece> pieces;
  } cases[] = {
      {"40 sectors of track 3", 150, 40, {{44100, 2, 23520}}},
      {"half a second into track 2", 75, 15, {{22050, 1, 4410}}},
      // From track 2 on across the empty track 4 to the disc's end.
      {"the rest of the disc", 0, 32768, {{22050, 1, 44100}, {44100, 2, 44100 + 66150}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Request(132, c.start, c.sectors), 0x0100);
    const auto got = Drain();
    ASSERT_EQ(got.size(), c.pieces.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].rate, c.pieces[i].rate);
      EXPECT_EQ(got[i].channels, c.pieces[i].channels);
      EXPECT_NEAR(got[i].frames, c.pieces[i].frames, 2);
    }
  }
  // Stop ends the music at once; a start beyond the disc is refused.
  EXPECT_EQ(Request(132, 0, 1000), 0x0100);
  EXPECT_EQ(Request(133), 0x0100);
  EXPECT_TRUE(Drain().empty());
  EXPECT_EQ(Request(132, 338, 10) & 0x8000, 0x8000);
}

TEST_F(VirtualDisc, TheGameFindsItAndPlaysATrackOfTheCategory) {
  disc_.Write("GX.CDI", "CDNAME=GRAXOR\r\nTrack3=BATTLE\r\n");
  platform::SetFastWaits(true);
  gx::InitializeModules();
  gxtest::TempDir dir;
  gxtest::ChangeDir in(dir.path());
  gx::OpenLog();
  testing::internal::CaptureStdout();
  gx::CDinit();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "CD-ROM recognized.\nCD-ROM enabled.\n");
  gx::gxCDaudio("BATTLE");
  gx::CloseLog();
  EXPECT_EQ(dir.Read("GX.LOG"), "GXCD in drive\r\nCD low track 2\r\nCD high track 6\r\nCD selected track 3\r\n");
  // Track 3 to the end of the disc: the FLAC and then the Ogg track.
  const auto got = Drain();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].rate, 44100);
  EXPECT_NEAR(got[0].frames, 44100 + 66150, 2);
  platform::ResetExitChain();
  platform::SetFastWaits(false);
}

TEST(EmptyDrive, AMusicRequestFindsNoTrackAndSaysSo) {
  // A drive without a disc: the driver answers nothing, track 0 is asked
  // for, and the play request is refused.
  ::setenv("GX_HEADLESS", "1", 1);
  gxtest::TempDir disc, dir;
  ::setenv("GX_CDROM", disc.path().c_str(), 1);
  platform::SetFastWaits(true);
  gx::InitializeModules();
  gxtest::ChangeDir in(dir.path());
  gx::OpenLog();
  testing::internal::CaptureStdout();
  gx::CDinit();
  testing::internal::GetCapturedStdout();
  gx::gxCDaudio("TITLE");
  gx::CloseLog();
  EXPECT_EQ(dir.Read("GX.LOG"),
            "GXCD not in drive\r\nNo GXCD in drive\r\nCD low track 0\r\nCD high track 0\r\n"
            "CD selected track 0\r\nCD audio failed to play\r\n");
  int ch = 0, rate = 0;
  float buf[8 * 16];
  EXPECT_EQ(cd::PullDiscAudio(buf, 16, ch, rate), 0);
  platform::ResetExitChain();
  platform::SetFastWaits(false);
}

}  // namespace
