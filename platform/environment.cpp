/*
 * Queries the process environment afresh on each call.
 */
#include "platform/environment.h"

#include <cstdlib>
#include <cstring>

namespace platform {

bool Headless() {
  const char* v = std::getenv("GX_HEADLESS");
  // Even "no" or "00" gives true.
  return v && *v && std::strcmp(v, "0") != 0;
}

std::string GetEnv(const char* name) {
  const char* v = std::getenv(name);
  // Building a string from null is undefined.
  return v ? std::string(v) : std::string();
}

}  // namespace platform
