/*
 * Produces a repeatable sequence of 15-bit numbers from one 32-bit state, g_next, which the
 * seeding functions set and each CRand call advances.
 */
#include "platform/crand.h"

#include <cstdlib>
#include <ctime>

#include "platform/environment.h"

namespace platform {
namespace {
std::uint32_t g_next = 1;  // the C library starts as if seeded with 1
}

void CSrand(std::uint32_t seed) { g_next = seed; }

void CSrandTime() {
  std::string seed = GetEnv("GX_SEED");
  if (!seed.empty()) {
    CSrand(static_cast<std::uint32_t>(std::strtoul(seed.c_str(), nullptr, 10)));
    return;
  }
  CSrand(static_cast<std::uint32_t>(std::time(nullptr)));
}

int CRand() {
  g_next = g_next * 1103515245u + 12345u;
  return static_cast<int>((g_next >> 16) & 0x7FFF);
}

int CRandN(int n) {
  // Multiplies before dividing: a draw of 16384 with n = 6 gives 98304 / 32768 = 3.
  int r = CRand();
  return static_cast<int>(static_cast<std::int32_t>(r) * n / 32768);
}

}  // namespace platform
