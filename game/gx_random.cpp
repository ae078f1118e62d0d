#include "game/gx_random.h"

#include "game/GXvar.h"
#include "platform/clock.h"

namespace gx {

namespace {
// One step of the 32-bit linear congruential generator.
std::uint32_t Step() {
  std::uint32_t s = static_cast<std::uint32_t>(RandSeed);
  s = s * 134775813u + 1u;
  RandSeed = static_cast<Longint>(s);
  return s;
}
}  // namespace

Word Random(Word n) {
  std::uint32_t s = Step();
  if (n == 0) return 0;
  return static_cast<Word>((static_cast<std::uint64_t>(s) * n) >> 32);
}

Real RandomReal() {
  Step();
  return (static_cast<Real>(RandSeed) + 2147483648.0L) / 4294967296.0L;
}

void Randomize() {
  // The time of day as the DOS clock gives it: hours, minutes, seconds and
  // hundredths packed into one 32-bit value.
  const platform::TimeOfDay now = platform::GetTimeOfDay();
  const std::uint32_t seed = (static_cast<std::uint32_t>(now.hour) << 24) |
                             (static_cast<std::uint32_t>(now.minute) << 16) |
                             (static_cast<std::uint32_t>(now.second) << 8) |
                             static_cast<std::uint32_t>(now.hundredths);
  RandSeed = static_cast<Longint>(seed);
}

}  // namespace gx
