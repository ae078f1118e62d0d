// The two file utilities of the launch: copying the mission file and its
// checksum, which every station publishes to show that it holds the same
// mission.
#include <cstdio>
#include <string>

#include "game/GXvar.h"
#include "game/gx_start.h"
#include "game/gxnet.h"
#include "platform/dosfile.h"
#include "platform/exitchain.h"

namespace gx {

Boolean FileCopy(std::string_view source, std::string_view destination) {
  // The copy goes through a temporary file that replaces the destination
  // only when it is whole, so a failed copy leaves the destination as it
  // was; no file stays open whatever happens.
  const int err = platform::CopyFileKeepDate(source, destination);
  if (err == 0) return true;
  const std::string what = "Cannot copy " + std::string(source) + " to " + std::string(destination) +
                           " - DOS error #" + std::to_string(err);
  log(what);
  NetLogLine("[" + what + "]");
  if (err == platform::kDosDiskFull) {
    ErrText = what;
    platform::Halt(ErrDisk);
  }
  return false;
}

std::string FileChksum(std::string_view fileName) {
  int err = 0;
  const auto data = platform::ReadBinaryFile(fileName, &err);
  if (!data) return std::string(FileChksumMissing);
  std::uint32_t s = 0;
  for (std::uint8_t b : *data) {
    s += b;
    s = (s << 1) | (s >> 31);
  }
  return std::to_string(static_cast<Longint>(s));
}

}  // namespace gx
