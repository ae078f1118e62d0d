/*
 * Brings GX.INI up to date for this machine before the game reads it. GxstartMain loads the old
 * settings into the shared table, lets the video and sound steps overwrite their entries there,
 * and then writes the table back through the template. The table must therefore be allocated first
 * and loaded before detection, or the old values would replace the detected ones. Failures end the
 * program with an exit code instead of returning to the caller.
 */
#include "gxstart/gxstart.h"

#include "game/ini.h"
#include "platform/console.h"
#include "platform/dosfile.h"
#include "platform/exitchain.h"
#include "platform/vesa.h"

namespace gxstart {

namespace {
constexpr int kCurrentMode = 0x101;  // 640x480, 256 colours
constexpr int kTableSize = 100;
constexpr int kExitNoVESA = 1;
}  // namespace

bool isVESA() {
  platform::VesaInfo info = platform::VesaControllerInfo();
  if (info.present) {
    platform::ConsoleWriteLn("VESA VBE detected: " + info.oemName);
    return true;
  }
  platform::ConsoleWriteLn("VESA Video Bios Extensions not detected.");
  platform::ConsoleWriteLn("Graxor can not run without SVGA support.");
  platform::ConsoleWriteLn("");
  platform::ConsoleWriteLn("You may need to install VESA VBE drivers.");
  platform::ConsoleWriteLn("");
  platform::ConsoleWriteLn("Consult the manual and/or software that came with your video card");
  platform::ConsoleWriteLn("or contact your video card manufacturer for VESA VBE drivers");
  platform::Halt(kExitNoVESA);
}

void SetVESAgranularity() {
  gx::SetIniString("VESAgranularity", std::to_string(platform::VesaWindowGranularityKB(kCurrentMode)));
}

// Splits the string at blanks and goes by each token's first letter, which must be a capital.
// BLASTER=A220 I5 D1 T4 stores Port 220, IRQ 5 and DMA 1 and passes over T4. A later token with
// the same letter replaces the earlier value.
void SetSoundCardSettings(const std::vector<std::string>& environment) {
  for (const std::string& entry : environment) {
    if (entry.rfind("BLASTER=", 0) != 0) continue;
    platform::ConsoleWriteLn("Sound card detected!");
    std::string text = entry.substr(entry.find('=') + 1);
    while (!text.empty()) {
      std::size_t blank = text.find(' ');
      std::string token = blank == std::string::npos ? text : text.substr(0, blank);
      // The token and the one character after it leave the text.
      text.erase(0, token.size() + 1 > text.size() ? text.size() : token.size() + 1);
      // Two blanks in a row give an empty token; one character has already been erased, so the
      // loop still moves on, and token[0] is not read from an empty string.
      if (token.empty()) continue;
      if (token[0] == 'A') gx::SetIniString("Port", token.substr(1));
      else if (token[0] == 'I') gx::SetIniString("IRQ", token.substr(1));
      else if (token[0] == 'D') gx::SetIniString("DMA", token.substr(1));
    }
  }
}

namespace {
[[noreturn]] void NotWritten(const std::string& why) {
  platform::ConsoleWriteLn(why);
  platform::ConsoleWriteLn("GX.INI is left as it was.");
  platform::Halt(ExitSettingsNotWritten);
}
}  // namespace

void CheckTemplate() {
  int err = 0;
  std::vector<std::string> missing = gx::MissingTemplateKeys("GXPROTO.DAT", err);
  // Tested before the list, because an unreadable template reports every key as missing.
  if (err != 0) NotWritten("The template GXPROTO.DAT cannot be read (DOS error " + std::to_string(err) + ").");
  if (missing.empty()) return;
  std::string keys;
  for (const std::string& k : missing) keys += (keys.empty() ? "" : ", ") + k;
  NotWritten("The template GXPROTO.DAT has no line for " + keys + ".");
}

void GxstartMain(const std::vector<std::string>& environment) {
  gx::IniInitialization(kTableSize);
  platform::ConsoleWriteLn("GXSTART v1.11");
  // A missing GX.INI leaves the table empty; one that is there but cannot
  // be read would be rewritten with the template's values in place of the
  // player's, so it is left alone.
  int err = gx::LoadIniFile("GX.INI");
  // A file or path that does not exist is accepted, so a first run can create GX.INI from the
  // template.
  if (err != 0 && err != platform::kDosFileNotFound && err != platform::kDosPathNotFound)
    NotWritten("GX.INI cannot be read (DOS error " + std::to_string(err) + ").");
  if (isVESA()) SetVESAgranularity();
  SetSoundCardSettings(environment);
  // Must come before the write, which would drop the settings that have no line in the template.
  CheckTemplate();
  err = gx::WriteIniFile("GX.INI", "GXPROTO.DAT");
  if (err != 0) NotWritten("GX.INI cannot be written (DOS error " + std::to_string(err) + ").");
}

}  // namespace gxstart
