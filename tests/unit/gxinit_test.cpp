// Start-up loading: the angle tables, the image sets, the palette picture,
// the sounds and the default formation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/GXinit.h"
#include "game/GXvar.h"
#include "game/MorvUlvo.h"
#include "game/PCX.h"
#include "game/gxCDRom.h"
#include "game/gx_start.h"
#include "game/gxsoundfiles.h"
#include "platform/exitchain.h"
#include "platform/video.h"
#include "tests/support/halt.h"
#include "tests/support/tempdir.h"

namespace {

using namespace gx;
using gxtest::HaltCode;

// Tests the start-up loaders against files built byte by byte in memory. Small builders assemble
// sprite blocks, a PCX picture and voice files, and the Loading fixture gives each of its tests a
// temporary directory to write them in. The loaders leave their results in globals such as
// ImageBIndex, ImageSet and InstrumentTable, so tests set the counters they depend on first. A
// failing load is expected to end the program: HaltCode runs the call and returns the code, and
// ErrText holds the message.
void Put16(std::string& s, int v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
// Low word first, and Put16 puts the low byte first, so the four bytes come out little-endian.
void Put32(std::string& s, std::uint32_t v) {
  Put16(s, static_cast<int>(v & 0xFFFF));
  Put16(s, static_cast<int>(v >> 16));
}

// A sprite block of `size` bytes whose data bytes count up from `seed`.
std::string Block(std::uint32_t size, int sizeX, int sizeY, int seed) {
  // The size field counts the whole block, its own 4 bytes and the five 16-bit fields included.
  // The header is thus 14 bytes: size 100 leaves 86 data bytes, 14 leaves none, and a smaller size
  // still writes 14 bytes, which makes a block that lies about its length.
  std::string b;
  Put32(b, size);
  Put16(b, sizeX * sizeY);
  Put16(b, sizeX);
  Put16(b, sizeY);
  Put16(b, sizeX / 2);
  Put16(b, sizeY / 2);
  while (b.size() < size) b += static_cast<char>(seed++);
  return b;
}

// An 8-bit PCX picture of 2x1 pixels; colour i of its palette is
// (4i, 255 - i, i) in 8-bit units.
std::string Pcx(int version = 5, int manufacturer = 10, int bits = 8, int planes = 1) {
  // All other header bytes stay zero, so Xmin, Ymin and Ymax are 0 and the picture is one line of
  // two pixels.
  std::string h(128, '\0');
  h[0] = static_cast<char>(manufacturer);
  h[1] = static_cast<char>(version);
  h[2] = 1;
  h[3] = static_cast<char>(bits);
  h[8] = 1;  // Xmax
  h[65] = static_cast<char>(planes);
  h[66] = 2;  // bytes per line
  // A run in PCX coding: 0xC2 is the run flag plus a count of 2, followed by the colour 7. It
  // fills the one line exactly, so the palette mark lands at offset 128 + 2 = 130 and the whole
  // file is 899 bytes.
  h += std::string("\xC2\x07", 2);
  h += '\x0C';
  for (int i = 0; i < 256; ++i) {
    // Red wraps every 64 colours: colour 63 gives 252 and colour 64 gives 0 again.
    h += static_cast<char>((4 * i) & 0xFF);
    h += static_cast<char>(255 - i);
    h += static_cast<char>(i);
  }
  return h;
}

// Works on its own copy of the string; the offset must lie inside it, since nothing is appended.
std::string Patched(std::string s, std::size_t at, int byte) {
  s[at] = static_cast<char>(byte);
  return s;
}

// A voice file with one 8-bit sound block of the given samples.
std::string Voc(const std::string& samples) {
  std::string v = "Creative Voice File\x1a";
  // Offset of the first block: 20 signature bytes and three 16-bit words make 26.
  Put16(v, 26);
  Put16(v, 0x010A);
  // The check word of the version before it: the complement of 0x010A plus 0x1234, cut to 16 bits,
  // is 0x1129.
  Put16(v, 0x1129);
  v += '\x01';
  // The block length also covers the two bytes that stand before the samples, the time constant
  // and the zero after it.
  std::uint32_t len = static_cast<std::uint32_t>(samples.size() + 2);
  v += static_cast<char>(len & 0xFF);
  v += static_cast<char>((len >> 8) & 0xFF);
  v += static_cast<char>((len >> 16) & 0xFF);
  v += '\xA6';  // time constant
  v += '\0';
  v += samples;
  v += '\0';  // terminator
  return v;
}

// The order of the members matters: cd_ is built from dir_'s path and declared after it, so it is
// also destroyed first.
class Loading : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("GX_HEADLESS", "1", 1);
    cd_ = std::make_unique<gxtest::ChangeDir>(dir_.path());
    InitializeModules();
    // A global count, set to zero here so that no test depends on how many sounds the one before
    // it loaded.
    InstrumentIndex = 0;
  }
  void TearDown() override {
    GXvarRelease();
    cd_.reset();
  }
  gxtest::TempDir dir_;
  std::unique_ptr<gxtest::ChangeDir> cd_;
};

// Angles run in units of 384 to a turn: 96 is a quarter, 192 a half. The exact comparisons at the
// quarter points demand true zeros and ones, which a plain sine of a rounded pi would miss.
TEST(AngleTables, EdgeValuesAndTheSixByteRealPrecision) {
  BuildTrigTables();
  EXPECT_EQ(vSin[96], 1.0L);
  EXPECT_EQ(vCos[192], -1.0L);
  EXPECT_EQ(vCos[0], 1.0L);
  EXPECT_EQ(vSin[0], 0.0L);
  EXPECT_EQ(vCos[96], 0.0L);
  EXPECT_EQ(vSin[288], -1.0L);
  EXPECT_EQ(vSin[32], 0.5L);  // a twelfth of a turn
  EXPECT_EQ(vCos[64], 0.5L);
  // The tables go on past one turn, so sums of angles can index them without being reduced first;
  // 864 is two whole turns beyond 96.
  EXPECT_EQ(vSin[96 + 768], vSin[96]);
  for (int a = 0; a < 384; ++a) {
    Real exact = std::sin(a * 3.14159265358979323846264338327950288L / 192);
    // Rounding a value that is already rounded changes nothing, so equality shows the entry was
    // stored at that precision.
    ASSERT_EQ(vSin[a], Real48(vSin[a])) << a;  // a 40-bit significand
    // Forty bits place neighbouring values just below 1 about 9e-13 apart, so correct rounding
    // stays well within this tolerance.
    ASSERT_NEAR(static_cast<double>(vSin[a]), static_cast<double>(exact), 1e-12) << a;
    ASSERT_EQ(vSin[a + 384], vSin[a]);
    ASSERT_EQ(vCos[a + 768], vCos[a]);
    // The outer remainder maps angle 0 onto itself instead of onto entry 384.
    ASSERT_EQ(vSin[a], -vSin[(384 - a) % 384]) << a;
  }
  // The index is the tangent times 96, and negative indices are valid. Entry 96 is tangent 1, 45
  // degrees, which is 48 units.
  EXPECT_EQ(vArcTan[96], 48);
  EXPECT_EQ(vArcTan[-96], -48);
  EXPECT_EQ(vArcTan[0], 0);
  EXPECT_EQ(vArcTan[40], 24);  // atan(5/12) = 22.6 degrees, 24.1 units
  // The index is the sine times 96: 48 is one half, 30 degrees, 32 units.
  EXPECT_EQ(vArcSin[48], 32);
  EXPECT_EQ(vArcSin[-48], -32);
  EXPECT_EQ(vArcSin[96], 96);
  EXPECT_EQ(vArcSin[-96], -96);
  EXPECT_EQ(vArcSin[95], 87);  // arcsin(95/96) = 81.7 degrees, 87.2 units
  // The bound stops at 94 because the body reads i + 1; the steps to the outermost entries, -96
  // and 96, are not compared here.
  for (int i = -95; i < 95; ++i) ASSERT_LE(vArcSin[i], vArcSin[i + 1]);
}

TEST(AngleTables, InitCalculationsSaysSoFirst) {
  testing::internal::CaptureStdout();
  InitCalculations();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Calculating... please wait...\n");
  EXPECT_EQ(vSin[96], 1.0L);
}

TEST(DefaultFormation, PositionsByRank) {
  // Cleared first so that a non-null pointer afterwards can only come from InitFormation.
  Formation[1] = nullptr;
  InitFormation();
  ASSERT_NE(Formation[1], nullptr);
  const FormationType& f = *Formation[1];
  // Ranks go in pairs, the even and the odd one at equal distance and, taken modulo 384, in
  // mirrored directions: 672 is 288 and 480 is 96. The distances listed fit 60 * (k div 2 - n),
  // with n 0 up to rank 9, 3 for 10 to 19, 8 for 20 to 29 and 9 from 30 on. Rank 255 gives 60 *
  // (127 - 9) = 7080.
  struct Case {
    int k, direction, distance;
  } cases[] = {{0, 0, 0},     {1, 0, 0},       {2, 672, 60},    {3, 480, 60},    {9, 480, 240},
               {10, 256, 120}, {11, 896, 120}, {19, 896, 360},  {20, 1088, 120}, {21, 64, 120},
               {29, 64, 360},  {30, 672, 360}, {31, 480, 360},  {255, 480, 7080}};
  for (const auto& c : cases) {
    EXPECT_EQ(f.Position[c.k].Direction, c.direction) << c.k;
    EXPECT_EQ(f.Position[c.k].Distance, c.distance) << c.k;
  }
  EXPECT_EQ(f.Vessel[0], 0);
  EXPECT_EQ(f.Vessel[1], 1);
  EXPECT_EQ(f.Vessel[255], 255);
  EXPECT_EQ(f.Tightness, 0);
  EXPECT_FALSE(f.Relative);
  delete Formation[1];
  // The formation is a global without a fixture to tidy it, so the pointer must not be left aimed
  // at freed memory.
  Formation[1] = nullptr;
}

TEST_F(Loading, ImageFileBlocksGoIntoTheTableInTurn) {
  dir_.Write("three.img", Block(100, 8, 9, 1) + Block(200, 10, 10, 2) + Block(300, 16, 12, 3));
  dir_.Write("one.img", Block(14, 0, 0, 0));
  // A start other than zero shows that blocks are appended at ImageBIndex and that ImageSet
  // records the index of a set's first block.
  ImageBIndex = 5;
  // The file was written as three.img, so the name must be matched without regard to case.
  LoadImageFile(1, "THREE.IMG");  // an image number the drawing asks nothing of
  EXPECT_EQ((*ImageSet)[1], 5);
  EXPECT_EQ(ImageBIndex, 8);
  const ImageBufferB& b = *(*ImageB)[6];
  EXPECT_EQ(b.Size, 200);
  EXPECT_EQ(b.SizeX, 10);
  EXPECT_EQ(b.SizeXY, 100);
  EXPECT_EQ(b.CenterY, 5);
  // 200 bytes less the 14 of the header.
  ASSERT_EQ(b.Data.size(), 186u);
  EXPECT_EQ(b.Data[0], 2);
  // The third block has 286 data bytes, so its last is 3 + 285 = 288, which wraps to 32 in a byte.
  EXPECT_EQ((*ImageB)[7]->Data.back(), static_cast<std::uint8_t>(3 + 285));
  LoadImageFile(1024, "one.img");
  EXPECT_EQ((*ImageSet)[1024], 8);
  EXPECT_EQ(ImageBIndex, 9);
  EXPECT_TRUE((*ImageB)[8]->Data.empty());
}

// Each block has a 14-byte header and 6 data bytes, just enough for its 2 by 3 pixels.
std::string Blocks(int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += Block(20, 2, 3, i);
  return s;
}

TEST_F(Loading, MissingDamagedOrTooManyImageBlocksEndTheProgram) {
  struct Case {
    const char* name;
    // Decides the least number of blocks the file must hold. Image 1 has no such demand, so its
    // rows fail on the damage to the blocks alone.
    Integer image;
    // An optional, because an empty file and an absent one are different cases with different
    // messages.
    std::optional<std::string> content;  // nullopt: no file
    const char* error;
  } cases[] = {
      {"missing", 2, std::nullopt, "Can't open file - X.IMG"},
      {"length cut short", 1, Block(100, 4, 4, 0) + std::string("\x20\0", 2), "Error reading file - X.IMG"},
      {"block shorter than its header", 1, Block(13, 0, 0, 0), "Error reading file - X.IMG"},
      {"block past the end", 1, Block(100, 4, 4, 0).substr(0, 60), "Error reading file - X.IMG"},
      {"block longer than 16 bits", 1, Block(70000, 4, 4, 0), "Error reading file - X.IMG"},
      // The drawing asks 12 blocks of Blast1, 20 of the other blasts, 96 of
      // a vessel and 288 of a device.
      {"empty blast", 51, "", "Error reading file - X.IMG"},
      {"blast one block short", 51, Blocks(11), "Error reading file - X.IMG"},
      {"half a blast", 52, Blocks(10), "Error reading file - X.IMG"},
      {"vessel one block short", 70, Blocks(95), "Error reading file - X.IMG"},
      {"device of vessel size", 25, Blocks(96), "Error reading file - X.IMG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink("X.IMG");
    if (c.content) dir_.Write("X.IMG", *c.content);
    // Cleared because many rows expect the same text, and a message left by the row before would
    // pass for this one's.
    ErrText = "";
    ImageBIndex = 0;
    EXPECT_EQ(HaltCode([&] { LoadImageFile(c.image, "X.IMG"); }), ErrPicture);
    EXPECT_EQ(ErrText.str(), c.error);
    // In the row with the length cut short a sound block comes first, so even blocks read before
    // the damage must not be counted.
    EXPECT_EQ(ImageBIndex, 0);  // nothing of a refused set is kept
  }
  // Exactly the blocks asked for load, as do more.
  struct Fits {
    Integer image;
    int blocks;
  } fits[] = {{51, 12}, {53, 20}, {82, 96}, {4, 288}, {79, 100}};
  for (const auto& f : fits) {
    dir_.Write("X.IMG", Blocks(f.blocks));
    ImageBIndex = 0;
    LoadImageFile(f.image, "X.IMG");
    // Surplus blocks are kept and counted too: image 79 gets 100 although 96 would do.
    EXPECT_EQ(ImageBIndex, f.blocks) << f.image;
  }
  // A set that would run past the block table is refused whole.
  dir_.Write("MANY.IMG", Blocks(20));
  // Twenty blocks from here would reach 5110, past the table's end; the six tried afterwards end
  // at 5096 and fit.
  ImageBIndex = 5090;
  EXPECT_EQ(HaltCode([] { LoadImageFile(1000, "MANY.IMG"); }), ErrPicture);
  EXPECT_EQ(ErrText.str(), "Error reading file - MANY.IMG");
  EXPECT_EQ(ImageBIndex, 5090);
  dir_.Write("MANY.IMG", Blocks(6));
  LoadImageFile(1000, "MANY.IMG");
  EXPECT_EQ(ImageBIndex, 5096);
}

TEST_F(Loading, BitMappedImagesLoadTheThirtyEightSetsAndThePalette) {
  // Set k of the list holds k mod 3 blocks more than the drawing asks of it.
  for (int k = 0; k < ImageSetFiles; ++k) dir_.Write(ImageSetList[k].file, Blocks(ImageSetList[k].blocks + k % 3));
  dir_.Write("GRAXPAL.PCX", Pcx());
  (*ColorBuffer)[765] = 42;  // colour 255 is not read from the DAC
  testing::internal::CaptureStdout();
  InitializeBitMappedImages();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Loading Graphics...\n");
  // Running sum of the blocks in the sets before k. The uneven surplus makes a loader that
  // advances only by the required count miss the next set's start.
  int first = 0;
  for (int k = 0; k < ImageSetFiles; ++k) {
    EXPECT_EQ((*ImageSet)[ImageSetList[k].image], first) << ImageSetList[k].file;
    first += ImageSetList[k].blocks + k % 3;
  }
  EXPECT_EQ(ImageBIndex, first);
  EXPECT_EQ((*ImageSet)[51], 0);
  // Two image numbers may share one set of blocks.
  EXPECT_EQ((*ImageSet)[335], (*ImageSet)[79]);
  EXPECT_EQ(std::string(ImageSetList[37].file), "cruiser1.img");
  EXPECT_EQ((*ImageSet)[0], 0);
  // Graph mode 0, shown again after the palette was loaded.
  EXPECT_EQ(platform::VideoWidth(), 320);
  EXPECT_FALSE(platform::VideoBlanked());
  // Palette bytes lose their two low bits to become 6-bit DAC values. Colour 70 has red 280 & 255
  // = 24, stored as 6, green 185 as 46 and blue 70 as 17.
  for (int i = 0; i < 255; ++i) {
    ASSERT_EQ((*ColorBuffer)[3 * i], ((4 * i) & 0xFF) >> 2) << i;
    ASSERT_EQ((*ColorBuffer)[3 * i + 1], (255 - i) >> 2) << i;
    ASSERT_EQ((*ColorBuffer)[3 * i + 2], i >> 2) << i;
  }
  EXPECT_EQ((*ColorBuffer)[765], 42);
}

TEST_F(Loading, PaletteErrorsEndTheProgramWithCode1100) {
  // The last rows rest on the layout from Pcx: offset 130 is the palette mark, and setting byte
  // 10, Ymax, to 1 promises two lines where only one is stored, so decoding would run on into the
  // palette.
  struct Case {
    const char* name;
    std::string content;  // empty: no file
    const char* error;
  } cases[] = {
      {"missing", "", "Can't open file - graxpal.pcx"},
      {"short header", std::string(100, '\x0A'), "Error reading file - graxpal.pcx"},
      {"not a PCX", Pcx(5, 9), "This is not a valid PCX image file."},
      {"four bits", Pcx(5, 10, 4, 1), "PCX file is in wrong format - It must be a CGA, EGA, VGA, or MCGA image"},
      {"three planes", Pcx(5, 10, 8, 3), "PCX file is in wrong format - It must be a CGA, EGA, VGA, or MCGA image"},
      // The palette stands behind the picture's lines at the file's end.
      {"cut in half", Pcx().substr(0, Pcx().size() / 2), "Error reading file - graxpal.pcx"},
      {"palette cut short", Pcx().substr(0, Pcx().size() - 1), "Error reading file - graxpal.pcx"},
      {"no palette mark", Patched(Pcx(), 130, 0x0B), "Error reading file - graxpal.pcx"},
      {"lines run into the palette", Patched(Pcx(), 10, 1), "Error reading file - graxpal.pcx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink("graxpal.pcx");
    if (!c.content.empty()) dir_.Write("graxpal.pcx", c.content);
    testing::internal::CaptureStdout();
    EXPECT_EQ(HaltCode([] { LoadPCXPalette("graxpal.pcx"); }), ErrPicture);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(ErrText.str(), c.error);
    // The 6 is the length of "ERROR" with its newline and the 1 is the newline after the message.
    // Only this beginning is compared; further output may follow.
    EXPECT_EQ(out.substr(0, 6 + ErrText.size() + 1), "ERROR\n" + ErrText.str() + "\n");
  }
  // A picture of another version sets no palette.
  std::uint8_t before[3] = {1, 2, 3};
  // A marker in colour 10. The picture's own colour 10 is (40, 245, 10), so loading it would be
  // noticed.
  platform::DacWrite(10, 1, before);
  dir_.Write("graxpal.pcx", Pcx(3));
  // Called without HaltCode: an unsuitable version is not an error, and the loader must simply
  // return.
  LoadPCXPalette("graxpal.pcx");
  std::uint8_t after[3];
  platform::DacRead(10, 1, after);
  EXPECT_EQ(after[0], 1);
  EXPECT_EQ(after[2], 3);
}

// Sound numbers start at 1 and the list at 0, so an entry's number is its index plus one.
// Inserting or moving an entry renumbers the sounds after it.
TEST(Sounds, TheSeventyFourFilesInTheirOrder) {
  EXPECT_EQ(std::string(SoundFileList[0].file), "MACHGN3.VOC");
  EXPECT_EQ(std::string(SoundFileList[14].file), "FTRALARM.VOC");  // sound 15
  EXPECT_EQ(std::string(SoundFileList[45].file), "ZONESCRE.VOC");  // sound 46
  EXPECT_EQ(std::string(SoundFileList[69].file), "CAPALARM.VOC");  // sound 70
  EXPECT_EQ(std::string(SoundFileList[73].file), "REPULSE.VOC");   // sound 74
}

TEST(Sounds, VoiceFileSamplesWithSilencedEnds) {
  std::string samples;
  // Sample i holds i + 1, so each value tells its own position. The checks below show 17 samples
  // silenced at each end, 0 to 16 and 83 to 99, with 0x80, the midpoint of unsigned 8-bit sound.
  for (int i = 0; i < 100; ++i) samples += static_cast<char>(i + 1);
  std::string file = Voc(samples);
  std::vector<std::uint8_t> bytes(file.begin(), file.end()), out;
  ASSERT_TRUE(DecodeVOC(bytes, out));
  ASSERT_EQ(out.size(), 100u);
  EXPECT_EQ(out[16], 0x80);
  EXPECT_EQ(out[17], 18);
  EXPECT_EQ(out[82], 83);
  EXPECT_EQ(out[83], 0x80);
  EXPECT_EQ(out[99], 0x80);
  // A block that claims more than the file holds gives what is there.
  std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 40);
  ASSERT_TRUE(DecodeVOC(cut, out));
  EXPECT_LE(out.size(), 61u);
  // A header that points past the file holds no sound; a file without the
  // signature is not a voice file.
  std::vector<std::uint8_t> bad(bytes.begin(), bytes.begin() + 22);
  // Low byte of the first block's offset: 26 becomes 255, beyond the 22 bytes kept.
  bad[20] = 0xFF;
  ASSERT_TRUE(DecodeVOC(bad, out));
  // The vector still held the samples of the call before, so the decoder must replace its contents
  // even when it finds no sound.
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(DecodeVOC(std::vector<std::uint8_t>(10, 0), out));
  std::vector<std::uint8_t> unsigned_(bytes);
  // The signature is compared with regard to case.
  unsigned_[0] = 'c';
  EXPECT_FALSE(DecodeVOC(unsigned_, out));
}

TEST(Sounds, EveryKindOfBlockAndSoundsOf64KBOrMore) {
  // A block: its type, a 24-bit length and its bytes.
  auto block = [](int type, const std::string& bytes) {
    const std::uint32_t n = static_cast<std::uint32_t>(bytes.size());
    return std::string(1, static_cast<char>(type)) + static_cast<char>(n & 0xFF) +
           static_cast<char>((n >> 8) & 0xFF) + static_cast<char>((n >> 16) & 0xFF) + bytes;
  };
  auto file = [](std::uint16_t first, const std::string& blocks) {
    std::string v = "Creative Voice File\x1a";
    Put16(v, first);
    Put16(v, 0x010A);
    Put16(v, 0x1129);
    // Pads only when first is above 26; a smaller value would cut the header short.
    v.resize(first, '\x55');  // whatever lies before the first block
    return v + blocks;
  };
  auto ramp = [](std::size_t n, int from) {
    std::string s(n, 0);
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(from + static_cast<int>(i % 61));
    return s;
  };
  // The three short ramps cover separate ranges of values, 1 to 40, 70 to 99 and 140 to 164, so
  // blocks joined in the wrong order or with stray bytes between them show up.
  const std::string a = ramp(40, 1), b = ramp(30, 70), c = ramp(25, 140), big = ramp(70000, 3);
  struct Case {
    const char* name;
    std::string voc;
    // The rows expect types 1 and 9 to lose their two leading bytes, type 2 to be samples
    // throughout and type 5 to add nothing.
    std::string samples;  // before the ends are silenced
  } cases[] = {
      {"sound, continuation, text, sound with its header bytes",
       file(26, block(1, "\xA6" + std::string(1, '\0') + a) + block(2, b) + block(5, "a text") +
                    block(9, "\xA6" + std::string(1, '\0') + c) + std::string(1, '\0')),
       a + b + c},
      {"the first block further on", file(40, block(2, b) + std::string(1, '\0')), b},
      {"a sound above 64 KB", file(26, block(1, "\xA6" + std::string(1, '\0') + big) + std::string(1, '\0')),
       big},
      {"above 64 KB in two blocks", file(26, block(2, big) + block(2, a) + std::string(1, '\0')), big + a},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<std::uint8_t> bytes(k.voc.begin(), k.voc.end()), out;
    ASSERT_TRUE(DecodeVOC(bytes, out));
    std::vector<std::uint8_t> want(k.samples.begin(), k.samples.end());
    // Silencing is done once on the joined sound, not at the seams between blocks. The row with 30
    // samples is shorter than both ends together, so the fills overlap and all of it is silence.
    std::fill(want.begin(), want.begin() + DeclickSamples, 0x80);
    std::fill(want.end() - DeclickSamples, want.end(), 0x80);
    EXPECT_EQ(out, want);
  }
}

TEST_F(Loading, SoundStartUpLinesAndLoadingOnce) {
  // Every file has a length of its own, 40 + k, so a table entry's length tells which file it came
  // from.
  for (int k = 0; k < GameSounds; ++k) dir_.Write(SoundFileList[k].file, Voc(std::string(40 + k, '\x90')));
  dir_.Write(GrowlFile, Voc(std::string(30, '\x90')));
  gxini.Sound = true;
  gxini.SoundPort = 0x220;  // where the card sits
  gxini.SoundIRQ = 5;
  gxini.SoundDMA = 1;
  gxini.SoundVoices = 16;
  gxini.MasterVolume = 15;
  gxini.SFXvolume = gxini.VoiceVolume = gxini.CDvolume = 10;
  CDaudioEnable = false;
  testing::internal::CaptureStdout();
  InitializeSound();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Initializing Sound System...\nMorvikUlvo digital sound system\n"
            "Master Volume 15 SFXvolume 10 VoiceVolume 10 CDvolume 10\nSound is enabled.\n"
            "CD-ROM disabled.\nLoading Sounds...\nFinished Loading sounds...\n");
  // The growl sits in slot 0 and is not counted; the game's sounds fill slots 1 to 74.
  EXPECT_EQ(InstrumentIndex, 74);
  EXPECT_EQ(InstrumentTable[0].Length, 30);  // the start-up growl
  EXPECT_TRUE(InstrumentTable[74].Loaded);
  EXPECT_EQ(InstrumentTable[74].Length, 40 + 73);
  EXPECT_EQ(InstrumentTable[1].Length, 40);
  LoadSounds();  // loaded already: nothing more
  EXPECT_EQ(InstrumentIndex, 74);

  // With sound off only the growl is read; CD audio without a drive says so.
  gxini.Sound = false;
  CDaudioEnable = true;
  testing::internal::CaptureStdout();
  InitializeSound();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Initializing Sound System...\nMorvikUlvo digital sound system\nSound is disabled.\n"
            "CD-ROM not found!\nCD-ROM disabled.\n");
  // Starting up again drops the 74 sounds counted before, and the request for CD audio is
  // withdrawn when no drive is found.
  EXPECT_EQ(InstrumentIndex, 0);
  EXPECT_FALSE(CDaudioEnable);
}

TEST_F(Loading, AMissingSoundEndsTheProgramWithCode1003) {
  // Entry 9 is the one left out. The nine files before it have only three samples, fewer than are
  // silenced at either end, and must load without trouble for the search to reach it.
  for (int k = 0; k < GameSounds; ++k)
    if (k != 9) dir_.Write(SoundFileList[k].file, Voc("abc"));
  EXPECT_EQ(HaltCode([] { LoadSounds(); }), ErrSound);
  EXPECT_EQ(ErrText.str(), "Sound file IMPL.VOC not found!");
}

}  // namespace
