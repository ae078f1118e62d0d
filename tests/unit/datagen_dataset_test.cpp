// The data set the build wrote into the run folder: every file decodes the
// way the game loads it, every block and sound the game can ask for is
// there, and the text files say what the game reads from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "datagen/codec.h"
#include "game/MorvUlvo.h"
#include "datagen/datagen.h"
#include "game/GXinit.h"
#include "game/GXvar.h"
#include "game/PCX.h"
#include "game/PCX_file.h"
#include "game/ini.h"
#include "platform/graph.h"
#include "platform/video.h"
#include "tests/support/tempdir.h"

namespace {

using datagen::Bytes;

Bytes ReadRun(const std::string& name) {
  std::ifstream in(std::string(GX_RUN_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name << " is missing from the run folder";
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A picture of the run folder as the game's picture unit reads it: the
// header it checked, the 640 x 480 screen it drew and the palette it loaded
// into the DAC (6-bit components). The game palette is only loaded.
struct Shown {
  gx::pcx::pcx_header header;
  std::vector<std::uint8_t> px;
  std::array<std::uint8_t, 768> dac{};
  bool paletteSet = false;  // the DAC's registers 0..254 were loaded
  int w() const { return header.Xmax - header.Xmin + 1; }
  int h() const { return header.Ymax - header.Ymin + 1; }
  std::uint8_t at(int x, int y) const { return px[size_t(y) * 640 + x]; }
};

Shown Picture(const std::string& name) {
  gxtest::ChangeDir cd(GX_RUN_DIR);
  platform::bgi::InitGraph(platform::bgi::kMode640x480);
  // A DAC of white that the picture's palette must replace: colour 0 of
  // every palette of the game is black.
  std::array<std::uint8_t, 768> white;
  white.fill(63);
  platform::DacWrite(0, 256, white.data());
  if (name == "graxpal.pcx") gx::LoadPCXPalette(name);
  else gx::BGI_ShowPCX(name);
  Shown s;
  s.header = gx::pcx::Unit.Header;
  const std::uint8_t* fb = platform::VideoPixels();
  s.px.assign(fb, fb + 640 * 480);
  platform::DacRead(0, 256, s.dac.data());
  s.paletteSet = s.dac[0] == 0 && s.dac[1] == 0 && s.dac[2] == 0 && s.dac[765] == 63;
  return s;
}

struct Rgb6 {
  int r, g, b;
};
// A palette entry as the DAC holds it.
Rgb6 Dac(const std::array<std::uint8_t, 768>& p, int i) { return {p[size_t(i) * 3], p[size_t(i) * 3 + 1], p[size_t(i) * 3 + 2]}; }
int Bright(Rgb6 c) { return c.r + c.g + c.b; }
double Luma(Rgb6 c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; }

TEST(DatagenPalette, NamedColoursMeanWhatTheirNamesSay) {
  auto pic = Picture("graxpal.pcx");
  ASSERT_TRUE(pic.paletteSet);
  ASSERT_EQ(pic.header.Version, 5);
  const auto& p = pic.dac;
  // The classic text colours.
  const Rgb6 text[16] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
                         {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                         {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 16; ++i) {
    Rgb6 c = Dac(p, i);
    EXPECT_EQ(c.r, text[i].r) << i;
    EXPECT_EQ(c.g, text[i].g) << i;
    EXPECT_EQ(c.b, text[i].b) << i;
  }
  struct Named {
    int index;
    const char* name;
    bool (*looks)(Rgb6);
  };
  const Named named[] = {
      {247, "white", [](Rgb6 c) { return c.r == 63 && c.g == 63 && c.b == 63; }},
      {254, "yellow", [](Rgb6 c) { return c.r > 55 && c.g > 55 && c.b < 30; }},
      {243, "light gray", [](Rgb6 c) { return c.r == c.g && c.g == c.b && c.r > 30 && c.r < 55; }},
      {242, "dark gray", [](Rgb6 c) { return c.r == c.g && c.g == c.b && c.r > 10 && c.r < 30; }},
      {139, "radar green", [](Rgb6 c) { return c.g > c.r && c.g > c.b && c.g < 30; }},
      {143, "green", [](Rgb6 c) { return c.g > 40 && c.r < 20 && c.b < 20; }},
      {248, "red", [](Rgb6 c) { return c.r > 40 && c.g < 15 && c.b < 15; }},
      {253, "light red", [](Rgb6 c) { return c.r > 55 && c.g < 35 && c.b < 35; }},
      {251, "light blue", [](Rgb6 c) { return c.b > 55 && c.r < 35; }},
      {250, "light cyan", [](Rgb6 c) { return c.g > 55 && c.b > 55 && c.r < 35; }},
      {252, "light green", [](Rgb6 c) { return c.g > 55 && c.r < 35 && c.b < 35; }},
      {249, "light magenta", [](Rgb6 c) { return c.r > 55 && c.b > 55 && c.g < 35; }},
      {217, "brown", [](Rgb6 c) { return c.r > c.g && c.g > c.b && c.r < 50; }},
      {54, "cyan", [](Rgb6 c) { return c.g > 30 && c.b > 30 && c.r < 10; }},
  };
  for (const Named& n : named) EXPECT_TRUE(n.looks(Dac(p, n.index))) << n.name << " (" << n.index << ")";
  // The shield glow brightens with strength and ends in yellow.
  const int shield[9] = {0, 61, 86, 48, 30, 167, 49, 47, 254};
  for (int k = 1; k < 9; ++k) EXPECT_GT(Luma(Dac(p, shield[k])), Luma(Dac(p, shield[k - 1]))) << k;
  // The cursor's fill stands out from its outline and from black.
  EXPECT_GT(Bright(Dac(p, 129)), Bright(Dac(p, 112)) + 60);
  EXPECT_GT(Bright(Dac(p, 112)), 0);
}

TEST(DatagenPictures, AreFullScreenPicturesWithTheirPalette) {
  for (const char* name : {"GXTITLE.PCX", "GXPLAY.PCX", "MAINMENU.PCX"}) {
    auto pic = Picture(name);
    EXPECT_EQ(pic.header.Bits_per_pixel, 8) << name;
    EXPECT_EQ(pic.header.Nplanes, 1) << name;
    EXPECT_EQ(pic.w(), 640) << name;
    EXPECT_EQ(pic.h(), 480) << name;
    EXPECT_TRUE(pic.paletteSet) << name;
  }
  // Colours 1..29 belong to the text screens and the scenario generator,
  // which reprograms 16..29; 255 is never loaded. Pictures keep off them.
  for (const char* name : {"GXTITLE.PCX", "GXPLAY.PCX", "MAINMENU.PCX"}) {
    auto pic = Picture(name);
    for (auto v : pic.px) ASSERT_TRUE(v == 0 || (v >= 30 && v != 255)) << name << " uses colour " << int(v);
  }
  auto menu = Picture("MAINMENU.PCX");
  Rgb6 black = Dac(menu.dac, 0), yellow = Dac(menu.dac, 254);
  EXPECT_EQ(Bright(black), 0);
  EXPECT_TRUE(yellow.r > 55 && yellow.g > 55 && yellow.b < 30);
}

TEST(DatagenPictures, BattleScreenLeavesFieldAndPanelInsidesBlack) {
  const auto img = Picture("GXPLAY.PCX");
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x <= 478; ++x) ASSERT_EQ(img.at(x, y), 0) << x << "," << y;
  for (int k = 0; k < 4; ++k) {
    // The panel's drawn interior, 7..154 x 5..113 inside its box.
    for (int y = 120 * k + 5; y <= 120 * k + 113; ++y)
      for (int x = 479 + 7; x <= 479 + 154; ++x) ASSERT_EQ(img.at(x, y), 0) << x << "," << y;
    // Its frame is drawn.
    EXPECT_NE(img.at(479 + 1, 120 * k + 60), 0) << k;
    EXPECT_NE(img.at(479 + 80, 120 * k + 1), 0) << k;
    EXPECT_NE(img.at(479 + 80, 120 * k + 117), 0) << k;
  }
}

TEST(DatagenPictures, MenuWordsStandInsideTheFieldBands) {
  const auto img = Picture("MAINMENU.PCX");
  const auto& pal = img.dac;
  // Text is drawn in warm colours (red above blue); count them per line.
  auto warm = [&](int x, int y) {
    Rgb6 c = Dac(pal, img.at(x, y));
    return c.r > 30 && c.r > c.b + 20;
  };
  struct Band {
    int y0, y1;
  };
  const Band bands[4] = {{170, 208}, {220, 260}, {270, 310}, {325, 360}};
  for (const Band& b : bands) {
    int inside = 0;
    for (int y = b.y0 + 2; y <= b.y1 - 2; ++y)
      for (int x = 0; x < 640; ++x) inside += warm(x, y);
    EXPECT_GT(inside, 300) << "band " << b.y0;
    // The band's frame lines stay clear of the word.
    for (int x = 0; x < 640; ++x) {
      EXPECT_FALSE(warm(x, b.y0)) << x << "," << b.y0;
      EXPECT_FALSE(warm(x, b.y1)) << x << "," << b.y1;
    }
  }
  // No word between the bands.
  for (int y = 160; y < 480; ++y) {
    bool inBand = false;
    for (const Band& b : bands) inBand |= y >= b.y0 && y <= b.y1;
    if (inBand) continue;
    for (int x = 0; x < 640; ++x) ASSERT_FALSE(warm(x, y)) << x << "," << y;
  }
}

// The image sets as the game loads them into its block table.
struct Loaded {
  std::map<int, int> first;  // image number -> first block
  std::map<int, int> count;  // image number -> blocks of its file
  std::vector<datagen::SpriteBlock> blocks;
};

const Loaded& LoadAll() {
  static Loaded L = [] {
    Loaded l;
    for (const auto& s : datagen::ImageSets()) {
      std::vector<gx::ImageBufferB> read;
      EXPECT_TRUE(gx::ReadImageBlocks(ReadRun(s.file), read)) << s.file;
      l.first[s.number] = int(l.blocks.size());
      l.count[s.number] = int(read.size());
      for (const gx::ImageBufferB& r : read)
        l.blocks.push_back({r.SizeX, r.SizeY, r.CenterX, r.CenterY, r.SizeXY, r.Data});
    }
    l.first[335] = l.first[79];  // the cruiser's picture serves both sides
    l.count[335] = l.count[79];
    return l;
  }();
  return L;
}

// Rotation frame of a heading (Round with ties to even, as the drawing).
int Frame(int d) {
  double q = double(((d % 384) + 384) % 384) / 16.0;
  int h = int(std::nearbyint(q));
  return (h == 0 || h == 24) ? 0 : 24 - h;
}

TEST(DatagenImageSets, HaveTheirFilesBlockCountsAndHotSpots) {
  ASSERT_EQ(datagen::ImageSets().size(), std::size_t(gx::ImageSetFiles));
  const Loaded& l = LoadAll();
  EXPECT_LE(l.blocks.size(), 5096u);  // the game's block table
  datagen::SpriteStats used;
  for (std::size_t k = 0; k < datagen::ImageSets().size(); ++k) {
    const auto& s = datagen::ImageSets()[k];
    // The sets the game loads, in its order, each with the blocks its
    // drawing asks for: 24 headings at 4 zoom steps; three phases of those
    // for devices; blasts 3 (Blast1) or 5 frames at each zoom step.
    ASSERT_EQ(s.number, gx::ImageSetList[k].image) << s.file;
    ASSERT_STREQ(s.file, gx::ImageSetList[k].file);
    const int want = s.kind == datagen::SetKind::Vessel   ? 96
                     : s.kind == datagen::SetKind::Device ? 288
                     : s.number == 51                     ? 12
                                                          : 20;
    ASSERT_EQ(gx::ImageSetList[k].blocks, want) << s.file;
    ASSERT_EQ(l.count.at(s.number), want) << s.file;
    for (int k = 0; k < s.blocks; ++k) {
      const auto& b = l.blocks[size_t(l.first.at(s.number) + k)];
      ASSERT_GT(b.sizeX, 0) << s.file << " block " << k;
      ASSERT_GT(b.sizeY, 0);
      EXPECT_EQ(b.centerX, b.sizeX / 2) << s.file << " block " << k;
      EXPECT_EQ(b.centerY, b.sizeY / 2) << s.file << " block " << k;
      EXPECT_LE(b.data.size() + 14, 0xFFFFu);
      std::vector<int> canvas;
      std::string err;
      ASSERT_TRUE(datagen::DecodeSprite(b.data.data(), b.data.size(), b.sizeX, b.sizeY, canvas, err, &used))
          << s.file << " block " << k << ": " << err;
      // Sprites draw in the shading ramps only, away from the colours that
      // the text screens and the scenario generator use.
      for (int v : canvas) ASSERT_TRUE(v < 0 || (v >= 30 && v != 255)) << s.file << " uses colour " << v;
      // Vessels are drawn round their centre.
      if (s.kind == datagen::SetKind::Vessel) {
        EXPECT_GE(canvas[size_t(b.centerY) * b.sizeX + b.centerX], 0) << s.file << " block " << k;
      }
    }
  }
  // All four kinds of sprite command pay somewhere in the set.
  EXPECT_GT(used.skips, 0);
  EXPECT_GT(used.literals, 0);
  EXPECT_GT(used.fills, 0);
  EXPECT_GT(used.backrefs, 0);
}

TEST(DatagenImageSets, EveryBlockTheDrawingRulesReachExists) {
  const Loaded& l = LoadAll();
  auto reach = [&](int image, int block, const std::string& what) {
    ASSERT_TRUE(l.first.count(image)) << "no image set for " << image << " (" << what << ")";
    ASSERT_GE(block, 0);
    ASSERT_LT(block, l.count.at(image)) << what;
  };
  // Sprite-drawn vessel images of both sides, at every heading and zoom.
  const int vessels[] = {17, 70, 72, 73, 74, 77, 78, 79, 80, 82, 83, 85, 87, 105, 125};
  for (int v : vessels)
    for (int side = 0; side < 2; ++side)
      for (int d = 384; d < 768; ++d)
        for (int wm = 0; wm < 4; ++wm) reach(v + 256 * side, wm * 24 + Frame(d), "vessel " + std::to_string(v));
  // Sprite devices: three animation phases.
  for (int dev : {2, 3, 4, 6, 7, 25})
    for (int d = 384; d < 768; ++d)
      for (int wm = 0; wm < 4; ++wm)
        for (int phase = 0; phase < 3; ++phase) reach(dev, wm * 24 + phase * 96 + Frame(d), "device");
  // Blasts spin by -16 per frame from heading 0 for their range (3 or 5
  // frames); every interpolated sub-frame pose picks a frame of the set.
  struct Blast {
    int image, range, step;
  };
  for (Blast b : {Blast{51, 3, 3}, Blast{52, 5, 5}, Blast{53, 5, 5}}) {
    std::vector<int> poses = {0};
    int d = 0;
    for (int f = 1; f < b.range; ++f) {
      d += -16;
      if (d < 384) d += 384;
      if (d > 768) d -= 384;
      poses.push_back(d);
    }
    for (size_t i = 0; i < poses.size(); ++i) {
      const int od = i == 0 ? 0 : poses[i - 1], nd = poses[i];
      int first = od, last = nd;
      if (nd - od > 96) first = od + 384;
      if (first - last > 96) last = nd + 384;
      for (int n = 1; n <= 5; ++n)
        for (int k = 1; k <= n; ++k) {
          int sd = ((last - first) * k / n + first) % 384 + 384;
          for (int wm = 0; wm < 4; ++wm) reach(b.image, Frame(sd) + wm * b.step, "blast");
        }
    }
  }
}

TEST(DatagenImageSets, SidesAreBlueAndRed) {
  const Loaded& l = LoadAll();
  auto pal = Picture("graxpal.pcx").dac;
  for (const auto& s : datagen::ImageSets()) {
    if (s.kind != datagen::SetKind::Vessel || (s.number & 255) == 79) continue;
    const auto& b = l.blocks[size_t(l.first.at(s.number))];
    std::vector<int> canvas;
    std::string err;
    ASSERT_TRUE(datagen::DecodeSprite(b.data.data(), b.data.size(), b.sizeX, b.sizeY, canvas, err));
    long red = 0, blue = 0;
    for (int v : canvas)
      if (v >= 0) {
        red += pal[size_t(v) * 3];
        blue += pal[size_t(v) * 3 + 2];
      }
    if (s.number < 256) {
      EXPECT_GT(blue, red * 3 / 2) << s.file;
    } else {
      EXPECT_GT(red, blue * 3 / 2) << s.file;
    }
  }
}

TEST(DatagenSounds, EverySoundLoadsAsTheGameReadsIt) {
  std::vector<std::string> names = {datagen::kGrowlFile};
  for (const auto& f : datagen::SoundFiles()) names.push_back(f);
  ASSERT_EQ(names.size(), 75u);
  EXPECT_EQ(datagen::SoundFiles()[0], "MACHGN3.VOC");
  EXPECT_EQ(datagen::SoundFiles()[73], "REPULSE.VOC");
  for (const auto& n : names) {
    Bytes f = ReadRun(n);
    EXPECT_LT(f.size(), 65536u) << n;
    std::vector<std::uint8_t> samples;
    ASSERT_TRUE(gx::DecodeVOC(f, samples)) << n;
    ASSERT_GE(f.size(), 34u) << n;
    EXPECT_EQ(f[30], 166) << n;  // 11,111 samples a second
    // One block: header, the samples, the end block.
    EXPECT_EQ(samples.size(), f.size() - 33) << n;
    ASSERT_GT(samples.size(), 200u) << n;  // more than the 34 samples the loader silences
    // Audible, not clipped flat, and silent at both ends of the file itself.
    double sum = 0;
    int pinned = 0;
    for (auto s : samples) {
      sum += (s - 128.0) * (s - 128.0);
      pinned += (s == 0 || s == 255);
    }
    EXPECT_GT(std::sqrt(sum / samples.size()), 4.0) << n;
    EXPECT_LT(pinned, int(samples.size() / 100) + 1) << n;
    EXPECT_EQ(f[32], 128) << n;
    EXPECT_EQ(f[f.size() - 2], 128) << n;
  }
}

std::vector<std::string> DosLinesOf(const std::string& name, bool& crlf) {
  Bytes b = ReadRun(name);
  std::string s(b.begin(), b.end());
  crlf = true;
  std::vector<std::string> lines;
  size_t p = 0;
  while (p < s.size()) {
    size_t e = s.find('\n', p);
    if (e == std::string::npos) e = s.size();
    std::string line = s.substr(p, e - p);
    if (line.empty() || line.back() != '\r') crlf = false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    p = e + 1;
  }
  return lines;
}

TEST(DatagenTexts, NamesServeEveryTopicWithinSixteenCharacters) {
  bool crlf = false;
  auto lines = DosLinesOf("NAMES.DAT", crlf);
  EXPECT_TRUE(crlf);
  // Read as the game does: "[" starts a topic, empty lines are skipped.
  std::map<std::string, std::vector<std::string>> topics;
  std::string cur;
  for (const auto& l : lines) {
    if (l.empty()) continue;
    if (l[0] == '[') {
      ASSERT_EQ(l.back(), ']') << l;
      cur = l.substr(1, l.size() - 2);
      ASSERT_LE(cur.size(), 16u);
      continue;
    }
    ASSERT_FALSE(cur.empty()) << "name before any topic: " << l;
    topics[cur].push_back(l);
  }
  // The longest class prefix of each topic.
  const std::map<std::string, size_t> prefix = {
      {"Frigates", 3}, {"Destroyers", 3}, {"Cruisers", 3}, {"Dreadnaughts", 3}, {"Carriers", 4}};
  EXPECT_EQ(topics.size(), prefix.size());
  for (const auto& [topic, pre] : prefix) {
    ASSERT_TRUE(topics.count(topic)) << topic;
    const auto& names = topics[topic];
    EXPECT_GE(names.size(), 10u) << topic;
    EXPECT_LE(names.size(), 100u) << topic;
    std::set<std::string> seen;
    for (const auto& n : names) {
      EXPECT_LE(pre + n.size(), 16u) << n;
      EXPECT_EQ(n.find('_'), std::string::npos) << n;
      EXPECT_NE(n.front(), ' ') << n;
      EXPECT_NE(n.back(), ' ') << n;
      EXPECT_TRUE(seen.insert(n).second) << "twice: " << n;
    }
  }
}

TEST(DatagenTexts, SettingsTemplateHoldsEveryKey) {
  bool crlf = false;
  auto lines = DosLinesOf("GXPROTO.DAT", crlf);
  EXPECT_TRUE(crlf);
  std::map<std::string, std::string> keys;  // upper-case key -> value
  int comments = 0;
  for (const auto& l : lines) {
    if (l.empty() || l[0] == '#' || l[0] == ';') {
      comments += !l.empty();
      continue;
    }
    size_t eq = l.find('=');
    ASSERT_NE(eq, std::string::npos) << l;
    std::string k = l.substr(0, eq);
    EXPECT_EQ(k.find(' '), std::string::npos) << "blank in key: " << l;
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    EXPECT_FALSE(keys.count(k)) << "twice: " << k;
    keys[k] = l.substr(eq + 1);
  }
  EXPECT_GT(comments, 10);
  // Keys the game reads, the configuration menu writes and the start-up
  // configurator writes, and the resolution the menu shows.
  int err = 0;
  EXPECT_EQ(gx::MissingTemplateKeys(std::string(GX_RUN_DIR) + "/GXPROTO.DAT", err), std::vector<std::string>{});
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(keys.count("RESOLUTION"));
  int g = std::atoi(keys["VESAGRANULARITY"].c_str());
  EXPECT_TRUE(g >= 1 && g <= 64) << keys["VESAGRANULARITY"];
  EXPECT_EQ(keys["PORT"], "220");
  EXPECT_EQ(keys["SUBFRAMES"], "0");
}

TEST(DatagenTexts, DefaultScenarioIsAFullBattle) {
  bool crlf = false;
  auto lines = DosLinesOf("DEFAULT.GXB", crlf);
  EXPECT_TRUE(crlf);
  const std::set<std::string> types = {
      "repulsor", "jumpgate", "graxor", "flea", "fireblossum", "archer", "porcupine", "frigate", "destroyer",
      "phoenix", "supergraxor", "cruiser", "wyvern", "dreadnaught", "hornet", "typhoon", "mosquito", "morvikfly",
      "devastator", "starfighter", "morvik", "escortcarrier", "hydra", "spectre", "lightcarrier", "executor",
      "sniper", "racker", "strikecarrier", "carrier", "auxcarrier", "starbase", "battlestation", "spacestation",
      "largefreighter", "smallfreighter", "liner", "transport", "shuttlecraft", "skiff", "shrike", "hunter"};
  const std::set<std::string> capital = {"frigate", "destroyer", "cruiser", "dreadnaught"};
  const std::set<std::string> carriers = {"escortcarrier", "lightcarrier", "strikecarrier", "carrier", "auxcarrier"};
  const std::set<std::string> small = {"graxor", "archer", "hornet", "phoenix", "starfighter", "wyvern", "shrike"};
  // Tokens of the file as the reader splits them.
  std::vector<std::string> tok;
  for (const auto& l : lines) {
    std::istringstream in(l);
    std::string t;
    while (in >> t) tok.push_back(t);
  }
  struct Ves {
    std::string type;
    int side = 1;
    bool ended = false;
  };
  std::vector<Ves> ves;
  std::vector<std::vector<int>> missionUnits;
  std::vector<std::pair<int, int>> missionSides;
  for (size_t i = 0; i < tok.size(); ++i) {
    if (tok[i] == "*ves") {
      Ves v;
      for (++i; i < tok.size() && tok[i] != "-end"; ++i) {
        if (tok[i] == "+type") v.type = tok[++i];
        if (tok[i] == "+side") v.side = std::stoi(tok[++i]);
        if (tok[i] == "+name") {
          EXPECT_LE(tok[i + 1].size(), 16u);
        }
      }
      v.ended = i < tok.size();
      ves.push_back(v);
    } else if (tok[i] == "*mis") {
      std::vector<int> units;
      int ms = 0, bs = 0;
      for (++i; i < tok.size() && tok[i] != "-end"; ++i) {
        if (tok[i] == "+units")
          while (true) {
            int u = std::stoi(tok[++i]);
            units.push_back(u);
            if (u == 0) break;
          }
        if (tok[i] == "+Mside") ms = std::stoi(tok[++i]);
        if (tok[i] == "+Bside") bs = std::stoi(tok[++i]);
      }
      missionUnits.push_back(units);
      missionSides.push_back({ms, bs});
    }
  }
  ASSERT_FALSE(ves.empty());
  int side1Small = 0, side2Capital = 0, side2Carriers = 0;
  for (const auto& v : ves) {
    EXPECT_TRUE(types.count(v.type)) << v.type;
    EXPECT_TRUE(v.ended);
    EXPECT_TRUE(v.side == 1 || v.side == 2);
    side1Small += v.side == 1 && small.count(v.type);
    side2Capital += v.side == 2 && capital.count(v.type);
    side2Carriers += v.side == 2 && carriers.count(v.type);
  }
  EXPECT_TRUE(small.count(ves[0].type)) << "the player flies a fighter";
  EXPECT_EQ(ves[0].side, 1);
  EXPECT_GE(side1Small, 3) << "the player has wingmen";
  EXPECT_GE(side2Capital, 2);
  EXPECT_GE(side2Carriers, 1);
  ASSERT_FALSE(missionUnits.empty());
  for (size_t m = 0; m < missionUnits.size(); ++m) {
    EXPECT_LE(missionUnits[m].size(), 25u);
    EXPECT_EQ(missionUnits[m].back(), 0);
    for (int u : missionUnits[m]) {
      if (u == 0) continue;
      ASSERT_LE(u, int(ves.size()));
      EXPECT_NE(ves[size_t(u - 1)].side, missionSides[m].first) << "mission " << m << " targets its own side";
    }
    EXPECT_TRUE(missionSides[m].first == 1 || missionSides[m].first == 2);
    EXPECT_TRUE(missionSides[m].second == 1 || missionSides[m].second == 2);
  }
}

TEST(DatagenGenerator, MakesTheSameBytesAsTheBuild) {
  gxtest::TempDir dir;
  datagen::Options opt;
  opt.outDir = dir.path();
  std::string err;
  ASSERT_TRUE(datagen::Generate(opt, err)) << err;
  std::vector<std::string> names = {"graxpal.pcx", "GXTITLE.PCX", "GXPLAY.PCX", "MAINMENU.PCX", "NAMES.DAT",
                                    "GXPROTO.DAT", "DEFAULT.GXB", datagen::kGrowlFile};
  for (const auto& s : datagen::ImageSets()) names.push_back(s.file);
  for (const auto& s : datagen::SoundFiles()) names.push_back(s);
  for (const auto& n : names) {
    std::ifstream in(dir.File(n), std::ios::binary);
    Bytes again((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(again == ReadRun(n)) << n << " differs between two runs";
  }
}

TEST(DatagenGenerator, ReportsAMissingSpeechProgram) {
  gxtest::TempDir dir;
  datagen::Options opt;
  opt.outDir = dir.path();
  opt.espeak = dir.File("no-such-speaker");
  std::string err;
  EXPECT_FALSE(datagen::Generate(opt, err));
  EXPECT_NE(err.find("no-such-speaker"), std::string::npos) << err;
}

}  // namespace
