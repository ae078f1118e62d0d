// The CD-ROM extension and its device driver as the game's CD audio reaches
// them: the installation check, the drive device list, the driver's device
// header, a DOS handle on the driver's character device for IOCTL requests,
// and device requests (play and stop audio).
//
// The drives are virtual discs: GX_CDROM names one folder per drive,
// separated by ":" (the first is drive D:). A folder holds the disc's files
// (GX.CDI) and one audio file per track, named TRACK and the track's number
// with the extension WAV, FLAC or OGG (any case: track02.flac). The tracks
// lie one after another on the disc in the order of their numbers, each as
// long as its file; a number between the lowest and the highest without a
// file is a track of no length. Played audio goes to the audio output,
// 75 sectors a second. Tests put a fake drive in their place that answers
// from a scripted disc and records every request.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::cdrom {

// Installation check: the number of CD-ROM drive letters and the first
// one's drive number (0 = A). False when the host's call failed.
struct Install {
  int drives = 0;
  int firstDrive = 0;
};
bool InstallationCheck(Install& out);

// One 5-byte entry per drive (sub-unit, offset and segment of the
// driver's device header), written only as far as capacity allows.
// False when the host's call failed.
bool DriveDeviceList(std::uint8_t* list, std::size_t capacity);

// The first 18 bytes of the device header at segment:offset.
bool ReadDeviceHeader(std::uint16_t segment, std::uint16_t offset, std::uint8_t header[18]);

// Opens the driver's character device by its name: a DOS handle, 0 when no
// such device exists. CloseDevice gives it back.
int OpenDevice(std::string_view name);
void CloseDevice(int handle);

// DOS IOCTL read (write = false, function 4402h) or write (4403h) of count
// bytes of buffer on the handle: result is DOS's AX (the count, or an error
// code with carry set). The driver writes the whole answer of the request's
// code (7 bytes for the audio disk and track information) whatever the
// count. False when the host's call failed.
bool Ioctl(int handle, bool write, std::uint16_t count, std::uint8_t* buffer, std::uint16_t& result,
           bool& carry);

// Passes a device request to the driver of the drive; the driver writes
// its status into bytes 3 and 4. False when the host's call failed.
bool DeviceRequest(int drive, std::uint8_t* request);

// ---- the fake drive of the tests ----
struct FakeDisc {
  int drives = 1;              // drive letters reported, from D:
  int lowTrack = 1, highTrack = 10;
  std::vector<std::uint32_t> trackStart;  // HSG sector of each track, lowTrack first
  std::uint32_t leadOut = 0;   // HSG sector of the disc's end
  std::string folder;          // the disc's files (GX.CDI), "" for none
  bool hostFails = false;      // every call of the host fails
  bool openFails = false;      // the driver's device cannot be opened
  bool resetFails = false;     // IOCTL write answers with carry
  bool playFails = false;      // play requests answer with the error bit
};
// Puts the fake drive in place of the virtual discs (nullptr: back to them)
// and empties its record.
void UseFakeDrive(const FakeDisc* disc);
// Every call that reached the fake drive, one line each: "check",
// "list", "header", "open NAME", "close", "ioctl read 10",
// "ioctl read 11 track 5", "ioctl write 2", "request 3 stop",
// "request 3 play 1234 32768".
std::vector<std::string> FakeRequests();

// ---- the virtual discs ----
// Red Book address (frame, second and minute in the low three bytes) of an
// HSG sector, and of a track's start: what the driver answers.
std::uint32_t HsgToRedBook(std::uint32_t sector);
// Samples of a playing disc: up to frames frames at the track's own rate
// and channels (out holds 8 floats a frame; a track of more channels is not
// played); 0 when the disc has stopped. The audio output calls it, and
// tests where the output would.
int PullDiscAudio(float* out, int frames, int& channels, int& rate);

}  // namespace platform::cdrom
