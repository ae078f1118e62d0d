// The data formats' writers and readers: pictures, sprites, image sets and
// sounds survive a round trip, and broken files are refused with a message.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "datagen/codec.h"
#include "game/GXinit.h"
#include "game/GXvar.h"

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

datagen::Palette TestPalette() {
  datagen::Palette p{};
  for (int i = 0; i < 768; ++i) p[size_t(i)] = std::uint8_t(i * 7);
  return p;
}

TEST(DatagenPcx, RoundTripsPicturesOfAnyShape) {
  struct Case {
    int w, h;
    std::uint8_t fill;
  };
  // Odd width (padded line), runs longer than 63, bytes that need a run
  // code even alone (C0h and above).
  for (Case c : {Case{1, 1, 0}, Case{7, 3, 0xC5}, Case{640, 4, 0}, Case{130, 9, 0xFF}}) {
    Image8 img(c.w, c.h, c.fill);
    for (int x = 0; x < c.w; x += 3) img.at(x, c.h - 1) = std::uint8_t(0xC0 + x % 64);
    Bytes f = datagen::EncodePcx(img, TestPalette());
    datagen::PcxPicture pic;
    std::string err;
    ASSERT_TRUE(datagen::DecodePcx(f, pic, err)) << err;
    EXPECT_EQ(pic.version, 5);
    EXPECT_EQ(pic.image.w, c.w);
    EXPECT_EQ(pic.image.h, c.h);
    EXPECT_EQ(pic.image.px, img.px) << c.w << "x" << c.h;
    EXPECT_TRUE(pic.hasPalette);
    EXPECT_EQ(pic.palette, TestPalette());
  }
}

TEST(DatagenPcx, RunCrossingTheLineEndContinuesOnTheNextLine) {
  Image8 img(4, 2, 0);
  Bytes f = datagen::EncodePcx(img, TestPalette());
  // Replace the image data by one run of six 9s and two single 3s.
  Bytes data = {0xC6, 9, 3, 3};
  Bytes g(f.begin(), f.begin() + 128);
  g.insert(g.end(), data.begin(), data.end());
  datagen::PcxPicture pic;
  std::string err;
  ASSERT_TRUE(datagen::DecodePcx(g, pic, err)) << err;
  EXPECT_EQ(pic.image.px, (std::vector<std::uint8_t>{9, 9, 9, 9, 9, 9, 3, 3}));
  EXPECT_FALSE(pic.hasPalette);
}

TEST(DatagenPcx, RefusesBrokenFiles) {
  Bytes good = datagen::EncodePcx(Image8(8, 8, 1), TestPalette());
  struct Case {
    const char* what;
    Bytes file;
  };
  std::vector<Case> cases;
  cases.push_back({"short", Bytes(good.begin(), good.begin() + 60)});
  Bytes bad = good;
  bad[0] = 11;
  cases.push_back({"manufacturer", bad});
  bad = good;
  bad[65] = 4;
  cases.push_back({"planes", bad});
  bad = good;
  bad[8] = 0xFF;  // wider than its lines
  cases.push_back({"box", bad});
  cases.push_back({"data cut", Bytes(good.begin(), good.begin() + 131)});
  for (const Case& c : cases) {
    datagen::PcxPicture pic;
    std::string err;
    EXPECT_FALSE(datagen::DecodePcx(c.file, pic, err)) << c.what;
    EXPECT_FALSE(err.empty()) << c.what;
  }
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

TEST(DatagenSprite, RefusesCommandsThatLeaveTheSprite) {
  auto sprite = [](Bytes cmds, Bytes pixels) {
    Bytes d;
    datagen::Put32(d, std::uint32_t(4 + cmds.size()));
    d.insert(d.end(), cmds.begin(), cmds.end());
    d.insert(d.end(), pixels.begin(), pixels.end());
    return d;
  };
  struct Case {
    const char* what;
    Bytes data;
  };
  const std::vector<Case> cases = {
      {"no end", sprite({0x41}, {5})},
      {"past the right edge", sprite({0x03, 0x42, 0x00}, {5, 6})},
      {"below the box", sprite({0x40, 0x40, 0x40, 0x41, 0x00}, {5})},
      {"literal past the data", sprite({0x43, 0x00}, {5})},
      {"back reference before the start", sprite({0x41, 0xC4, 0x02, 0x00}, {5})},
      {"back reference into unused pixels", sprite({0x42, 0xCC, 0x02, 0x00}, {5, 6, 7, 8})},
      {"offset outside", Bytes{200, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<int> canvas;
    std::string err;
    EXPECT_FALSE(datagen::DecodeSprite(c.data.data(), c.data.size(), 4, 3, canvas, err)) << c.what;
    EXPECT_FALSE(err.empty()) << c.what;
  }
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

TEST(DatagenVoc, LoaderEndsWithTheSampleCount) {
  for (size_t n : {size_t(1), size_t(34), size_t(11111), datagen::kMaxVocSamples}) {
    std::vector<std::uint8_t> s(n);
    for (size_t i = 0; i < n; ++i) s[i] = std::uint8_t(i * 13);
    Bytes f = datagen::EncodeVoc(s);
    datagen::VocSound v;
    std::string err;
    ASSERT_TRUE(datagen::DecodeVoc(f, v, err)) << err;
    EXPECT_EQ(v.samples, s);
    EXPECT_EQ(v.loaderLength, long(n));
    EXPECT_EQ(v.timeConstant, 166);  // 11,111 samples per second
  }
}

TEST(DatagenVoc, RefusesBrokenFiles) {
  Bytes good = datagen::EncodeVoc(std::vector<std::uint8_t>(100, 128));
  Bytes sig = good;
  sig[0] = 'X';
  Bytes cut(good.begin(), good.begin() + 60);
  Bytes tooBig = datagen::EncodeVoc(std::vector<std::uint8_t>(70000, 128));
  Bytes packed = good;
  packed[31] = 1;
  for (const Bytes& f : {sig, cut, tooBig, packed}) {
    datagen::VocSound v;
    std::string err;
    EXPECT_FALSE(datagen::DecodeVoc(f, v, err));
    EXPECT_FALSE(err.empty());
  }
}

}  // namespace
