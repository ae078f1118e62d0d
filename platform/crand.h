// The random generator of the C library that the DOS tools were built with:
// a linear congruential generator giving 15-bit numbers, 0 to 32767. It is
// our own, with the classic constants of the C library, so that a seed gives
// the same numbers on every machine.
#pragma once

#include <cstdint>

namespace platform {

// srand(): starts the sequence from a seed.
void CSrand(std::uint32_t seed);
// srand(time(NULL)): seeds from the clock, as the tools do at start. When
// the environment sets GX_SEED to a number, that number is the seed instead,
// so that a test run gives the same draws every time.
void CSrandTime();
// rand(): the next number, 0 to 32767.
int CRand();
// The tools' draw of n: rand() x n / 32768 in 32-bit integers, 0 to n - 1
// for a positive n.
int CRandN(int n);

}  // namespace platform
