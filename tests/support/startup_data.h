// Stand-ins for the data files the game reads at start-up (the image sets,
// the palette picture and the sounds), written only where a test folder
// lacks the real ones, so the start-up runs even before the data set is
// built.
#pragma once

#include <string>

#include "game/GXinit.h"
#include "game/gxsoundfiles.h"
#include "tests/support/tempdir.h"

namespace gxtest {

inline void WriteStartupData(const TempDir& dir, bool sounds = false) {
  auto put = [&](const std::string& name, const std::string& content) {
    if (!dir.Exists(name)) dir.Write(name, content);
  };
  for (const auto& set : gx::ImageSetList) put(set.file, "");  // no sprite blocks
  std::string pcx(128, '\0');
  pcx[0] = 10;  // manufacturer
  pcx[1] = 5;   // version with a palette
  pcx[2] = 1;   // run-length coded
  pcx[3] = 8;   // bits per pixel
  pcx[65] = 1;  // one plane
  pcx += '\x0C';
  pcx += std::string(768, '\x40');
  put("graxpal.pcx", pcx);
  if (!sounds) return;
  // One sound block of 64 silent samples.
  std::string voc = "Creative Voice File\x1a";
  voc += std::string("\x1a\0\x0a\x01\x29\x11", 6);
  voc += std::string("\x01\x42\0\0\xa6\0", 6) + std::string(64, '\x80') + std::string(1, '\0');
  for (const gx::SoundFile& s : gx::SoundFileList) put(s.file, voc);
}

}  // namespace gxtest
