// The game's one module of shared data: the entity records of a battle
// (vessels and their payloads, devices, objects, missions), the fixed tables
// of pointers that hold them, the settings record, the star planes, the
// default formation, the image tables, the input table, the globals that
// several modules read and write, and the named constants by family.
//
// Conventions every user keeps:
// - Angles: 384 units to a turn; 0 along +x, 96 along +y (y grows downwards,
//   so angles grow clockwise on the screen). Stored headings lie in 384..767.
// - Positions are signed 32-bit world units, velocities world units per
//   logical frame (0.078125 s); every rule counts frames.
// - Sides: 1 Blue, 2 Red, 0 none.
// - Real values are computed in extended precision; Round (halves to even),
//   Trunc, Div and Mod of gxtypes.h turn them into integers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/gxtypes.h"

namespace gx {

// ---------------------------------------------------------------------------
// Limits and fixed numbers
constexpr int MaxVessels = 1000;
constexpr int MaxDevices = 2000;
constexpr int MaxObjects = 2000;
constexpr int MaxPayload = 30;  // payload slots per vessel
constexpr int MaxMissions = 25;
constexpr int MaxMissionUnits = 25;
constexpr int MaxMissionGroups = 10;
constexpr int MaxMissionTargets = 1000;
constexpr int MaxSides = 2;
constexpr int MaxStrLen = 80;
constexpr int MaxCommBufferPosition = 49;
constexpr int NumDegrees = 384;
constexpr int Oops = 384;
constexpr int Resolution = 96;  // steps of the arc tables per quarter turn
constexpr int SideInc = 256;    // image number offset of side 2
constexpr int ScreenKnockLimit = 40;     // pixels
constexpr int MinVolumeDistance = 500;   // world units: full sound level below
constexpr int MaxVolumeDistance = 2000;  // world units: silent beyond
constexpr int NetBufferSize = 4096;
constexpr int GXFPPstart = 4660;
inline constexpr const char* VersionString = "v18.1";
constexpr Real GlobalDrag = 0.97L;    // velocity factor per frame of vessels
constexpr Real SpeedLimiter = 0.9L;   // velocity factor after thrust

// Controller kinds (VesselRec::control)
constexpr int Player = 8;
constexpr int Modem = 9;
constexpr int Robot1 = 11;
constexpr int Robot2 = 12;
constexpr int wreck = 13;
constexpr int Jumpgate = 22;
constexpr int Drone = 118;

// Commands of the computer pilot (VesselRec::Command)
constexpr int CommandFormation = 0;
constexpr int CommandAttack = 1;
constexpr int CommandEvade = 2;
constexpr int CommandWaypoint = 3;
constexpr int CommandActivate = 4;

// AI levels (VesselRec::AIlevel)
constexpr int AIdrone = 0;
constexpr int AIpathetic = 1;
constexpr int AItrainee = 2;
constexpr int AIrookie = 3;
constexpr int AIseasoned = 4;
constexpr int AIveteran = 5;
constexpr int AIace = 6;
constexpr int AIlegendaryace = 7;

// Class bits (VesselRec::vClass). The size class of a vessel is the highest
// of the bits 8, 16, 32, 64 that it has.
constexpr int VClmissile = 2;
constexpr int VChmissile = 4;
constexpr int VCsmall = 8;
constexpr int VCcanbecarried = 8;  // every small vessel can be carried
constexpr int VCmedium = 16;
constexpr int VClarge = 32;
constexpr int VChuge = 64;
constexpr int VCarmed = 128;
constexpr int VCfast = 256;
constexpr int VCimmobile = 512;
constexpr int VCdockfighters = 1024;
constexpr int VCmissile = 6;
constexpr int VCfighter = 136;
constexpr int VCassault = 136;
constexpr int VCbomber = 144;
constexpr int VCcapital = 160;
constexpr int VCbase = 192;
constexpr int VCinterceptor = 392;
constexpr int VCcarrier = 1056;
constexpr int VCall = 65535;

// Vessel types (VesselRec::vtype); sprite-drawn types use the code as image
// number. Repulsor (17), Jumpgate (22) and Drone/SpaceStation (118) share
// their values with other families.
constexpr int Repulsor = 17;
// Jumpgate = 22 above
constexpr int Graxor = 70;
constexpr int Flea = 71;
constexpr int FireBlossum = 72;
constexpr int Archer = 73;
constexpr int Porcupine = 74;
constexpr int Frigate = 75;
constexpr int Destroyer = 76;
constexpr int Phoenix = 77;
constexpr int SuperGraxor = 78;
constexpr int Cruiser = 79;
constexpr int Wyvern = 80;
constexpr int Dreadnaught = 81;
constexpr int Hornet = 82;
constexpr int Typhoon = 83;
constexpr int Mosquito = 84;
constexpr int MorvikFly = 85;
constexpr int Devastator = 86;
constexpr int Starfighter = 87;
constexpr int Morvik = 105;
constexpr int EscortCarrier = 106;
constexpr int Hydra = 107;
constexpr int Spectre = 108;
constexpr int LightCarrier = 109;
constexpr int Executor = 110;
constexpr int Sniper = 111;
constexpr int Racker = 112;
constexpr int StrikeCarrier = 113;
constexpr int Carrier = 114;
constexpr int AuxCarrier = 115;
constexpr int Starbase = 116;
constexpr int BattleStation = 117;
constexpr int SpaceStation = 118;
constexpr int LargeFreighter = 119;
constexpr int SmallFreighter = 120;
constexpr int Liner = 121;
constexpr int Transport = 122;
constexpr int Shuttlecraft = 123;
constexpr int Skiff = 124;
constexpr int Shrike = 125;
constexpr int Hunter = 126;

// Payload types, device kinds, image kinds of devices and objects, and image
// numbers share one number space; several names share a value.
constexpr int Accel = 1;
constexpr int HeatSeeker = 2;
constexpr int Grax = 3;
constexpr int SWAT = 4;
constexpr int Buster = 5;
constexpr int Scatterpack = 6;
constexpr int Streaker = 7;
constexpr int Swirl = 14;
constexpr int Lead = 16;
// Repulsor = 17 above
constexpr int Absorber = 18;
constexpr int Dummy = 19;
constexpr int Eject = 21;
constexpr int Gatling = 22;
constexpr int FlackCannon = 23;
constexpr int Laser = 24;
constexpr int Rocket = 25;
constexpr int Cloak = 26;
constexpr int HyperSpace = 27;
constexpr int SmallShot = 28;
constexpr int Ship1 = 31;
constexpr int Ship2 = 32;
constexpr int Ship3 = 33;
constexpr int Blast1 = 51;
constexpr int Blast2 = 52;
constexpr int Blast3 = 53;
constexpr int Star = 54;
constexpr int Trail = 55;
constexpr int Debris = 56;
constexpr int Bracket = 57;
constexpr int Target = 58;
constexpr int Track = 59;
constexpr int Decoy = 60;
constexpr int BatteryPod = 61;
constexpr int Karat = 62;
constexpr int PDS = 62;
constexpr int Flash = 63;
constexpr int Gauss = 90;
constexpr int ImpactCannon = 91;
constexpr int Grenade = 92;
constexpr int BoltCannon = 93;
constexpr int HeavyImpactCannon = 94;
constexpr int SkunkBomb = 100;
constexpr int EFlux = 101;
constexpr int AutoCannon = 111;
constexpr int MassDriver = 112;
constexpr int WarpPhase = 113;
constexpr int BoltTurret = 114;
constexpr int FullAuto = 115;
constexpr int HeavyBoltCannon = 115;
constexpr int Weapon = 116;
// Drone = 118 above
constexpr int Mine = 119;
constexpr int Decel = 120;
constexpr int HeavyEflux = 127;
constexpr int Shockwave = 128;
constexpr int Shield1 = 200;
constexpr int MediumShot = 210;
constexpr int LargeShot = 211;
constexpr int Booster = 254;
constexpr int Blast4 = 255;

// Payload categories
constexpr int PayloadStandard = 0;
constexpr int PayloadUnguided = 1;
constexpr int PayloadMissle = 2;
constexpr int PayloadAntiship = 3;
constexpr int PayloadEnergy = 4;

// Turret picture kinds (PayloadRec::TurretImage)
constexpr int SmallTurret = 1;
constexpr int LargeTurret = 2;
constexpr int MissleTurret = 3;

// Rearming (VesselRec::RearmingCapability)
constexpr int RearmSelf = 1;
constexpr int RearmFighters = 2;

// Mission kinds (MissionRec::mType)
constexpr int mDestroy = 1;
constexpr int mDisengage = 2;
constexpr int mWaypoint = 3;

// Palette colours
constexpr int xBlack = 0;
constexpr int xRandom = 10;
constexpr int xBlue = 14;
constexpr int xMagenta = 14;
constexpr int xCyan = 54;
constexpr int xRadarGreen = 139;
constexpr int xGreen = 143;
constexpr int xBrown = 217;
constexpr int xDarkGray = 242;
constexpr int xLightGray = 243;
constexpr int xWhite = 247;
constexpr int xRed = 248;
constexpr int xLightMagenta = 249;
constexpr int xLightCyan = 250;
constexpr int xLightBlue = 251;
constexpr int xLightGreen = 252;
constexpr int xLightRed = 253;
constexpr int xYellow = 254;

// Cockpit panel animation bounds
constexpr int DisplayOff = 0;
constexpr int DisplayOn = 6;

// Key characters
constexpr int enter = 13;
constexpr int UpArrow = 72;
constexpr int PgUp = 73;
constexpr int DownArrow = 80;
constexpr int PgDn = 81;

// Exit codes: the normal end, the machine lacking what the game needs (a
// valid VESA window granularity), the fatal errors of the modules, and a
// turret payload without a reaction time.
constexpr int ExitNormal = 0;
constexpr int ErrEnvironment = 1;
constexpr int ErrGeneral = 1001;
constexpr int ErrMemory = 1002;
constexpr int ErrSound = 1003;
constexpr int ErrDisk = 1004;
constexpr int ErrNet = 1005;
constexpr int ErrFile = 1006;
constexpr int ErrNetDPMI = 1007;
constexpr int ErrDPMI = 1008;
constexpr int ErrPicture = 1100;
constexpr int ErrTurret = 5784;

// Angle constants in 384ths: d... plain angles, v... the same plus 384 (the
// stored heading band). dpiN is half a turn divided by N; dXpiY is X/Y of
// half a turn.
constexpr int d0 = 0, dpi32 = 6, dpi16 = 12, dpi12 = 16, dpi8 = 24, dpi6 = 32, dpi4 = 48, dpi3 = 64,
              dpi2 = 96, d2pi3 = 128, d3pi4 = 144, d5pi6 = 160, dpi = 192, d7pi6 = 224, d4pi3 = 256,
              d3pi2 = 288, d5pi3 = 320, d2pi = 384;
constexpr int v0 = 384, vpi12 = 400, vpi6 = 416, vpi4 = 432, vpi3 = 448, vpi2 = 480, v2pi3 = 512,
              v3pi4 = 528, v5pi6 = 544, vpi = 576, v7pi6 = 608, v4pi3 = 640, v3pi2 = 672, v5pi3 = 704,
              v2pi = 768;

// Sound card drivers (gxinitype::SoundDriver)
constexpr int SB = 0;
constexpr int SBalt = 1;

// ---------------------------------------------------------------------------
// Records

// One mounted payload (weapon or equipment), owned by its vessel.
struct PayloadRec {
  PStr<20> Name;  // equal names in consecutive slots form a group
  Byte PayloadType = 0;
  Integer Group = 0, GroupPos = 0, GroupTotal = 0;
  Byte PrimaryActivation = 0;  // input index that fires it (1, 2, 9, 20); 0 none
  Longint Ammo = 0, AmmoMax = 0;
  Integer Drain = 0;
  Integer target = 0;
  Longint LastActivated = 0;
  Integer FireDelay = 0;
  Integer RepeatDelay = 0;
  Integer CoolDownDelay = 0;
  Integer Duration = 0, MaxDuration = 0;
  Longint A1 = 0;  // frame at which the scheduled shot fires
  Longint A2 = 0, A3 = 0;
  Boolean Damaged = false;
  Boolean Toggle = false;
  Integer Velocity = 0, Velocityvar = 0;
  Integer Anglevar = 0;
  Integer Range = 0;
  Integer EffectiveRange = 0;
  Integer Control = 0;
  Integer Turn = 0, Thrust = 0;
  Integer Damage = 0, Blast = 0, Knock = 0;
  Integer Recoil = 0;
  Integer Image = 0;
  Integer Sound = 0;
  Arr<Word, 0, 3> TargetPriorities;
  Integer RearmRate = 0, RearmPoints = 0;
  Integer Position = 0, MaxPosition = 0;
  Integer TurretImage = 0;
  Integer TurretControl = 0;
  Integer TurretAngle = 0, oTurretAngle = 0;
  Integer TurretCenter = 0, TurretArc = 0;
  Integer AIreacttime = 0, AIaccuracy = 0;
  Integer TurretTarget = 0, MissDelta = 0, TargetDelta = 0, LastTargetAngle = 0;
  Arr<Integer, 0, 9> posangle, posdist;
  Integer SafeCooridor = 0, SafeProximity = 0;
  Integer ShotsFired = 0;
  Arr<Longint, 0, 2> ShieldDamage, InternalDamage;
  Arr<Integer, 0, 2> ShieldHits, InternalHits, KillHits;
};

// A compact payload description.
struct PayloadInfoRec {
  Byte PayloadType = 0;
  Byte PrimaryActivation = 0;
  Integer Ammo = 0;
  Integer Duration = 0;
};

// One vessel.
struct VesselRec {
  Arr<PayloadRec*, 1, MaxPayload> Payload{};  // owned by the record
  PStr<6> ShortID;
  Longint Designation = 0;  // colour * 65536 + subgroup * 256 + number
  Byte NumberOfWeapons = 0;
  Byte control = 0;
  Longint ControlParam = 0;
  Byte Command = 0;
  Byte Side = 0;
  Byte Level = 0;
  Integer Image = 0;
  Integer vtype = 0;
  Word vClass = 0;
  Integer ePoints = 0;
  Integer cPoints = 0;
  PStr<12> VariantDesc;
  PStr<4> VariantName;
  Integer Variant = 0;
  Integer MaxVariant = 0;
  Integer DeviceLink = 0;
  Integer ImmuneTo = 0;
  Longint Mass = 0;
  PStr<24> ClassName;
  PStr<16> VesselName;
  Longint x = 0, y = 0;
  Longint ox = 0, oy = 0;
  Longint dx = 0, dy = 0;
  Integer d = 0;
  Integer od = 0;
  Integer dd = 0;
  Longint FirstD = 0, FirstX = 0, FirstY = 0;
  Longint LastD = 0, LastX = 0, LastY = 0;
  Longint SaveD = 0, SaveX = 0, SaveY = 0;
  Integer RecoilX = 0, RecoilY = 0;
  Word Size = 0;
  Integer Armor = 0;
  Integer ArmorMax = 0;
  Integer Thrust = 0, ThrustMax = 0;
  Integer Brake = 0, BrakeMax = 0;
  Integer LVT = 0, LVTmax = 0;
  Integer RVT = 0, RVTmax = 0;
  Integer Reactor = 0, ReactorMax = 0;
  Longint Battery = 0, BatteryMax = 0;
  Integer ThrustDrain = 0;
  Integer BrakeDrain = 0;
  Integer ShieldDrain = 0;
  Integer AbsorbDrain = 0;
  Longint Power = 0;
  Longint PowerLow = 0;
  Integer Turn = 0;
  Boolean Booster = false;
  Arr<Integer, 1, 4> Display;
  Integer MaxShield = 0;
  Integer ShieldLevel = 0;
  Integer ShieldTimer = 0;
  Boolean OnScreen = false;
  Boolean Active = false;
  Boolean Rearming = false;
  Integer RearmingCapability = 0;
  Longint LastUndockingFrame = 0;
  Integer DockingCapacityUsed = 0, DockingCapacityMax = 0;
  Integer DockedTo = 0;
  Boolean Disengaged = false;
  Longint ETA = 0;
  Arr<Word, 0, 3> TargetPriorities;
  Integer Locked = 0;
  Boolean Tracked = false;
  Integer Targeted = 0;
  Boolean Cloaked = false;
  Boolean InPhase = false;
  Boolean WarpActive = false;
  Boolean Ejected = false;
  Boolean Evasive = false;
  Boolean WeaponsInactive = false;
  Boolean ControlsInactive = false;
  Integer WarpLevel = 0;
  Integer AIlevel = 0;
  Integer AIreacttime = 0, AIaccuracy = 0, AIaggression = 0, AIthrust = 0;
  Integer MissDelta = 0;
  Integer ThrustSetting = 0;
  Longint WaypointX = 0, WaypointY = 0;
  Integer TrackingLock = 0, LockLevel = 0, Lock = 0, Track = 0;
  Integer Track2 = 0;
  Integer Target = 0;
  Longint TargetDistance = 0;
  Integer LastTargetAngle = 0, TargetDelta = 0;
  Longint NextRetargetFrame = 0;
  Integer VesselHeading = 0, VesselVelocity = 0;
  Byte Paint = 0;
  Byte Color = 0;
  Byte RadarColor = 0;
  Integer Thruster = 0, oThruster = 0;
  Integer SideThruster = 0, oSideThruster = 0;
  Arr<Integer, 1, 4> Thrusters;
  Arr<Arr<Integer, 1, 4>, 1, 4> thrusterAngle, thrusterDist;
  Boolean Turrets = false;
  Arr<Byte, 0, 15> ShieldFlare;
  Boolean ShieldFlaring = false;
  Arr<Integer, 0, 15> ShieldDeviation;
  Integer Kills = 0, FriendlyKills = 0;
  Longint TimeOfDeath = 0;
  Integer KilledBy = 0, KilledByWeapon = 0;
  Arr<Longint, 0, 2> ShieldDamage, InternalDamage;
  Arr<Integer, 0, 2> ShieldHits, InternalHits, KillHits;
};

// One device (shot, missile, mine, bomb) in flight.
struct DeviceRec {
  Longint x = 0, y = 0, ox = 0, oy = 0, dx = 0, dy = 0;
  Integer d = 0, od = 0;
  Longint FirstD = 0, FirstX = 0, FirstY = 0;
  Longint LastD = 0, LastX = 0, LastY = 0;
  Longint SaveD = 0, SaveX = 0, SaveY = 0;
  Integer ScreenX = 0, ScreenY = 0, ScreenImage = 0, ScreenZoom = 0;
  Byte control = 0;
  Byte DType = 0;
  Byte Image = 0;
  Integer VesselLink = 0;
  Integer Damage = 0, Blast = 0, Knock = 0;
  Integer Mileage = 0;
  Integer Range = 0;
  Boolean OnScreen = false, Active = false;
  Integer target = 0;
  Integer Thrust = 0, Turn = 0;
  Integer Deviceheading = 0, DeviceVelocity = 0;
  Longint TargetDistance = 0;
  Real Brake = 0;
  Byte Color = 0;
  Integer LaunchingVessel = 0, LaunchingPayload = 0;
};

// One visual object (explosion, debris, trail, star, marker); objects never
// change the outcome of a battle.
struct ObjectRec {
  Longint x = 0, y = 0, ox = 0, oy = 0, dx = 0, dy = 0;
  Integer d = 0, od = 0, dd = 0;
  Longint FirstD = 0, FirstX = 0, FirstY = 0;
  Longint LastD = 0, LastX = 0, LastY = 0;
  Longint SaveD = 0, SaveX = 0, SaveY = 0;
  Byte control = 0, OType = 0;
  Byte Image = 0;
  Integer Range = 0;
  Integer Mileage = 0;
  Boolean OnScreen = false, Active = false;
  Integer Rate = 0;
  Integer Size = 0;
  Integer VesselLink = 0;
  Byte Color = 0;
};

// One mission.
struct MissionRec {
  Integer mType = 0;
  Arr<Integer, 1, MaxMissionTargets> Target;     // ended by 0
  Arr<Integer, 1, MaxMissionUnits> TargetUnit;   // ended by 0
  Arr<Longint, 1, MaxMissionGroups> TargetGroup; // ended by 0
  Longint x = 0, y = 0;
  Longint MissionPoints = 0, MaxMissionPoints = 0;
  Longint BlockPoints = 0, MaxBlockPoints = 0;
  Longint TimeLimit = 0;
  Integer Status = 0;
  Longint MissionSide = 0, BlockSide = 0;
};

// The settings record, filled from GX.INI.
struct gxinitype {
  Integer ConsoleControl = 0;  // 1 keyboard, 2 joystick
  Integer ConsoleResolution = 0;
  Boolean Sound = false;
  Integer SoundDriver = 0;     // SB 0, SBalt 1
  // SoundIRQ and SoundPort go to the sound system together as one 32-bit
  // value, IRQ in the low half and port in the high half (SoundIrqPort).
  Integer SoundIRQ = 0;
  Integer SoundPort = 0;
  Integer SoundVoices = 0;
  Integer SoundDMA = 0;
  Integer NetworkModemPort = 0;
  Longint NetworkModemSpeed = 0;
  PStr<16> NetworkName;
  Integer FrameAdvance = 0;
  Integer NetLog = 0;
  Integer Difficulty = 0;
  Integer VESAgranularity = 0;  // 64 div the window granularity in KB
  Real Gamma = 0;
  Integer Subframes = 0;        // 0 automatic
  Boolean BitCaps = false;
  Integer MasterVolume = 0, SFXvolume = 0, VoiceVolume = 0, CDvolume = 0;

  Longint SoundIrqPort() const {
    return static_cast<Longint>((static_cast<std::uint32_t>(static_cast<Word>(SoundPort)) << 16) |
                                static_cast<Word>(SoundIRQ));
  }
};

struct StarType {
  Byte x = 0, y = 0;  // position inside its block
  Byte StarType = 0;  // star kind
  Longint OnScreen = 0;
  Integer ox = 0, oy = 0;
};
struct StarPlaneType {
  Longint CenterX = 0, CenterY = 0;
  Integer oMinXblock = 0, oMinYblock = 0, oMaxXblock = 0, oMaxYblock = 0;
  Arr<Arr<StarType, 0, 63>, 0, 63> Star;
};

struct PositionType {
  Integer Direction = 0, Distance = 0;
};
struct FormationType {
  Arr<Integer, 0, 255> Vessel;
  Arr<PositionType, 0, 255> Position;
  Integer Tightness = 0;
  Boolean Relative = false;
};

// The ring of radio lines of the comm panel.
struct CommBufferType {
  Integer Position = 0;
  Arr<PStr<80>, 0, MaxCommBufferPosition> Data;
};

// Random vessel names by topic.
struct RandomNameBufferType {
  Integer Topics = 0;
  Arr<Integer, 0, 10> count;
  Arr<Arr<PStr<16>, 0, 100>, 0, 10> Name;
};

// One sprite block as loaded from an image file.
struct ImageBufferB {
  Longint Size = 0;  // bytes of the whole block including its header
  Integer SizeXY = 0, SizeX = 0, SizeY = 0, CenterX = 0, CenterY = 0;
  std::vector<std::uint8_t> Data;  // the compressed sprite
};
using ImageBtype = Arr<ImageBufferB*, 0, 5095>;
using ImageSetType = Arr<Integer, 0, 1024>;  // first block of each image number

// A palette: 256 colours as red, green, blue in DAC units 0..63 (768 bytes
// used of 1024).
using ColorBufferType = std::array<Byte, 1024>;

using strarray = Arr<PStr<80>, 1, 30>;
using MaxStr = PStr<80>;

// ---------------------------------------------------------------------------
// Typed constants
extern const Arr<PStr<8>, 0, 11> MissionColors;
extern const Arr<PStr<8>, 0, 11> MissionColorLetters;
extern const Arr<PStr<8>, 0, 26> MissionSubGroups;
extern const Arr<Byte, 0, 8> xShieldColor;

// ---------------------------------------------------------------------------
// Shared globals

extern Arr<VesselRec*, 1, MaxVessels> Vessel;
extern Arr<DeviceRec*, 1, MaxDevices> Device;
extern Arr<ObjectRec*, 1, MaxObjects> Objects;
extern Arr<MissionRec*, 1, MaxMissions> Mission;
extern Arr<StarPlaneType*, 0, 7> StarPlane;
extern Arr<FormationType*, 1, 1> Formation;

extern Integer VesselIndex, TrueVesselIndex, OldVesselIndex, DeviceIndex, ObjectsIndex, MissionIndex;

extern Longint FrameCount;
extern Longint SubFrameCount;
extern Integer ScreenVessel;
extern Boolean quit;
extern Byte TheKey;
extern Longint RandSeed;
extern Longint LogicalSeed, GraphicSeed;
extern Longint wx, wy, wm;
extern Longint owx, owy, owm;
extern Longint FirstWX, FirstWY, FirstWM, LastWX, LastWY, LastWM;
extern Boolean wmauto;
extern Longint LastZoomFrame;
extern Integer Subframes, EstimatedSubFrames;
extern Single LastUlvoTime;
extern Real LastTime;
extern Real BeginningOfTimeAsWeKnowIt;
extern Longint BeforeEverythingHowMuchMemoryIsLeft;
extern Longint DesyncFrame;

// Input table: row i holds the input values 0..63 of game host i for the
// current frame at indices 1..20; Input[1][0] is this station's control
// device (1 keyboard, 2 joystick).
extern Arr<Arr<Byte, 0, 20>, 0, 16> Input;
extern Arr<Arr<Byte, 1, 20>, 0, 2> InputKeyDef;
extern Integer InputIndex;
extern Byte Modifiers2;

extern gxinitype gxini;
extern Integer UserLevel;
extern PStr<80> GXBfile, GXBprettyname;
extern Arr<Longint, 1, 2> CarnagePoints, VictoryPoints;
// Living vessels per side (0..2), size class (0..3) and armed bit (0..1).
extern Arr<Arr<Arr<Integer, 0, 1>, 0, 3>, 0, 2> BattleUnits;
extern Longint RedAlert, ConditionGreen, LastBitch;
extern Integer ScreenKnockX, ScreenKnockY, ScreenKnockDX, ScreenKnockDY;
extern Boolean ScreenKnocked;
extern Longint radarRange, oldRadarRange;
extern Longint WidthX, WidthY;
extern Longint MinX, MinY, MaxX, MaxY;
extern Integer FieldX1, FieldY1, Fieldx2, Fieldy2;
extern Arr<Integer, 0, 4> Barx1, Bary1, Barx2, Bary2;
extern Arr<Integer, 1, 4> DisplayState;
extern Integer StatusDisplay, MissionDisplay, CommDisplay, RadarDisplay;
extern Boolean TacticalDisplay;
extern CommBufferType* CommBuffer;
extern RandomNameBufferType* RandomNameBuffer;
extern ColorBufferType* ColorBuffer;
extern ColorBufferType* DefaultColorBuffer;
extern ImageSetType* ImageSet;
extern ImageBtype* ImageB;
extern Integer ImageBIndex;
extern Boolean BitMappedImages;
extern Arr<Real, 0, 1151> vSin, vCos;
extern Arr<Integer, -96, 96> vArcTan, vArcSin;
extern Integer VideoResolution, CurrentVideoResolution;
extern Integer SFXlevel, VoiceLevel;
extern Integer Font, FontSize;
extern Boolean DetailTrails, DetailThrusts, DetailGunFlashes, DetailDebris, DetailTurrets, DetailStars;
extern PStr<255> ErrText;

// Chat box globals (owned by the chat box).
extern Integer ChatX, ChatY, ChatSizeX, ChatSizeY;
extern Boolean ChatNeedUpdate, ChatEnable;
extern Byte ChatColor;
extern PStr<80> ChatInputString;
extern Boolean ChatTalkMode;

// Setup values (owned by the setup screens).
extern Integer EnemyCount, FriendlyCount;
extern Boolean ModemActive;
extern Integer ModemControl, ModemPort, StationMode, FlightLeaderType, FriendlyType, EnemyType;

// ---------------------------------------------------------------------------
// Initialisation

// The module's own initialisation at program start: shared buffers and
// defaults.
void GXvarInitialization();

// Releases every record the module owns (end of program, tests).
void GXvarRelease();

// Empties every entity record before a scenario is loaded.
void ClearRecords();

// Releases the payload records of one vessel and zero-fills it.
void ClearVesselRecord(VesselRec& v);

// True when v names a vessel record: a slot of the table that holds one.
inline bool ValidVessel(long long v) { return v >= 1 && v <= MaxVessels && Vessel[v] != nullptr; }

// Stores a heading in the band 384..767.
constexpr Integer StoredHeading(long long h) {
  long long m = h % NumDegrees;
  if (m < 0) m += NumDegrees;
  return static_cast<Integer>(m + NumDegrees);
}

}  // namespace gx
