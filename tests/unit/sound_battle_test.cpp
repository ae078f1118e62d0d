// A minute of the first battle as the headless card plays it, written to a
// WAV file and checked sample by sample against the voices laid end to end:
// every voice's samples follow each other without a gap, across every turn
// of the ring, wherever no sum was held at 0 or 255.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "game/MorvUlvo.h"
#include "platform/soundblaster.h"
#include "tests/runner/runner.h"
#include "tests/support/tempdir.h"

namespace {
using namespace gx;

struct PlayedVoice {
  const std::uint8_t* data;
  Longint length;
  bool scaled;
  int factor;
  std::uint64_t start;  // where its first sample lands among all the card played
  Longint done;         // samples mixed before its last pass
};

TEST(BattleSound, AMinuteOfBattleHasNoGapAndNoClickAtTheRingsEdges) {
  ::setenv("GX_HEADLESS", "1", 1);
  gxtest::TempDir dir;
  dir.CopyFromRun();
  gxtest::ChangeDir cd(dir.path());

  std::vector<PlayedVoice> voices;
  std::vector<int> inSlot(MaxVoices, -1);
  MixerVoiceHook = [&](Integer slot) {
    const VoiceRec& v = VoiceTable[slot];
    if (v.Done == 0) {
      // A new voice: its RingPos lies ahead of the card's last byte.
      const std::uint64_t last = platform::sb::PlayedCount() - 1;
      const int ahead = (static_cast<int>(v.RingPos) - PlayPos + RingSize) % RingSize;
      inSlot[static_cast<std::size_t>(slot)] = static_cast<int>(voices.size());
      voices.push_back({v.Data, v.Length, v.MixType == 2, static_cast<std::int8_t>(v.Volume & 0xFF),
                        last + static_cast<std::uint64_t>(ahead), 0});
    } else {
      voices[static_cast<std::size_t>(inSlot[static_cast<std::size_t>(slot)])].done = v.Done;
    }
  };
  gxrun::RunOptions opt;
  opt.scenario = "DEFAULT.GXB";
  opt.frames = 768;  // 60 s
  opt.every = 768;
  opt.sound = true;
  opt.wav = dir.File("battle.wav");
  std::ostringstream out;
  std::string error;
  ASSERT_EQ(gxrun::RunStation(opt, out, error), 0) << error;
  MixerVoiceHook = nullptr;

  std::ifstream in(opt.wav, std::ios::binary);
  std::vector<std::uint8_t> wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(wav.size(), 44u);
  const std::vector<std::uint8_t> played(wav.begin() + 44, wav.end());
  ASSERT_GE(played.size(), 60u * 11111);
  const std::uint64_t first = platform::sb::PlayedCount() - played.size();  // the file's first sample

  // The voices laid end to end: each one's samples from its start, as far
  // as its last pass mixed them (MixPerTick more, or to its end).
  std::vector<int> up(played.size(), 0), down(played.size(), 0);
  for (const PlayedVoice& v : voices) {
    const Longint mixed = v.done + std::min<Longint>(MixPerTick, v.length - v.done);
    for (Longint i = 0; i < mixed; ++i) {
      int s = v.data[i];
      if (v.scaled) s = (((s - 128) * v.factor) >> 8) + 128;
      const std::uint64_t at = v.start + static_cast<std::uint64_t>(i);
      if (at < first || at - first >= played.size()) continue;
      (s > 128 ? up : down)[at - first] += s - 128;
    }
  }
  std::size_t compared = 0, edges = 0, sounding = 0;
  for (std::size_t i = 0; i < played.size(); ++i) {
    if (128 + up[i] > 255 || 128 + down[i] < 0) continue;  // a sum held at an end: order decides
    ++compared;
    sounding += up[i] + down[i] != 0;
    if ((first + i) % RingSize == 0) ++edges;
    ASSERT_EQ(played[i], 128 + up[i] + down[i]) << "sample " << i << " of " << played.size();
  }
  EXPECT_GT(voices.size(), 300u);
  EXPECT_GT(compared, played.size() * 8 / 10);
  EXPECT_GT(sounding, played.size() / 4);
  EXPECT_GT(edges, 60u);
}

}  // namespace
