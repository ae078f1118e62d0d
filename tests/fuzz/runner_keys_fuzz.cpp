// The headless runner's key scripts: any text is either taken or refused
// with a message, and every span taken is well formed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tests/runner/battle_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<gxrun::KeySpan> spans;
  std::string error;
  if (!gxrun::ParseKeyScript(text, spans, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const auto& s : spans) {
    if (s.first < 0 || s.last < s.first || s.scans.empty()) std::abort();
    for (int scan : s.scans)
      if (scan < 1 || scan > 127) std::abort();
  }
  return 0;
}
