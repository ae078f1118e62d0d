// CD audio: background music from the audio tracks of a CD. The first
// CD-ROM drive's driver is found through the CD-ROM extension and opened
// for IOCTL requests; each music request plays a random track of a
// category ("TITLE", "BATTLE", "SETUP") as the game's own CD lists them in
// GX.CDI, or a random track of any other audio CD, and logs its steps in
// GX.LOG.
#pragma once

#include <string>
#include <string_view>

#include "game/gxtypes.h"

namespace gx {

// The drive and the disc, as the extension and the driver answer.
struct CDInfoRecord {
  Word NumCD = 0;     // CD-ROM drive letters
  char DrvChar = 0;   // letter of the first one
  Byte DrvNo = 0;     // its drive number (0 = A)
  Byte LoTrack = 0;   // lowest and highest track of the disc
  Byte HiTrack = 0;
  Longint LdAdr = 0;  // lead-out address (Red Book)
};
extern CDInfoRecord CDInfo;

// The track list of the disc in the drive, read from its GX.CDI into a
// table of its own: the disc's name and the category of each track. Only
// CDNAME is cleared before a disc's list is read.
constexpr int MaxCDTracks = 99;
struct CDTrackTable {
  PStr<80> CDNAME;
  Arr<PStr<80>, 1, MaxCDTracks> Track;
};
extern CDTrackTable CDTracks;
// Reads a track list file into CDTracks: "CDNAME" and the keys "Track" and a
// track number 1..99 (Track1, Track2 ...), in any case; every other line is
// ignored. Returns 0, or the DOS error code when the file cannot be opened.
int LoadCDTrackList(std::string_view fileName);

extern Word CDHandle;          // DOS handle of the driver's device, 0 when none was opened
extern std::string CDDriverName;
extern Word CDStatus;          // result of the last IOCTL call or device request
// CD music is on: the setting "CDaudio" is "ON" and the drive was found.
extern Boolean CDaudioEnable;
extern Boolean CDaudioInitialized;
extern std::string CDROMpath;  // root of the drive ("D:\")
extern Boolean GXCDindrive;    // the last music request found the game's CD

// Finds and opens the CD-ROM driver and switches CD music on or off, with
// the console lines "CD-ROM recognized." and "CD-ROM enabled." or "CD-ROM
// not found!" and "CD-ROM disabled.".
void CDinit();
// Plays a random track of the category; nothing when CD music is off.
void gxCDaudio(std::string_view category);
// Stops the music; true when the drive took the request.
Boolean CDStop();
// Plays the given sectors from the start of the track (0: a random track
// of the disc, the last one never drawn); true when the drive took it.
Boolean CDPlayAudio(Byte track, Longint sectors);
// The track's first sector (HSG).
Longint CDGetTrackStart(Byte track);
// Red Book address (frame, second, minute in the low three bytes) to HSG
// sector: minute x 4500 + second x 75 + frame - 150.
Longint Red2HSG(Longint address);
// The drive count, the first drive and the disc's tracks, read afresh.
void CDInitInfo();
// Looks for the game's CD: CDROMpath, its GX.CDI and GXCDindrive.
void CheckGameCD();
// Resets the drive; false when the drive refused.
Boolean CDReset();
// DOS IOCTL read (write false) or write of count bytes of the control block
// on CDHandle; CDStatus := DOS's result word; false when DOS reports an
// error.
Boolean CDIoctl(bool write, Word count, std::uint8_t* buffer);
// The module's initialisation: CD music off, CDinit not run.
void gxCDRomInitialization();

}  // namespace gx
