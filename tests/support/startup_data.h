// Stand-ins for the data files the game reads at start-up (the image sets,
// the palette picture and the sounds), written only where a test folder
// lacks the real ones, so the start-up runs even before the data set is
// built; and settings templates the start-up configurator takes.
#pragma once

#include <string>

#include "game/GXinit.h"
#include "game/MorvUlvo.h"
#include "game/gxsoundfiles.h"
#include "game/ini.h"
#include "platform/dosfile.h"
#include "tests/support/tempdir.h"

namespace gxtest {

inline void WriteStartupData(const TempDir& dir, bool sounds = false) {
  auto put = [&](const std::string& name, const std::string& content) {
    if (!dir.Exists(name)) dir.Write(name, content);
  };
  // Each image set holds the blocks the drawing asks of it, each an empty
  // 1x1 sprite: its 14-byte header, the pixel data's offset 5, the end.
  const std::string block("\x13\0\0\0\x01\0\x01\0\x01\0\0\0\0\0\x05\0\0\0\0", 19);
  for (const auto& set : gx::ImageSetList) {
    std::string blocks;
    for (int k = 0; k < set.blocks; ++k) blocks += block;
    put(set.file, blocks);
  }
  std::string pcx(128, '\0');
  pcx[0] = 10;  // manufacturer
  pcx[1] = 5;   // version with a palette
  pcx[2] = 1;   // run-length coded
  pcx[3] = 8;   // bits per pixel
  pcx[65] = 1;  // one plane
  pcx += '\x0C';
  pcx += std::string(768, '\x40');
  put("graxpal.pcx", pcx);
  // One sound block of 64 silent samples. The start-up growl is loaded with
  // sound on and off.
  std::string voc = "Creative Voice File\x1a";
  voc += std::string("\x1a\0\x0a\x01\x29\x11", 6);
  voc += std::string("\x01\x42\0\0\xa6\0", 6) + std::string(64, '\x80') + std::string(1, '\0');
  put(gx::GrowlFile, voc);
  if (!sounds) return;
  for (const gx::SoundFile& s : gx::SoundFileList) put(s.file, voc);
}

// A settings template of the given CR LF lines, followed by a line "Key=0"
// for every key the programs keep that the lines do not name, so that the
// start-up configurator takes it.
inline std::string TemplateWithEveryKey(const std::string& lines) {
  std::string out = lines;
  const std::string upper = platform::UpperAscii("\n" + lines);
  for (const char* key : gx::SettingsKeys)
    if (upper.find("\n" + platform::UpperAscii(key) + "=") == std::string::npos) out += std::string(key) + "=0\r\n";
  return out;
}

}  // namespace gxtest
