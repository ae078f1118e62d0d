// Any bytes as a voice file: the game's reader either refuses them (no
// signature) or gives a sound no longer than the file, silent at both ends,
// without reading outside the input.
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/MorvUlvo.h"

namespace {
void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "voice file: %s\n", what);
    std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> file(data, data + size);
  std::vector<std::uint8_t> s;
  if (!gx::DecodeVOC(file, s)) {
    Check(s.empty(), "a refused file gave samples");
    return 0;
  }
  Check(s.size() <= size, "more samples than bytes");
  const std::size_t ends = std::min<std::size_t>(gx::DeclickSamples, s.size());
  for (std::size_t i = 0; i < ends; ++i) Check(s[i] == 0x80 && s[s.size() - 1 - i] == 0x80, "an end not silenced");
  return 0;
}
