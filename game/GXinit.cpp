#include "game/GXinit.h"

#include "game/MorvUlvo.h"

#include <cmath>
#include <string>

#include "game/GXdraw.h"
#include "game/GXvar.h"
#include "game/MorvUlvo.h"
#include "game/PCX.h"
#include "game/gxCDRom.h"
#include "game/gxsoundfiles.h"
#include "game/gxvessel.h"
#include "platform/console.h"
#include "platform/dosfile.h"
#include "platform/exitchain.h"
#include "platform/video.h"

namespace gx {

namespace {
constexpr Integer V = VesselImageBlocks;
constexpr Integer D = DeviceImageBlocks;
}  // namespace

const ImageSetFile ImageSetList[ImageSetFiles] = {
    {51, "blast1.img", Blast1ImageBlocks}, {52, "blast2.img", BlastImageBlocks}, {53, "blast3.img", BlastImageBlocks},
    {2, "heatskr.img", D},     {7, "streaker.img", D},    {4, "SWAT.img", D},        {25, "rocket.img", D},
    {6, "scatter.img", D},     {3, "grax.img", D},        {70, "GRAXOR1.IMG", V},    {73, "Archer1.IMG", V},
    {77, "Phoenix1.IMG", V},   {105, "Morvik1.IMG", V},   {80, "Wyvern1.IMG", V},    {87, "STARFTR1.IMG", V},
    {82, "HORNET1.IMG", V},    {78, "SPRGRAX1.IMG", V},   {125, "SHRIKE1.IMG", V},   {17, "REPULSR1.IMG", V},
    {85, "morvfly1.IMG", V},   {72, "fblossm1.IMG", V},   {83, "typhoon1.IMG", V},   {74, "porcpin1.IMG", V},
    {326, "GRAXOR2.IMG", V},   {329, "Archer2.IMG", V},   {333, "Phoenix2.IMG", V},  {361, "Morvik2.IMG", V},
    {336, "Wyvern2.IMG", V},   {343, "STARFTR2.IMG", V},  {338, "HORNET2.IMG", V},   {334, "SPRGRAX2.IMG", V},
    {381, "SHRIKE2.IMG", V},   {273, "REPULSR2.IMG", V},  {341, "morvfly2.IMG", V},  {328, "fblossm2.IMG", V},
    {339, "typhoon2.IMG", V},  {330, "porcpin2.IMG", V},  {79, "cruiser1.img", V},
};

Integer ImageBlocksNeeded(Integer image) {
  for (const ImageSetFile& set : ImageSetList)
    if (set.image == image) return set.blocks;
  return 0;
}

void GXinitInitialization() {
  VesselIndex = 0;
  OldVesselIndex = 0;
}

void InitializeGeneralRecords() {
  LoadRandomNames();
  for (auto*& v : Vessel) {
    if (v) ClearVesselRecord(*v);
    else v = new VesselRec{};
  }
  for (auto*& d : Device) {
    delete d;
    d = new DeviceRec{};
  }
  for (auto*& o : Objects) {
    delete o;
    o = new ObjectRec{};
  }
  for (auto*& m : Mission) {
    delete m;
    m = new MissionRec{};
  }
  for (auto*& s : StarPlane) {
    delete s;
    s = new StarPlaneType{};
  }
  for (auto*& f : Formation) {
    delete f;
    f = new FormationType{};
  }
  InitFormation();
  wm = 0;
  wmauto = true;
  RedAlert = 0;
  ConditionGreen = 0;
  ScreenVessel = 1;
}

// ---- angle tables ----

void BuildTrigTables() {
  // Each quarter turn is computed from the first one, so the values at the
  // quarter turns are exact (sin 96 = 1, cos 96 = 0) and the symmetries of
  // sine and cosine hold in every bit.
  const Real step = 3.14159265358979323846264338327950288L / 192;  // a 384th of a turn
  for (int a = 0; a < NumDegrees; ++a) {
    int quarter = a / Resolution, r = a % Resolution;
    Real s = std::sin(r * step), c = std::cos(r * step);
    Real sa = 0, ca = 0;
    switch (quarter) {
      case 0: sa = s; ca = c; break;
      case 1: sa = c; ca = -s; break;
      case 2: sa = -s; ca = -c; break;
      default: sa = -c; ca = s; break;
    }
    for (int k = 0; k < 3; ++k) {
      vSin[a + k * NumDegrees] = Real48(sa);
      vCos[a + k * NumDegrees] = Real48(ca);
    }
  }
  const Real toUnits = NumDegrees / (2 * 3.14159265358979323846264338327950288L);
  for (int i = -Resolution; i <= Resolution; ++i)
    vArcTan[i] = static_cast<Integer>(Round(std::atan(static_cast<Real>(i) / Resolution) * toUnits));
  for (int i = -(Resolution - 1); i <= Resolution - 1; ++i) {
    Real x = static_cast<Real>(i) / Resolution;
    vArcSin[i] = static_cast<Integer>(Round(std::atan(x / std::sqrt(1 - x * x)) * toUnits));
  }
  vArcSin[-Resolution] = -Resolution;
  vArcSin[Resolution] = Resolution;
}

void InitCalculations() {
  platform::ConsoleWriteLn("Calculating... please wait...");
  BuildTrigTables();
}

// ---- image sets ----

bool ReadImageBlocks(const std::vector<std::uint8_t>& f, std::vector<ImageBufferB>& blocks) {
  blocks.clear();
  auto word = [&](std::size_t at) { return static_cast<Integer>(f[at] | (f[at + 1] << 8)); };
  std::size_t pos = 0;
  while (pos < f.size()) {
    if (f.size() - pos < 4) return false;
    std::uint32_t size = f[pos] | (f[pos + 1] << 8) | (f[pos + 2] << 16) | (static_cast<std::uint32_t>(f[pos + 3]) << 24);
    // A block holds its 14-byte header, fits in 16 bits and in the file.
    if (size < 14 || size > 0xFFFF || size > f.size() - pos) return false;
    ImageBufferB& block = blocks.emplace_back();
    block.Size = static_cast<Longint>(size);
    block.SizeXY = word(pos + 4);
    block.SizeX = word(pos + 6);
    block.SizeY = word(pos + 8);
    block.CenterX = word(pos + 10);
    block.CenterY = word(pos + 12);
    block.Data.assign(f.begin() + static_cast<long>(pos + 14), f.begin() + static_cast<long>(pos + size));
    pos += size;
  }
  return true;
}

void LoadImageFile(Integer image, std::string_view fileName) {
  std::string name(fileName);
  if (ImageSet->InRange(image)) (*ImageSet)[image] = ImageBIndex;
  auto file = platform::ReadBinaryFile(name);
  if (!file) {
    ErrText = "Can't open file - " + name;
    platform::Halt(ErrPicture);
  }
  std::vector<ImageBufferB> blocks;
  // A set without the blocks the drawing asks of it would hand the drawing
  // the next set's blocks, or none at all: it is as damaged as a cut block.
  if (!ReadImageBlocks(*file, blocks) || blocks.size() < static_cast<std::size_t>(ImageBlocksNeeded(image)) ||
      blocks.size() > static_cast<std::size_t>(ImageBtype::high - ImageBIndex + 1)) {
    ErrText = "Error reading file - " + name;
    platform::Halt(ErrPicture);
  }
  for (ImageBufferB& b : blocks) {
    delete (*ImageB)[ImageBIndex];
    (*ImageB)[ImageBIndex] = new ImageBufferB(std::move(b));
    ImageBIndex = static_cast<Integer>(ImageBIndex + 1);
  }
}

// The driver's detection routine at start-up: the palette is loaded in
// mode 0 (320 x 200), before any screen is shown.
static int BGI256detect() { return 0; }

void InitializeBitMappedImages() {
  platform::ConsoleWriteLn("Loading Graphics...");
  if (!ImageSet) ImageSet = new ImageSetType{};
  if (!ImageB) ImageB = new ImageBtype{};
  ImageBIndex = 0;
  ImageSet->Fill(0);
  for (const auto& set : ImageSetList) LoadImageFile(set.image, set.file);
  // The cruiser's picture serves both sides.
  (*ImageSet)[335] = (*ImageSet)[79];
  InitBGI256(BGI256detect, 0);
  platform::VideoBlank(true);
  LoadPCXPalette("graxpal.pcx");
  platform::VideoBlank(false);
  // The game palette is what the DAC now holds in registers 0..254; colour
  // 255 keeps what the buffer held.
  if (!ColorBuffer) ColorBuffer = new ColorBufferType{};
  platform::DacRead(0, 255, ColorBuffer->data());
}

// ---- sounds ----

void LoadSounds() {
  if (InstrumentIndex > 0) return;  // a restart of the sound system keeps its sounds
  for (const SoundFile& s : SoundFileList) LoadVOC(s.file);
}

void InitializeSound() {
  platform::ConsoleWriteLn("Initializing Sound System...");
  // The timer tick drives the game clock, so the sound system installs it
  // even when the sound is off.
  InitializeMorvikUlvo(gxini.Sound, gxini.SoundDriver, gxini.SoundVoices, static_cast<Word>(gxini.SoundPort),
                       gxini.SoundIRQ, gxini.SoundDMA);
  if (CDaudioEnable) CDinit();
  else platform::ConsoleWriteLn("CD-ROM disabled.");
  if (gxini.Sound) {
    platform::ConsoleWriteLn("Loading Sounds...");
    LoadSounds();
    platform::ConsoleWriteLn("Finished Loading sounds...");
  }
}

// ---- default formation ----

void InitFormation() {
  if (!Formation[1]) Formation[1] = new FormationType{};
  FormationType& f = *Formation[1];
  f = FormationType{};
  for (int k = 1; k <= 255; ++k) f.Vessel[k] = static_cast<Integer>(k);
  for (int k = 2; k <= 255; ++k) {
    bool odd = k % 2 == 1;
    int direction, distance;
    if (k <= 9) {
      direction = odd ? 480 : 672;
      distance = (k / 2) * 60;
    } else if (k <= 19) {
      direction = odd ? 896 : 256;
      distance = ((k - 6) / 2) * 60;
    } else if (k <= 29) {
      direction = odd ? 64 : 1088;
      distance = ((k - 16) / 2) * 60;
    } else {
      direction = odd ? 480 : 672;
      distance = ((k - 18) / 2) * 60;
    }
    f.Position[k].Direction = static_cast<Integer>(direction);
    f.Position[k].Distance = static_cast<Integer>(distance);
  }
  f.Tightness = 0;
  f.Relative = false;
}

}  // namespace gx
