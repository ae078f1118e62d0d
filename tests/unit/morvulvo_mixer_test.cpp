// The sound system on the headless card: what the card plays for voices
// started with Growl and Grumble, saturation, priorities and stealing,
// silence after a voice, the volumes, the ring's place and play position,
// and the start's failures.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datagen/codec.h"
#include "game/GXvar.h"
#include "game/MorvUlvo.h"
#include "platform/clock.h"
#include "platform/exitchain.h"
#include "platform/soundblaster.h"
#include "tests/support/halt.h"
#include "tests/support/tempdir.h"

namespace {
using namespace gx;
using gxtest::HaltCode;
using Samples = std::vector<std::uint8_t>;

std::string VocFile(const Samples& s) {
  datagen::Bytes b = datagen::EncodeVoc(s);
  return std::string(b.begin(), b.end());
}

class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("GX_HEADLESS", "1", 1);
    platform::SetFastWaits(true);  // the DSP reset's waits pass at once
    platform::sb::ResetMachine();
    cd_ = std::make_unique<gxtest::ChangeDir>(dir_.path());
    dir_.Write(GrowlFile, VocFile({}));  // a silent start-up growl
  }
  void TearDown() override {
    MixerVoiceHook = nullptr;
    RestoreSoundInterrupts();
    platform::ResetExitChain();
    platform::SetFastWaits(false);
    cd_.reset();
  }
  // Starts the sound system with the card where it sits; the growl has
  // played and the record of the card starts empty.
  void Start(int voices = 8, Integer driver = SB, Integer irq = 5) {
    InitializeMorvikUlvo(true, driver, static_cast<Integer>(voices), 0x220, irq, 1);
    Ticks(1);
    platform::sb::KeepPlayed(true);
  }
  // Loads a sound as the next instrument.
  Integer Sound(const Samples& s) {
    dir_.Write("T.VOC", VocFile(s));
    LoadVOC("T.VOC");
    return InstrumentIndex;
  }
  // Runs n timer ticks and gives what the card played meanwhile.
  Samples Ticks(int n) {
    for (int i = 0; i < n; ++i) MixerTick();
    return platform::sb::TakePlayed();
  }
  // Where a voice started before the next tick lands in what that tick
  // and the following ones play (kept from an empty record): MixLead bytes
  // past the card's last byte.
  std::size_t StartOfNextVoice() {
    const auto before = platform::sb::PlayedCount();
    MixerTick();
    return static_cast<std::size_t>(platform::sb::PlayedCount() - before) - 1 + MixLead;
  }
  gxtest::TempDir dir_;
  std::unique_ptr<gxtest::ChangeDir> cd_;
};

Samples Ramp(std::size_t n, int from) {
  Samples s(n);
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<std::uint8_t>(from + static_cast<int>(i % 97));
  return s;
}

// The loaded sound: both ends of DeclickSamples silenced inside it.
Samples Declicked(Samples s) {
  const std::size_t n = std::min<std::size_t>(DeclickSamples, s.size());
  std::fill(s.begin(), s.begin() + static_cast<long>(n), 0x80);
  std::fill(s.end() - static_cast<long>(n), s.end(), 0x80);
  return s;
}

TEST_F(Mixer, AVoicePlaysItsSamplesContiguouslyWithSilencedEnds) {
  struct Case {
    const char* name;
    std::size_t length;
    bool growl;
    Integer level;  // Grumble's
    Integer driver;
  } cases[] = {
      {"full level", 500, true, 0, SB},
      {"level 32", 500, false, 32, SB},
      {"level 63", 500, false, 63, SB},
      {"17 to 34 samples are silence", 30, true, 0, SB},
      {"fewer than 17 samples", 10, true, 0, SB},
      // Three seconds, over several turns of the ring, with each driver.
      {"three seconds", 33333, true, 0, SB},
      {"three seconds, single-cycle driver", 33333, true, 0, SBalt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Start(8, c.driver);
    const Samples raw = Ramp(c.length, 40);
    const Integer k = Sound(raw);
    ASSERT_EQ(InstrumentTable[k].Length, static_cast<Longint>(c.length));
    if (c.growl) Growl(k, 0);
    else Grumble(k, c.level);
    const std::size_t at = StartOfNextVoice();
    Samples out = platform::sb::TakePlayed();
    const Samples more = Ticks(static_cast<int>(c.length / 600) + 4);
    out.insert(out.end(), more.begin(), more.end());
    ASSERT_GT(out.size(), at + c.length);
    Samples want = Declicked(raw);
    if (!c.growl)
      for (auto& x : want) x = static_cast<std::uint8_t>((((x - 128) * c.level) >> 8) + 128);
    for (std::size_t i = 0; i < out.size(); ++i) {
      const int expect = i >= at && i < at + c.length ? want[i - at] : 0x80;
      ASSERT_EQ(out[i], expect) << "at " << i << " (voice from " << at << ")";
    }
    EXPECT_EQ(VoiceListHead, -1);  // the voice has ended and freed its slot
  }
}

TEST_F(Mixer, SumsAreHeldAtBothEnds) {
  struct Case {
    int a, b, want;
  } cases[] = {{250, 250, 255}, {5, 5, 0}, {200, 60, 132}, {128, 128, 128}};
  Start();
  for (const auto& c : cases) {
    const Integer x = Sound(Samples(200, static_cast<std::uint8_t>(c.a)));
    const Integer y = Sound(Samples(200, static_cast<std::uint8_t>(c.b)));
    Growl(x, 0);
    Growl(y, 0);
    const std::size_t at = StartOfNextVoice();
    Samples out = platform::sb::TakePlayed();
    const Samples more = Ticks(2);
    out.insert(out.end(), more.begin(), more.end());
    ASSERT_GT(out.size(), at + 100u);
    EXPECT_EQ(out[at + 100], c.want) << c.a << " + " << c.b;
    EXPECT_EQ(out[at + 16], 0x80);  // inside the silenced start of both
  }
}

TEST_F(Mixer, PrioritiesDecideWhichVoiceGivesWay) {
  struct Case {
    const char* name;
    Integer first, second;  // priorities of the two playing voices (oldest first)
    bool grumble;           // the third comes by Grumble
    Integer third;          // its priority (Growl)
    int replaced;           // slot that takes it, -1 for none
  } cases[] = {
      {"equal priority 0: the oldest", 0, 0, false, 0, 0},
      {"the lowest priority", 1, 0, false, 1, 1},
      {"all above the new one: dropped", 1, 2, false, 0, -1},
      {"the older of two equal", 2, 2, false, 3, 0},
      {"Grumble takes the oldest", 5, 5, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Start(2);
    const Integer a = Sound(Samples(5000, 150));
    const Integer b = Sound(Samples(5000, 160));
    const Integer n = Sound(Samples(5000, 170));
    Growl(a, c.first);   // slot 0, the oldest
    Growl(b, c.second);  // slot 1
    Ticks(1);
    if (c.grumble) Grumble(n, 40);
    else Growl(n, c.third);
    const std::uint8_t* newData = InstrumentTable[n].Data.data();
    int found = -1;
    for (int s = 0; s < 2; ++s)
      if (VoiceTable[s].Data == newData) found = s;
    EXPECT_EQ(found, c.replaced);
    if (found >= 0) {
      EXPECT_EQ(VoiceListHead, found);  // the newest heads the list
      EXPECT_EQ(VoiceTable[found].MixType, c.grumble ? 2 : 1);
      EXPECT_EQ(VoiceTable[found].Volume, c.grumble ? 40 : 256);
      EXPECT_EQ(VoiceTable[found].Next, 1 - found);
      EXPECT_EQ(VoiceTable[1 - found].Next, -1);
    }
  }
}

TEST_F(Mixer, SilenceAfterAVoiceEndsEvenAfterTheRingTurns) {
  Start();
  const Integer k = Sound(Ramp(2000, 10));
  Growl(k, 0);
  const std::size_t at = StartOfNextVoice();
  Samples out = platform::sb::TakePlayed();
  // Five turns of the ring: nothing of the voice may come round again.
  const Samples more = Ticks(5 * RingSize / 600);
  out.insert(out.end(), more.begin(), more.end());
  ASSERT_GT(out.size(), at + 2000 + 5 * RingSize / 2);
  for (std::size_t i = at + 2000; i < out.size(); ++i) ASSERT_EQ(out[i], 0x80) << i;
}

TEST_F(Mixer, WhatTheCardPlayedIsSilencedWhereverItStands) {
  // Voices sound all the time; after every tick the bytes the card played
  // since the last one are silence again, also when the card stands at the
  // ring's first byte.
  Start();
  const Integer k = Sound(Ramp(3000, 60));
  int atStart = 0;
  for (int t = 0; t < 40000 && atStart < 2; ++t) {
    if (VoiceListHead == -1) Growl(k, 0);
    const Word last = PlayPos;
    MixerTick();
    atStart += PlayPos == 0 || last == 0;
    for (int i = last; i != PlayPos; i = (i + 1) % RingSize) ASSERT_EQ(DMARing[i], 0x80) << "tick " << t << " at " << i;
  }
  platform::sb::TakePlayed();
  EXPECT_EQ(atStart, 2);
}

TEST_F(Mixer, SoundsOutsideTheTableOrNotLoadedPlayNothing) {
  Start();
  const Integer k = Sound(Samples(100, 200));
  for (Integer n : {Integer(-1), Integer(100), Integer(500), Integer(k + 1)}) {
    Growl(n, 0);
    Grumble(n, 30);
  }
  EXPECT_EQ(VoiceListHead, -1);
  SoundEnable = false;
  Growl(k, 0);
  EXPECT_EQ(VoiceListHead, -1);
}

TEST_F(Mixer, TheVoiceCountIsBoundByTheTable) {
  for (int voices : {-5, 0, 1000}) {
    SCOPED_TRACE(voices);
    TearDown();
    SetUp();
    Start(voices);
    EXPECT_EQ(VoiceCount, std::clamp(voices, 0, MaxVoices));
    const Integer k = Sound(Samples(3000, 140));
    for (int i = 0; i < 300; ++i) Growl(k, 0);
    for (int i = 0; i < 300; ++i) Grumble(k, 20);
    int active = 0;
    for (int s = 0; s < MaxVoices; ++s) active += VoiceTable[s].Active;
    EXPECT_EQ(active, VoiceCount);
    Ticks(3);  // every voice mixed, none outside the table
  }
}

TEST_F(Mixer, ATickDuringTheMixNeverMixesAVoiceTwice) {
  Start();
  const Integer k = Sound(Samples(6000, 140));
  Growl(k, 0);
  bool nested = false;
  MixerVoiceHook = [&](Integer) {
    if (nested) return;
    nested = true;
    MixerTick();  // the next tick comes while the voice is being mixed
  };
  Samples out = Ticks(1);
  MixerVoiceHook = nullptr;
  const Samples more = Ticks(12);
  out.insert(out.end(), more.begin(), more.end());
  EXPECT_TRUE(nested);
  // Mixed twice over the same bytes, the voice would reach 128 + 24.
  int sounding = 0;
  for (std::uint8_t x : out) {
    ASSERT_LE(x, 140);
    sounding += x == 140;
  }
  EXPECT_GT(sounding, 4000);
  EXPECT_EQ(VoiceListHead, -1);
}

TEST_F(Mixer, VolumesSetTheCardAndTheLevels) {
  struct Case {
    Integer master, sfx, voice, cd;
    Integer sfxLevel, voiceLevel;
    Byte masterReg, voiceReg, cdReg;
    const char* lines;
  } cases[] = {
      {15, 15, 5, 10, 63, 21, 0xFF, 0xFF, 0xAA,
       "Master Volume 15 SFXvolume 15 VoiceVolume 5 CDvolume 10\nVoice Level 21\n"},
      {12, 5, 15, 0, 21, 63, 0xCC, 0xFF, 0x00, "Master Volume 12 SFXvolume 5 VoiceVolume 15 CDvolume 0\n"},
      {9, 7, 7, 7, 63, 63, 0x99, 0x77, 0x77, "Master Volume 9 SFXvolume 7 VoiceVolume 7 CDvolume 7\n"},
      // Missing from the settings, or both 0: no division by zero.
      {0, 0, 0, 0, 63, 63, 0x00, 0x00, 0x00, "Master Volume 0 SFXvolume 0 VoiceVolume 0 CDvolume 0\n"},
      {15, 0, -3, 15, 63, 63, 0xFF, 0x00, 0xFF, "Master Volume 15 SFXvolume 0 VoiceVolume -3 CDvolume 15\n"},
  };
  Start();
  auto reg = [](Byte r) {
    platform::sb::Out(0x224, r);
    return platform::sb::In(0x225);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    gxini.MasterVolume = c.master;
    gxini.SFXvolume = c.sfx;
    gxini.VoiceVolume = c.voice;
    gxini.CDvolume = c.cd;
    testing::internal::CaptureStdout();
    SetSoundVolumes();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.lines);
    EXPECT_EQ(SFXlevel, c.sfxLevel);
    EXPECT_EQ(VoiceLevel, c.voiceLevel);
    EXPECT_EQ(reg(0x22), c.masterReg);
    EXPECT_EQ(reg(0x04), c.voiceReg);
    EXPECT_EQ(reg(0x28), c.cdReg);
    EXPECT_EQ(reg(0x3C), 0x1E);
  }
}

TEST(SoundRing, PlaceAndPlayPosition) {
  struct Place {
    std::uint16_t segment;
    std::uint32_t blockOffset;
    std::uint8_t page;
    std::uint16_t offset;
  } places[] = {{0x1F00, 0x1000, 2, 0}, {0x2800, 0, 2, 0x8000}, {0x1000, 0, 1, 0}, {0x0B2E, 0x4D20, 1, 0}};
  for (const auto& p : places) {
    const RingPlace r = PlaceRing(p.segment);
    EXPECT_EQ(r.blockOffset, p.blockOffset) << std::hex << p.segment;
    EXPECT_EQ(r.page, p.page) << std::hex << p.segment;
    EXPECT_EQ(r.offset, p.offset) << std::hex << p.segment;
    // The ring stays inside its page.
    EXPECT_LE(r.offset + RingSize, 0x10000);
  }
  struct Pos {
    Word count, pos;
  } positions[] = {{8095, 8095}, {8094, 0}, {0, 8094}, {4000, 4094}, {65535, 7327}};
  for (const auto& p : positions) EXPECT_EQ(PlayPositionFromCount(p.count), p.pos) << p.count;
}

TEST_F(Mixer, AfterARestartNothingPlaysAndTheRingIsSilent) {
  Start();
  const Integer k = Sound(Samples(20000, 220));
  Growl(k, 0);
  Ticks(3);
  ReInitMorvikUlvo(true, SB, 8, 0x220, 5, 1);
  EXPECT_EQ(VoiceListHead, -1);
  for (int i = 0; i < RingSize; ++i) ASSERT_EQ(DMARing[i], 0x80) << i;
  platform::sb::TakePlayed();
  for (std::uint8_t x : Ticks(20)) ASSERT_EQ(x, 0x80);
  // The instruments stay loaded.
  Growl(k, 0);
  EXPECT_NE(VoiceListHead, -1);
}

TEST_F(Mixer, ACardInterruptThatNeverComesStopsTheOutputAfterOneRing) {
  // The settings name line 7; the card raises line 5, whose vector holds
  // no handler: nothing starts the second block.
  Start(8, SB, 7);
  const Integer k = Sound(Samples(30000, 150));
  Growl(k, 0);
  const Samples out = Ticks(40);
  std::size_t sounding = 0;
  for (std::uint8_t x : out) sounding += x != 0x80;
  EXPECT_GT(sounding, 4000u);
  EXPECT_LT(sounding, static_cast<std::size_t>(RingSize));
}

TEST_F(Mixer, StartFailuresEndTheProgram) {
  struct Case {
    const char* name;
    std::function<void()> before;
    Word port;
    int code;
    const char* line;
  } cases[] = {
      {"no card at the port", [] {}, 0x240, ErrSound, "MorvikUlvo: Unable to initialize sound card.  DSP reset error!\n"},
      {"no DOS memory for the ring",
       [] {
         std::uint16_t seg;
         std::uint8_t* p;
         while (platform::sb::DosAlloc(0x1000, seg, p)) {
         }
       },
       0x220, ErrMemory, "\nUnable to allocate Digital Sound DMA buffer\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.before();
    testing::internal::CaptureStdout();
    EXPECT_EQ(HaltCode([&] { InitializeMorvikUlvo(true, SB, 8, c.port, 5, 1); }), c.code);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(c.line), std::string::npos) << out;
  }
}

}  // namespace
