/*
 * Answers CD-ROM calls from folders of audio files, or from a scripted disc, and decodes the
 * playing track with libsndfile. Ioctl code 10 scans the disc and keeps it in the shared State;
 * code 11, Play and the step from one track to the next work on that copy, so code 10 has to come
 * first. DeviceRequest starts and stops the player, and PullDiscAudio drains it on the audio
 * thread. One mutex guards the State: the entry points take it, and the helpers in the unnamed
 * namespace expect it to be held.
 */
#include "platform/cdrom.h"

#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "platform/audio_internal.h"
#include "platform/dosfile.h"
#include "platform/environment.h"

namespace platform::cdrom {
namespace {

// One driver serves every drive as its sub-units; its device header sits
// in the upper memory of the driver.
constexpr char kDeviceName[] = "GXVCD001";
// DriveDeviceList hands this address out and ReadDeviceHeader compares against it; no memory is
// read there.
constexpr std::uint16_t kHeaderSegment = 0xC800;
constexpr std::uint16_t kHeaderOffset = 0x0010;
constexpr int kHandle = 7;
constexpr int kFirstDrive = 3;  // D:
constexpr int kMaxDrives = 26 - kFirstDrive;
// The audio callback's buffer holds 512 frames of 8 floats, so a higher limit needs a larger
// buffer there.
constexpr int kMaxChannels = 8;  // a frame of PullDiscAudio's buffer

// Device request status: done, and the error bit with a code.
constexpr std::uint16_t kDone = 0x0100;
constexpr std::uint16_t kError = 0x8000;
constexpr std::uint16_t kUnknownCommand = 0x03;
constexpr std::uint16_t kSectorNotFound = 0x08;
constexpr std::uint16_t kGeneralFailure = 0x0C;

struct Track {
  std::string path;          // "" for a number without a file
  std::uint32_t start = 0;   // HSG sector
  std::uint32_t length = 0;  // sectors
};

struct Disc {
  int low = 0, high = 0;      // 0, 0 without tracks
  // Track n sits at index n - low, so a number without a file needs an entry too.
  std::vector<Track> tracks;  // low..high
  std::uint32_t leadOut = 0;
};

struct Player {
  SNDFILE* file = nullptr;
  int track = 0;
  int channels = 0, rate = 0;
  // Counts down by the audio decoded, across track changes; at 0 playing ends, even inside a
  // track.
  double secondsLeft = 0;
};

struct State {
  // Not recursive: code that holds it must not call another function that takes it.
  std::mutex lock;
  bool fake = false;
  FakeDisc fakeDisc;
  std::vector<std::string> record;
  bool foldersRead = false;
  std::vector<std::string> folders;  // one a drive
  bool deviceOpen = false;
  Disc disc;  // of the drive last asked about
  Player player;
};
State& S() {
  // Never deleted, so the audio thread can still take the lock while static objects are destroyed
  // at exit.
  static State* s = new State;
  return *s;
}

void Record(State& s, std::string line) {
  if (s.fake) s.record.push_back(std::move(line));
}

void ReadFolders(State& s) {
  if (s.foldersRead) return;
  s.foldersRead = true;
  std::string v = GetEnv("GX_CDROM");
  std::size_t at = 0;
  // Empty names take no drive letter: "/a::/b" gives D: for /a and E: for /b.
  while (!v.empty() && at <= v.size() && static_cast<int>(s.folders.size()) < kMaxDrives) {
    std::size_t next = v.find(':', at);
    std::string f = v.substr(at, next == std::string::npos ? std::string::npos : next - at);
    if (!f.empty()) s.folders.push_back(f);
    if (next == std::string::npos) break;
    at = next + 1;
  }
  for (std::size_t i = 0; i < s.folders.size(); ++i) MapDrive(static_cast<char>('A' + kFirstDrive + i), s.folders[i]);
}

int DriveCount(State& s) {
  if (s.fake) return s.fakeDisc.drives < 0 ? 0 : std::min(s.fakeDisc.drives, kMaxDrives);
  ReadFolders(s);
  return static_cast<int>(s.folders.size());
}

// The track number of a file name "TRACKnn.WAV" (.FLAC, .OGG), 0 for any
// other name.
int TrackNumber(const std::string& name) {
  // "track02.flac" gives 2, with ".FLAC" left as the extension. At most three digits are read, so
  // a long number cannot overflow n; its remaining digits spoil the extension and the name is
  // refused.
  std::string u = UpperAscii(name);
  if (u.rfind("TRACK", 0) != 0) return 0;
  std::size_t i = 5, digits = 0;
  int n = 0;
  while (i < u.size() && u[i] >= '0' && u[i] <= '9' && digits < 3) n = n * 10 + (u[i++] - '0'), ++digits;
  if (digits == 0 || n < 1 || n > 99) return 0;
  std::string ext = u.substr(i);
  return ext == ".WAV" || ext == ".FLAC" || ext == ".OGG" ? n : 0;
}

// Reads the disc in a drive afresh: its track files and their lengths.
Disc ScanDisc(const std::string& folder) {
  Disc d;
  std::vector<std::string> files(100);
  std::error_code ec;
  // With ec a folder that cannot be opened yields no entries instead of an exception, and the disc
  // stays without tracks.
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    int n = TrackNumber(e.path().filename().string());
    // The directory order is unspecified, so of two files for one number the smaller path wins:
    // TRACK02.FLAC before TRACK02.WAV.
    if (n && (files[static_cast<std::size_t>(n)].empty() || e.path().string() < files[static_cast<std::size_t>(n)]))
      files[static_cast<std::size_t>(n)] = e.path().string();
  }
  for (int n = 1; n <= 99; ++n)
    if (!files[static_cast<std::size_t>(n)].empty()) {
      if (!d.low) d.low = n;
      d.high = n;
    }
  if (!d.low) return d;
  std::uint32_t at = 0;
  // Gaps are kept: with files 2 and 4 only, track 3 has length 0 and the same start as track 4.
  for (int n = d.low; n <= d.high; ++n) {
    Track t;
    t.path = files[static_cast<std::size_t>(n)];
    t.start = at;
    if (!t.path.empty()) {
      SF_INFO info{};
      if (SNDFILE* f = sf_open(t.path.c_str(), SFM_READ, &info)) {
        // Rounded up to whole sectors: at 44,100 Hz, 44,100 frames make 75 sectors and 44,101 make
        // 76. A file that cannot be opened keeps length 0.
        if (info.samplerate > 0 && info.frames > 0)
          t.length = static_cast<std::uint32_t>(std::ceil(static_cast<double>(info.frames) * 75 / info.samplerate));
        sf_close(f);
      }
    }
    at += t.length;
    d.tracks.push_back(t);
  }
  d.leadOut = at;
  return d;
}

Disc DiscOf(State& s, int subunit) {
  Disc d;
  if (s.fake) {
    const FakeDisc& f = s.fakeDisc;
    d.low = f.lowTrack;
    d.high = f.highTrack;
    for (int n = f.lowTrack; n <= f.highTrack; ++n) {
      Track t;
      std::size_t i = static_cast<std::size_t>(n - f.lowTrack);
      // Fake tracks get neither path nor length; a start the script leaves out is 0.
      t.start = i < f.trackStart.size() ? f.trackStart[i] : 0;
      d.tracks.push_back(t);
    }
    d.leadOut = f.leadOut;
    return d;
  }
  // The folders are known by now: Ioctl insists on an open device, and OpenDevice counts the
  // drives first, which reads them.
  if (subunit < 0 || subunit >= static_cast<int>(s.folders.size())) return d;
  return ScanDisc(s.folders[static_cast<std::size_t>(subunit)]);
}

void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t Get32(const std::uint8_t* p) {
  // The top byte is widened before the shift, since 80h or more shifted by 24 does not fit an int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void StopPlayer(Player& p) {
  if (p.file) sf_close(p.file);
  p = Player{};
}

// Opens track n of the disc at the given second of it; false when the
// track cannot be played.
bool OpenTrack(State& s, int n, double second) {
  // On failure the player is left without a file. secondsLeft is not set here; that is up to the
  // caller.
  Player& p = s.player;
  if (p.file) sf_close(p.file);
  p.file = nullptr;
  const Disc& d = s.disc;
  if (d.low == 0 || n < d.low || n > d.high) return false;
  const Track& t = d.tracks[static_cast<std::size_t>(n - d.low)];
  if (t.path.empty() || t.length == 0) return false;
  SF_INFO info{};
  p.file = sf_open(t.path.c_str(), SFM_READ, &info);
  if (!p.file) return false;
  if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate < 1) {
    sf_close(p.file);
    p.file = nullptr;
    return false;
  }
  p.track = n;
  p.channels = info.channels;
  p.rate = info.samplerate;
  // sf_seek counts frames, not samples: second 2.5 at 44,100 Hz is frame 110,250 whatever the
  // channels.
  if (second > 0) sf_seek(p.file, static_cast<sf_count_t>(second * info.samplerate), SEEK_SET);
  return true;
}

std::uint16_t Play(State& s, std::uint32_t start, std::uint32_t sectors) {
  StopPlayer(s.player);
  const Disc& d = s.disc;
  // A disc not yet scanned has low 0 and is refused like an address past the end, with status
  // 8108h.
  if (d.low == 0 || start >= d.leadOut) return kError | kDone | kSectorNotFound;
  if (s.fake) return s.fakeDisc.playFails ? kError | kDone | kGeneralFailure : kDone;
  for (int n = d.low; n <= d.high; ++n) {
    const Track& t = d.tracks[static_cast<std::size_t>(n - d.low)];
    // The end is exclusive, so a track of length 0 never matches. Sector 1000 in a track that
    // starts at 850 opens it 150 / 75 = 2 seconds in.
    if (start < t.start || start >= t.start + t.length) continue;
    if (!OpenTrack(s, n, (start - t.start) / 75.0)) return kError | kDone | kGeneralFailure;
    s.player.secondsLeft = sectors / 75.0;
    return kDone;
  }
  return kError | kDone | kSectorNotFound;
}

}  // namespace

bool InstallationCheck(Install& out) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  Record(s, "check");
  // Recorded before the scripted failure, so the failed call still shows in the record.
  if (s.fake && s.fakeDisc.hostFails) return false;
  out.drives = DriveCount(s);
  out.firstDrive = out.drives ? kFirstDrive : 0;
  return true;
}

bool DriveDeviceList(std::uint8_t* list, std::size_t capacity) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  Record(s, "list");
  if (s.fake && s.fakeDisc.hostFails) return false;
  const int n = DriveCount(s);
  // Only whole entries are written: a capacity of 12 bytes takes two. They differ only in the
  // sub-unit, as all drives share one header.
  for (int i = 0; i < n && static_cast<std::size_t>(i + 1) * 5 <= capacity; ++i) {
    std::uint8_t* e = list + i * 5;
    e[0] = static_cast<std::uint8_t>(i);
    e[1] = kHeaderOffset & 0xFF, e[2] = kHeaderOffset >> 8;
    e[3] = kHeaderSegment & 0xFF, e[4] = kHeaderSegment >> 8;
  }
  return true;
}

bool ReadDeviceHeader(std::uint16_t segment, std::uint16_t offset, std::uint8_t header[18]) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  Record(s, "header");
  std::memset(header, 0, 18);
  if (segment != kHeaderSegment || offset != kHeaderOffset) return true;  // no driver there
  header[0] = header[1] = header[2] = header[3] = 0xFF;  // the last driver of the chain
  header[4] = 0x00, header[5] = 0xC8;                     // character device, IOCTL
  // The name fills its eight bytes exactly; the terminating zero is not copied.
  std::memcpy(header + 10, kDeviceName, 8);
  return true;
}

int OpenDevice(std::string_view name) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  Record(s, "open " + std::string(name));
  if (s.fake && s.fakeDisc.openFails) return 0;
  if (DriveCount(s) == 0 || !EqualNoCase(name, kDeviceName)) return 0;
  // Each open gives the same handle, so a single close ends them all.
  s.deviceOpen = true;
  return kHandle;
}

void CloseDevice(int handle) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  Record(s, "close");
  if (handle == kHandle) s.deviceOpen = false;
}

// Two kinds of failure: false means the host's call failed, while true with carry set is an error
// from DOS or the driver, with its code in result.
bool Ioctl(int handle, bool write, std::uint16_t count, std::uint8_t* buffer, std::uint16_t& result, bool& carry) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  // With a count of 0 the buffer is not read, and -1 matches no request.
  const int code = count > 0 ? buffer[0] : -1;
  std::string line = std::string("ioctl ") + (write ? "write " : "read ") + std::to_string(code);
  if (!write && code == 11 && count > 1) line += " track " + std::to_string(buffer[1]);
  Record(s, line);
  if (s.fake && s.fakeDisc.hostFails) return false;
  carry = false;
  result = count;
  if (handle != kHandle || !s.deviceOpen) {
    carry = true;
    result = 6;  // invalid handle
    return true;
  }
  if (write) {
    if (code == 2) {  // reset the drive
      if (s.fake && s.fakeDisc.resetFails) {
        carry = true;
        result = 0x15;  // drive not ready
      }
      StopPlayer(s.player);
    }
    return true;
  }
  // The driver answers with the whole structure of the request's code,
  // whatever count DOS passed.
  if (code == 10) {  // audio disk information
    // Scanned afresh on each request, so changed files show. A track already playing keeps its
    // open file, but the tracks after it come from the new copy.
    s.disc = DiscOf(s, 0);
    if (s.disc.low == 0) return true;  // no disc: nothing is written
    buffer[1] = static_cast<std::uint8_t>(s.disc.low);
    buffer[2] = static_cast<std::uint8_t>(s.disc.high);
    Put32(buffer + 3, HsgToRedBook(s.disc.leadOut));
  } else if (code == 11) {  // audio track information
    const int n = buffer[1];
    if (s.disc.low == 0 || n < s.disc.low || n > s.disc.high) return true;  // no such track: nothing written
    Put32(buffer + 2, HsgToRedBook(s.disc.tracks[static_cast<std::size_t>(n - s.disc.low)].start));
    buffer[6] = 0x01;  // an audio track
  }
  return true;
}

bool DeviceRequest(int drive, std::uint8_t* request) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  const int command = request[2];
  std::string line = "request " + std::to_string(drive);
  if (command == 133) line += " stop";
  else if (command == 132) line += " play " + std::to_string(Get32(request + 14)) + " " + std::to_string(Get32(request + 18));
  else line += " command " + std::to_string(command);
  Record(s, line);
  if (s.fake && s.fakeDisc.hostFails) return false;
  const int n = DriveCount(s);
  if (drive < kFirstDrive || drive >= kFirstDrive + n) return true;  // not a CD-ROM drive: no answer
  std::uint16_t status;
  if (command == 133) {
    StopPlayer(s.player);
    status = kDone;
  } else if (command == 132 && request[0] >= 22 && request[13] == 0) {
    // The start lies in bytes 14 to 17 and the sector count in 18 to 21, hence the length of at
    // least 22 asked for above.
    status = Play(s, Get32(request + 14), Get32(request + 18));
  } else {
    // A play request that is too short or has another value in byte 13 ends here too, with status
    // 8103h.
    status = kError | kDone | kUnknownCommand;
  }
  request[3] = static_cast<std::uint8_t>(status & 0xFF);
  request[4] = static_cast<std::uint8_t>(status >> 8);
  return true;
}

void UseFakeDrive(const FakeDisc* disc) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  StopPlayer(s.player);
  s.fake = disc != nullptr;
  s.fakeDisc = disc ? *disc : FakeDisc{};
  s.record.clear();
  s.deviceOpen = false;
  s.disc = Disc{};
  s.folders.clear();
  s.foldersRead = false;
  // The old mappings go before the fake folder is set. Back on the virtual discs, the cleared
  // foldersRead makes the next drive count read GX_CDROM and map its folders again.
  for (int i = 0; i < kMaxDrives; ++i) MapDrive(static_cast<char>('A' + kFirstDrive + i), "");
  if (disc && !disc->folder.empty()) MapDrive('A' + kFirstDrive, disc->folder);
}

std::vector<std::string> FakeRequests() {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  return s.record;
}

std::uint32_t HsgToRedBook(std::uint32_t sector) {
  // Addresses on the disc start two seconds (150 sectors) in, and 4500 sectors make a minute.
  // Sector 5000 becomes 5150: minute 1, second 8, frame 50, or 010832h.
  const std::uint32_t f = sector + 150;
  return ((f / 4500) << 16) | (((f / 75) % 60) << 8) | (f % 75);
}

int PullDiscAudio(float* out, int frames, int& channels, int& rate) {
  State& s = S();
  // Decoding runs under the lock, so a request waits for it, and the audio thread waits while a
  // folder is scanned.
  std::lock_guard<std::mutex> g(s.lock);
  Player& p = s.player;
  while (p.file && p.secondsLeft > 0) {
    // Rounded up, so a last fraction of a frame still asks for one and the countdown reaches its
    // end.
    const int want = std::min<int>(frames, static_cast<int>(std::ceil(p.secondsLeft * p.rate)));
    const sf_count_t got = sf_readf_float(p.file, out, want);
    if (got > 0) {
      channels = p.channels;
      rate = p.rate;
      p.secondsLeft -= static_cast<double>(got) / p.rate;
      // A block holds frames of one track only and may be short, since the next track can differ
      // in rate and channels.
      return static_cast<int>(got);
    }
    // The end of a track: the next one with sound follows, until the disc ends.
    const double left = p.secondsLeft;
    int n = p.track + 1;
    while (n <= s.disc.high && !OpenTrack(s, n, 0)) ++n;
    if (n > s.disc.high) break;
    p.secondsLeft = left;
  }
  // Reached when the time is used up, the disc has ended or nothing was playing.
  StopPlayer(p);
  return 0;
}

}  // namespace platform::cdrom

namespace platform::detail {
int DiscPull(float* out, int frames, int& channels, int& rate) {
  return cdrom::PullDiscAudio(out, frames, channels, rate);
}
}  // namespace platform::detail
