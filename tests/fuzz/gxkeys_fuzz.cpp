// GX_KEYS scripts: any file is either run or refused with a message, never
// a crash.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/clock.h"
#include "platform/events.h"
#include "platform/exitchain.h"
#include "platform/input_internal.h"
#include "platform/keyboard.h"

// Writes each input to one temporary file reused for the whole process, points GX_KEYS at it, and
// pumps events inside RunProgram while a script is pending. The exit chain, keyboard and script
// state are reset first, so no input inherits them from the one before.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::string path = [] {
    char tmpl[] = "/tmp/gxkeys_fuzz_XXXXXX";
    int fd = mkstemp(tmpl);
    if (fd >= 0) close(fd);
    static std::string made = tmpl;
    // The handler captures nothing, so the path it unlinks has to be static.
    std::atexit([] { unlink(made.c_str()); });
    return made;
  }();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  setenv("GX_HEADLESS", "1", 1);
  setenv("GX_KEYS", path.c_str(), 1);
  platform::ResetExitChain();
  platform::KeyboardReset();
  platform::detail::ScriptReset();
  platform::SetTimeSource([] { return 1e7; });  // every event is due
  platform::RunProgram([] {
    // The bound of 64 rounds ends the run even if the script stays pending.
    for (int i = 0; i < 64 && platform::detail::ScriptPending(); ++i) {
      platform::PumpEvents();
      platform::BiosFlushKeys();
    }
  });
  platform::SetFastWaits(false);
  platform::SetTimeSource(nullptr);
  return 0;
}
