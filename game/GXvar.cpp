/*
 * Defines the storage behind the game's shared globals, and the routines that set it up, empty it
 * and free it. Entity records hang off fixed tables of pointers that start out null;
 * GXvarInitialization makes the shared buffers and sets defaults but allocates no entities, which
 * is left to InitializeGeneralRecords. ClearRecords blanks existing records in place, while
 * GXvarRelease frees them and nulls the pointers. Payloads belong to their vessel, so both go
 * through ClearVesselRecord.
 */
#include "game/GXvar.h"

namespace gx {

const Arr<PStr<8>, 0, 11> MissionColors = {{"???", "RED", "ORANGE", "YELLOW", "GREEN", "BLUE", "INDIGO",
                                            "VIOLET", "GOLD", "WHITE", "GREY", "BLACK"}};
// Runs parallel to MissionColors, so a change of order must be made in both. The letters are all
// distinct: GREEN has G, so GOLD takes C, and BLUE has B, so BLACK takes X.
const Arr<PStr<8>, 0, 11> MissionColorLetters = {{"?", "R", "O", "Y", "G", "B", "I", "V", "C", "W", "Z", "X"}};
// Entries 1 to 26 start with A to Z in order, so the index is also the letter's place in the
// alphabet: 4 is DELTA.
const Arr<PStr<8>, 0, 26> MissionSubGroups = {
    {"???", "ALPHA", "BETA", "CHARLIE", "DELTA", "EPSILON", "FOX", "GAMMA", "HELIX",
     "INDIAN", "JOKER", "KISS", "LAMDA", "MAMBA", "NANCY", "OCTOBER", "PULSAR", "QUANTUM",
     "ROMEO", "SEXY", "TANGO", "UNITY", "VENUS", "WATER", "X-RAY", "YIFF", "ZETA"}};
// Indexed by a point's ShieldFlare. ShieldRing looks up only values up to 8, so a longer scale
// needs more entries here and a higher limit there.
const Arr<Byte, 0, 8> xShieldColor = {{0, 61, 86, 48, 30, 167, 49, 47, 254}};

Arr<VesselRec*, 1, MaxVessels> Vessel{};
Arr<DeviceRec*, 1, MaxDevices> Device{};
Arr<ObjectRec*, 1, MaxObjects> Objects{};
Arr<MissionRec*, 1, MaxMissions> Mission{};
Arr<StarPlaneType*, 0, 7> StarPlane{};
Arr<FormationType*, 1, 1> Formation{};

// VesselIndex is the highest slot UpdateVessels visits; slots up to it may still be null or
// inactive.
Integer VesselIndex = 0, TrueVesselIndex = 0, OldVesselIndex = 0, DeviceIndex = 0, ObjectsIndex = 0,
        MissionIndex = 0;

Longint FrameCount = 0;
Longint SubFrameCount = 0;
Integer ScreenVessel = 0;
Boolean quit = false;
Byte TheKey = 0;
Longint RandSeed = 0;
Longint LogicalSeed = 0, GraphicSeed = 0;
Longint wx = 0, wy = 0, wm = 0;
Longint owx = 0, owy = 0, owm = 0;
Longint FirstWX = 0, FirstWY = 0, FirstWM = 0, LastWX = 0, LastWY = 0, LastWM = 0;
Boolean wmauto = false;
Longint LastZoomFrame = 0;
Integer Subframes = 0, EstimatedSubFrames = 0;
Single LastUlvoTime = 0;
Real LastTime = 0;
Real BeginningOfTimeAsWeKnowIt = 0;
Longint BeforeEverythingHowMuchMemoryIsLeft = 0;
Longint DesyncFrame = 0;

Arr<Arr<Byte, 0, 20>, 0, 16> Input{};
Arr<Arr<Byte, 1, 20>, 0, 2> InputKeyDef{};
Integer InputIndex = 0;
Byte Modifiers2 = 0;

gxinitype gxini{};
Integer UserLevel = 0;
PStr<80> GXBfile, GXBprettyname;
Arr<Longint, 1, 2> CarnagePoints{}, VictoryPoints{};
Arr<Arr<Arr<Integer, 0, 1>, 0, 3>, 0, 2> BattleUnits{};
Longint RedAlert = 0, ConditionGreen = 0, LastBitch = 0;
Integer ScreenKnockX = 0, ScreenKnockY = 0, ScreenKnockDX = 0, ScreenKnockDY = 0;
Boolean ScreenKnocked = false;
Longint radarRange = 0, oldRadarRange = 0;
Longint WidthX = 0, WidthY = 0;
Longint MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
Integer FieldX1 = 0, FieldY1 = 0, Fieldx2 = 0, Fieldy2 = 0;
Arr<Integer, 0, 4> Barx1{}, Bary1{}, Barx2{}, Bary2{};
Arr<Integer, 1, 4> DisplayState{};
Integer StatusDisplay = 0, MissionDisplay = 0, CommDisplay = 0, RadarDisplay = 0;
Boolean TacticalDisplay = false;
CommBufferType* CommBuffer = nullptr;
RandomNameBufferType* RandomNameBuffer = nullptr;
ColorBufferType* ColorBuffer = nullptr;
ColorBufferType* DefaultColorBuffer = nullptr;
ImageSetType* ImageSet = nullptr;
ImageBtype* ImageB = nullptr;
// The next free slot of ImageB. LoadImageFile records it as the set's first block, then advances
// it by one per block stored.
Integer ImageBIndex = 0;
Boolean BitMappedImages = false;
// The same turn is held three times, so a heading with an offset can index directly: 767 plus a
// full turn is 1151, the last entry, and 384 less a full turn is 0.
Arr<Real, 0, 1151> vSin{}, vCos{};
// The index is a ratio times 96, the value an angle in 384ths of a turn: vArcTan[96] is 48,
// vArcSin[96] is 96.
Arr<Integer, -96, 96> vArcTan{}, vArcSin{};
Integer VideoResolution = 0, CurrentVideoResolution = 0;
Integer SFXlevel = 0, VoiceLevel = 0;
Integer Font = 0, FontSize = 0;
Boolean DetailTrails = false, DetailThrusts = false, DetailGunFlashes = false, DetailDebris = false,
        DetailTurrets = false, DetailStars = false;
PStr<255> ErrText;

Integer ChatX = 0, ChatY = 0, ChatSizeX = 0, ChatSizeY = 0;
Boolean ChatNeedUpdate = false, ChatEnable = false;
Byte ChatColor = 0;
PStr<80> ChatInputString;
Boolean ChatTalkMode = false;

Integer EnemyCount = 0, FriendlyCount = 0;
Boolean ModemActive = false;
Integer ModemControl = 0, ModemPort = 0, StationMode = 0, FlightLeaderType = 0, FriendlyType = 0,
        EnemyType = 0;

void GXvarInitialization() {
  ErrText = "";
  // The palette buffers' contents are undefined until a palette is loaded.
  if (!ColorBuffer) ColorBuffer = new ColorBufferType{};
  if (!DefaultColorBuffer) DefaultColorBuffer = new ColorBufferType{};
  if (!CommBuffer) CommBuffer = new CommBufferType{};
  *CommBuffer = CommBufferType{};
  GXBfile = "CURRENT.GXB";
  GXBprettyname = "CURRENT.GXB";
  Font = 0;
  FontSize = 0;
  UserLevel = 0;
  DetailTrails = DetailThrusts = DetailGunFlashes = DetailDebris = DetailTurrets = DetailStars = true;
  LastZoomFrame = 0;
  StatusDisplay = 1;
  MissionDisplay = 2;
  CommDisplay = 3;
  RadarDisplay = 4;
  if (!ImageSet) ImageSet = new ImageSetType{};
  if (!ImageB) ImageB = new ImageBtype{};
  TacticalDisplay = false;
  ChatEnable = false;
  ChatTalkMode = false;
  ChatInputString = "";
  CurrentVideoResolution = -2;
}

// The payloads must be deleted first, because the assignment overwrites the only owning pointers
// with nulls.
void ClearVesselRecord(VesselRec& v) {
  for (auto& p : v.Payload) {
    delete p;
    p = nullptr;
  }
  v = VesselRec{};
}

void ClearRecords() {
  TrueVesselIndex = 0;
  VesselIndex = 0;
  DeviceIndex = 0;
  ObjectsIndex = 0;
  MissionIndex = 0;
  radarRange = 100;
  oldRadarRange = 100;
  // Vessels cannot simply be overwritten like the records below, which own no memory.
  for (auto* v : Vessel)
    if (v) ClearVesselRecord(*v);
  for (auto* d : Device)
    if (d) *d = DeviceRec{};
  for (auto* o : Objects)
    if (o) *o = ObjectRec{};
  for (auto* m : Mission)
    if (m) *m = MissionRec{};
  WidthX = 500;
  WidthY = 500;
  quit = false;
}

void GXvarRelease() {
  for (auto*& v : Vessel) {
    // VesselRec has no destructor, so deleting it alone would leak its payloads.
    if (v) ClearVesselRecord(*v);
    delete v;
    v = nullptr;
  }
  for (auto*& d : Device) {
    delete d;
    d = nullptr;
  }
  for (auto*& o : Objects) {
    delete o;
    o = nullptr;
  }
  for (auto*& m : Mission) {
    delete m;
    m = nullptr;
  }
  for (auto*& s : StarPlane) {
    delete s;
    s = nullptr;
  }
  for (auto*& f : Formation) {
    delete f;
    f = nullptr;
  }
  if (ImageB) {
    // The table holds plain pointers, so its blocks are freed before the table itself.
    for (auto*& b : *ImageB) {
      delete b;
      b = nullptr;
    }
  }
  delete ImageB;
  ImageB = nullptr;
  delete ImageSet;
  ImageSet = nullptr;
  delete CommBuffer;
  CommBuffer = nullptr;
  delete RandomNameBuffer;
  RandomNameBuffer = nullptr;
  delete ColorBuffer;
  ColorBuffer = nullptr;
  delete DefaultColorBuffer;
  DefaultColorBuffer = nullptr;
}

}  // namespace gx
