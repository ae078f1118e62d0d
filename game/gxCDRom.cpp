#include "game/gxCDRom.h"

#include <cstring>

#include "game/GXvar.h"
#include "game/gx_random.h"
#include "game/gx_start.h"
#include "game/ini.h"
#include "platform/cdrom.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dosfile.h"
#include "platform/exitchain.h"
#include "platform/keyboard.h"

namespace gx {

CDInfoRecord CDInfo;
CDTrackTable CDTracks;
Word CDHandle = 0;
std::string CDDriverName;
Word CDStatus = 0;
Boolean CDaudioEnable = false;
Boolean CDaudioInitialized = false;
std::string CDROMpath;
Boolean GXCDindrive = false;

namespace {
namespace cd = platform::cdrom;

// The IOCTL and device request codes.
constexpr Byte kAudioDiskInfo = 10, kAudioTrackInfo = 11, ResetCD = 2;
constexpr Byte kStopAudio = 133, kPlayAudio = 132;
constexpr Word kErrorBit = 0x8000;

// The drive list has room for an entry of every drive letter the
// extension can report; the control block serves as IOCTL buffer and as
// device request, cleared before each use.
constexpr int kDriveListEntries = 26;
std::uint8_t g_driveList[kDriveListEntries * 5];
std::uint8_t g_control[201];
int g_exitProc = 0;

void ClearControl() { std::memset(g_control, 0, sizeof g_control); }

void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t Get32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

[[noreturn]] void HostFailed(const char* text) {
  ErrText = text;
  platform::Halt(ErrDPMI);
}

void DriverRequest(Byte drive, std::uint8_t* request) {
  if (!cd::DeviceRequest(drive, request)) HostFailed("CD: 3 Error simulating real mode interrupt");
  CDStatus = static_cast<Word>(request[3] | (request[4] << 8));
}

// The device name of the first drive's driver: bytes 10..17 of its device
// header, up to the first blank (the first character always).
std::string GetCDDriverName() {
  if (!cd::DriveDeviceList(g_driveList, sizeof g_driveList)) HostFailed("CD: 1 Error simulating real mode interrupt");
  const std::uint16_t offset = static_cast<std::uint16_t>(g_driveList[1] | (g_driveList[2] << 8));
  const std::uint16_t segment = static_cast<std::uint16_t>(g_driveList[3] | (g_driveList[4] << 8));
  std::uint8_t header[18];
  cd::ReadDeviceHeader(segment, offset, header);
  std::string name(1, static_cast<char>(header[10]));
  for (int i = 11; i < 18 && header[i] != ' ' && header[i] != 0; ++i) name += static_cast<char>(header[i]);
  return name;
}

// Whether the CD-ROM extension is there at all: it reports its drive letters.
bool ExtensionHasDrives() {
  cd::Install in;
  if (!cd::InstallationCheck(in)) {
    platform::ConsoleWriteLn("CD: 4 Error simulating real mode interrupt func $2F $1500");
    platform::Halt(ErrDPMI);
  }
  return in.drives > 0;
}

void CDExitProc() {
  cd::CloseDevice(CDHandle);
  g_exitProc = 0;
}

// The track number of a key "Track" + decimal number, 0 for any other key.
int TrackKey(std::string_view key) {
  if (key.size() < 6 || !platform::EqualNoCase(key.substr(0, 5), "Track")) return 0;
  int n = 0;
  for (char c : key.substr(5)) {
    if (c < '0' || c > '9' || n > MaxCDTracks) return 0;
    n = n * 10 + (c - '0');
  }
  // As the key is looked up: the number without leading zeros.
  if (key[5] == '0' || n < 1 || n > MaxCDTracks) return 0;
  return n;
}
}  // namespace

int LoadCDTrackList(std::string_view fileName) {
  return ReadIniLines(fileName, [](std::string_view key, std::string_view value) {
    if (platform::EqualNoCase(key, "CDNAME")) CDTracks.CDNAME = value;
    else if (int n = TrackKey(key)) CDTracks.Track[n] = value;
  });
}

void gxCDRomInitialization() {
  CDaudioEnable = false;
  CDaudioInitialized = false;
}

Longint Red2HSG(Longint address) {
  const Longint frame = address & 0xFF, second = (address >> 8) & 0xFF, minute = (address >> 16) & 0xFF;
  return minute * 4500 + second * 75 + frame - 150;
}

Boolean CDIoctl(bool write, Word count, std::uint8_t* buffer) {
  std::uint16_t result = 0;
  bool carry = false;
  if (!cd::Ioctl(CDHandle, write, count, buffer, result, carry)) HostFailed("CD: 2 Error simulating real mode interrupt");
  CDStatus = result;
  return !carry;
}

void CDInitInfo() {
  cd::Install in;
  if (!cd::InstallationCheck(in)) {
    platform::ConsoleWriteLn("CD: 4 Error simulating real mode interrupt func $2F $1500");
    platform::Halt(ErrDPMI);
  }
  CDInfo.NumCD = static_cast<Word>(in.drives);
  CDInfo.DrvNo = static_cast<Byte>(in.firstDrive);
  CDInfo.DrvChar = static_cast<char>('A' + CDInfo.DrvNo);
  ClearControl();
  g_control[0] = kAudioDiskInfo;
  CDIoctl(false, 6, g_control);
  // A drive without a disc leaves what the driver wrote (0 when nothing).
  CDInfo.LoTrack = g_control[1];
  CDInfo.HiTrack = g_control[2];
  CDInfo.LdAdr = static_cast<Longint>(Get32(g_control + 3));
}

Boolean CDReset() {
  ClearControl();
  g_control[0] = ResetCD;
  return CDIoctl(true, 1, g_control);
}

void CDinit() {
  CDHandle = 0;
  if (ExtensionHasDrives()) {
    CDDriverName = GetCDDriverName();
    CDHandle = static_cast<Word>(cd::OpenDevice(CDDriverName));
  }
  if (CDHandle != 0) {
    platform::ConsoleWriteLn("CD-ROM recognized.");
    platform::ConsoleWriteLn("CD-ROM enabled.");
    CDInitInfo();
    if (!g_exitProc) g_exitProc = platform::AddExitProc(CDExitProc, "cdrom");
    CDaudioEnable = true;
    if (!CDReset()) {
      platform::ConsoleWriteLn("CD-ROM failed to reset...");
      platform::ReadKey();
    }
  } else {
    platform::ConsoleWriteLn("CD-ROM not found!");
    platform::ConsoleWriteLn("CD-ROM disabled.");
    CDaudioEnable = false;
  }
  CDaudioInitialized = true;
}

Boolean CDStop() {
  if (CDHandle == 0) return false;  // no request goes to a drive that was not opened
  ClearControl();
  g_control[0] = 5;
  g_control[2] = kStopAudio;
  DriverRequest(CDInfo.DrvNo, g_control);
  return (CDStatus & kErrorBit) == 0;
}

Longint CDGetTrackStart(Byte track) {
  std::uint8_t block[7] = {kAudioTrackInfo, track, 0, 0, 0, 0, 0};
  CDIoctl(false, 6, block);
  return Red2HSG(static_cast<Longint>(Get32(block + 2)));
}

Boolean CDPlayAudio(Byte track, Longint sectors) {
  if (CDHandle == 0) return false;
  if (track == 0) {
    // The last track of the disc is never drawn.
    const int span = CDInfo.HiTrack > CDInfo.LoTrack ? CDInfo.HiTrack - CDInfo.LoTrack : 0;
    const Word pick = Random(static_cast<Word>(span));
    track = static_cast<Byte>(CDInfo.LoTrack + pick);
  }
  log("CD low track " + std::to_string(CDInfo.LoTrack));
  log("CD high track " + std::to_string(CDInfo.HiTrack));
  log("CD selected track " + std::to_string(track));
  const Longint start = CDGetTrackStart(track);
  ClearControl();
  g_control[0] = 22;
  g_control[2] = kPlayAudio;
  g_control[13] = 0;  // HSG addresses
  Put32(g_control + 14, static_cast<std::uint32_t>(start));
  Put32(g_control + 18, static_cast<std::uint32_t>(sectors));
  DriverRequest(CDInfo.DrvNo, g_control);
  return (CDStatus & kErrorBit) == 0;
}

void CheckGameCD() {
  // Read three times, so that a disc just put in is seen afresh.
  CDInitInfo();
  platform::Delay(100);
  CDInitInfo();
  platform::Delay(100);
  CDInitInfo();
  CDROMpath = std::string(1, CDInfo.DrvChar) + ":\\";
  CDTracks.CDNAME = "";  // an earlier disc's mark must not linger
  LoadCDTrackList(CDROMpath + "GX.CDI");
  GXCDindrive = !CDTracks.CDNAME.empty();
  log(GXCDindrive ? "GXCD in drive" : "GXCD not in drive");
}

void gxCDaudio(std::string_view category) {
  if (!CDaudioEnable || CDHandle == 0) return;
  CDStop();
  CheckGameCD();
  if (!GXCDindrive) {
    log("No GXCD in drive");
    if (!CDPlayAudio(0, 16384)) log("CD audio failed to play");
    return;
  }
  auto matches = [&](int n) { return n <= MaxCDTracks && uppercase(CDTracks.Track[n].view()) == category; };
  int count = 0;
  for (int n = 1; n <= CDInfo.HiTrack; ++n)
    if (matches(n)) ++count;
  if (count == 0) return;
  Word k = Random(static_cast<Word>(count));
  for (int n = 1; n <= CDInfo.HiTrack; ++n) {
    if (!matches(n)) continue;
    if (k > 0) {
      --k;
      continue;
    }
    if (!CDPlayAudio(static_cast<Byte>(n), 32768)) log("CD audio failed to play");
    return;
  }
}

}  // namespace gx
