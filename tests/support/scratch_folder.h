// A scratch folder for a process that runs many inputs in one go (fuzz
// targets, benchmarks): made once, entered as the current directory, removed
// when the process ends; headless, so no window or audio device opens; no
// keys to press, so every wait for a key of the tools ends at once.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/tconsole.h"

namespace gxtest {

// prefix names the folder under /tmp ("gxfuzz-scengen").
inline void EnterScratchFolder(const char* prefix) {
  static bool ready = [prefix] {
    ::setenv("GX_HEADLESS", "1", 1);
    std::string tmpl = std::string("/tmp/") + prefix + "-XXXXXX";
    if (!mkdtemp(tmpl.data()) || chdir(tmpl.c_str()) != 0) std::abort();
    static std::string folder = tmpl;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    });
    platform::ConsoleSetScript("");
    return true;
  }();
  (void)ready;
}

// Writes an input as a file of the scratch folder. The old file is removed
// first: a file truncated and written again is flushed to the disk at once
// by some file systems, which would slow a fuzzer down to the disk's pace.
inline void WriteScratchFile(const char* name, const void* data, std::size_t size) {
  std::remove(name);
  std::FILE* f = std::fopen(name, "wb");
  if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) std::abort();
}

// Silences the programs' console output, which every refused input would
// print (libFuzzer reports on the error stream).
inline void SilenceStdout() {
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
}

}  // namespace gxtest
