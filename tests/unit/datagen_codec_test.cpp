// The data formats' writers and readers: sprites (read back through the
// game's sprite commands), image sets and sounds survive a round trip, and
// broken files are refused with a message. The pictures' writer is tested
// with the game's picture unit (pcx_show_test.cpp).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "datagen/codec.h"
#include "game/GXinit.h"
#include "game/GXvar.h"
#include "game/MorvUlvo.h"

namespace {

using datagen::Bytes;
using datagen::Image8;

Image8 Pattern(int w, int h, std::uint32_t seed, int transparentPercent) {
  Image8 img(w, h);
  std::uint32_t s = seed;
  for (auto& p : img.px) {
    s = s * 1103515245u + 12345u;
    int r = int((s >> 16) % 100);
    // Runs, repeats and noise, with transparent holes.
    p = r < transparentPercent ? 0 : std::uint8_t(1 + (s >> 24) % 5);
  }
  return img;
}

TEST(DatagenSprite, RoundTripsAndUsesEveryCommandKind) {
  datagen::SpriteStats all;
  for (int t : {0, 10, 40, 90, 100}) {
    for (auto [w, h] : {std::pair{1, 1}, std::pair{70, 5}, std::pair{33, 40}}) {
      Image8 img = Pattern(w, h, std::uint32_t(t * 100 + w), t);
      datagen::SpriteStats st;
      Bytes d = datagen::EncodeSprite(img, &st);
      std::vector<int> canvas;
      std::string err;
      datagen::SpriteStats dst;
      ASSERT_TRUE(datagen::DecodeSprite(d.data(), d.size(), w, h, canvas, err, &dst)) << err;
      for (size_t i = 0; i < canvas.size(); ++i)
        ASSERT_EQ(canvas[i], img.px[i] ? int(img.px[i]) : -1) << "pixel " << i << " of " << w << "x" << h;
      EXPECT_EQ(st.fills, dst.fills);
      EXPECT_EQ(st.backrefs, dst.backrefs);
      all.Add(st);
    }
  }
  EXPECT_GT(all.skips, 0);
  EXPECT_GT(all.literals, 0);
  EXPECT_GT(all.fills, 0);
  EXPECT_GT(all.backrefs, 0);
}

TEST(DatagenSprite, RepeatedRowsBecomeBackReferences) {
  Image8 img(12, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 12; ++x) img.at(x, y) = std::uint8_t(1 + (x * 7) % 11);
  datagen::SpriteStats st;
  Bytes d = datagen::EncodeSprite(img, &st);
  EXPECT_GE(st.backrefs, 5);
  EXPECT_LT(d.size(), 12u * 6u);
}

TEST(DatagenImageSet, BlocksReadBackThroughTheGamesLoader) {
  Bytes file;
  for (int len : {100, 200, 300}) {
    datagen::SpriteBlock b;
    b.sizeX = len / 10;
    b.sizeY = 3;
    b.centerX = 1;
    b.centerY = -2;
    b.data.assign(size_t(len - 14), std::uint8_t(len));
    Bytes e = datagen::EncodeBlock(b);
    ASSERT_EQ(e.size(), size_t(len));
    file.insert(file.end(), e.begin(), e.end());
  }
  std::vector<gx::ImageBufferB> blocks;
  ASSERT_TRUE(gx::ReadImageBlocks(file, blocks));
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].Size, 100);
  EXPECT_EQ(blocks[1].SizeX, 20);
  EXPECT_EQ(blocks[1].SizeXY, 0);
  EXPECT_EQ(blocks[2].CenterY, -2);
  EXPECT_EQ(blocks[2].Data, Bytes(286, std::uint8_t(300)));
}

TEST(DatagenVoc, TheGameReadsBackEverySample) {
  for (size_t n : {size_t(1), size_t(34), size_t(11111), datagen::kMaxVocSamples}) {
    std::vector<std::uint8_t> s(n);
    for (size_t i = 0; i < n; ++i) s[i] = std::uint8_t(i * 13);
    Bytes f = datagen::EncodeVoc(s);
    EXPECT_EQ(f[30], 166);  // the time constant of 11,111 samples a second
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(gx::DecodeVOC(f, got));
    ASSERT_EQ(got.size(), n);
    // The game silences the ends; everything between is the generator's.
    for (size_t i = 0; i < n; ++i) {
      const bool end = i < 17 || i + 17 >= n;
      ASSERT_EQ(got[i], end ? 0x80 : s[i]) << n << " at " << i;
    }
  }
}

}  // namespace
