// A scratch folder for a process that runs many inputs in one go (fuzz
// targets, benchmarks): made once, entered as the current directory, removed
// when the process ends; no keys to press, so every wait for a key of the
// tools ends at once.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/tconsole.h"

namespace gxtest {

// prefix names the folder under /tmp ("gxfuzz-scengen").
inline void EnterScratchFolder(const char* prefix) {
  static bool ready = [prefix] {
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

}  // namespace gxtest
