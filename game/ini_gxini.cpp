// Loadgxini: the game's settings record from GX.INI. It fills the game's
// globals, so it is part of the game and not of the settings store's
// library.
#include <string>

#include "game/GXvar.h"
#include "game/gxCDRom.h"
#include "game/ini.h"
#include "platform/exitchain.h"

namespace gx {

namespace {
// Text that is not a number reads as 0, so such an entry sets its field to 0 instead of leaving
// the old value.
Integer Num16(std::string_view key) { return ToInteger(ReadNumber(GetUpperIniString(key))); }
}  // namespace

void Loadgxini() {
  LoadIniFile("GX.INI");
  CDaudioEnable = GetUpperIniString("CDaudio") == "ON";
  // Set before the lookup, so any value other than KEYBOARD or JOYSTICK ends up as 1.
  gxini.ConsoleControl = 1;
  {
    std::string v = GetUpperIniString("Control");
    if (v == "KEYBOARD") gxini.ConsoleControl = 1;
    if (v == "JOYSTICK") gxini.ConsoleControl = 2;
  }
  gxini.MasterVolume = Num16("MasterVolume");
  gxini.SFXvolume = Num16("SFXvolume");
  gxini.VoiceVolume = Num16("VoiceVolume");
  gxini.CDvolume = Num16("CDvolume");
  gxini.Gamma = ReadReal(GetUpperIniString("Gamma"));
  gxini.Subframes = Num16("SubFrames");
  {
    // The range test comes before the division, so 0 never becomes a divisor. The field holds how
    // many granularity steps make up 64 KB: 4 gives 16, 64 gives 1, and 48 also gives 1 because
    // the division drops the remainder.
    Longint g = ReadNumber(GetUpperIniString("VESAgranularity"));
    if (g < 1 || g > 64) {
      ErrText = "VESA granularity invalid.  VESA BIOS is probably not installed.";
      platform::Halt(ErrEnvironment);
    }
    gxini.VESAgranularity = static_cast<Integer>(64 / g);
  }
  {
    // Any text but ON or OFF leaves the field as it was; BitmappedCapShips and SoundDriver below
    // work the same way.
    std::string v = GetUpperIniString("Sound");
    if (v == "ON") gxini.Sound = true;
    if (v == "OFF") gxini.Sound = false;
  }
  {
    std::string v = GetUpperIniString("BitmappedCapShips");
    if (v == "ON") gxini.BitCaps = true;
    if (v == "OFF") gxini.BitCaps = false;
  }
  {
    std::string v = GetUpperIniString("SoundDriver");
    if (v == "SB") gxini.SoundDriver = SB;
    if (v == "SBALT") gxini.SoundDriver = SBalt;
  }
  gxini.SoundVoices = Num16("Voices");
  gxini.SoundIRQ = Num16("IRQ");
  gxini.SoundDMA = Num16("DMA");
  {
    // The port is read as hexadecimal without a prefix, so 220 gives 2 * 256 + 2 * 16 = 544.
    Integer port = 0;
    Boolean error = false;
    HexToInt(GetUpperIniString("Port"), port, error);  // an invalid port reads as 0
    gxini.SoundPort = port;
  }
  gxini.NetworkModemPort = Num16("Modemport");
  gxini.NetworkModemSpeed = ReadNumber(GetUpperIniString("ModemSpeed"));
  // Read without the uppercase step, so the name keeps its case.
  gxini.NetworkName = GetIniString("CallSign");
  gxini.FrameAdvance = Num16("FrameAdvance");
  gxini.NetLog = Num16("NetLog");
  gxini.Difficulty = Num16("Difficulty");
}

}  // namespace gx
