// Set-up shared by the fuzz targets: each works in a scratch folder of its
// own that is removed when the fuzzer ends, headless, so a fuzz run leaves
// no file behind and opens no window or audio device.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace gxfuzz {

// Switches the programs' layers to headless, makes a new folder under the
// temporary folder, enters it and has it removed at exit. False when the
// folder cannot be made or entered.
inline bool EnterScratchDir(const char* prefix) {
  ::setenv("GX_HEADLESS", "1", 1);
  static std::string dir;
  std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (!::mkdtemp(tmpl.data()) || ::chdir(tmpl.c_str()) != 0) return false;
  dir = tmpl;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    std::filesystem::remove_all(dir, ec);
  });
  return true;
}

// Writes an input as a file of the scratch folder. The old file is removed
// first: a file truncated and written again, or renamed over, is flushed to
// the disk at once by some file systems, which would slow the fuzzing down
// to the disk's pace.
inline void WriteInput(const char* name, const void* data, std::size_t size) {
  std::remove(name);
  std::FILE* f = std::fopen(name, "wb");
  if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) std::abort();
}

// Silences the programs' console output, which every refused input would
// print (libFuzzer reports on the error stream).
inline void QuietConsole() { std::freopen("/dev/null", "w", stdout); }

}  // namespace gxfuzz
