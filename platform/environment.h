// Settings that come from the process environment rather than from the
// game's own files.
#pragma once

#include <string>

namespace platform {

// GX_HEADLESS=1: no window and no audio device; the screen, the palette and
// the sound are kept in memory where tests can read them.
bool Headless();
// The value of an environment variable, empty when unset.
std::string GetEnv(const char* name);

}  // namespace platform
