// shipcost.dat of any content: a catalogue whose classes all lie in their
// groups, or a fatal report through the log.
#include "shipyard/shipyard.h"
#include "tests/fuzz/tool_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  toolfuzz::EnterScratchFolder();
  toolfuzz::InputFile in(data, size);
  shipyard::catalogue cat;
  toolfuzz::MayEndFatally([&] {
    shipyard::read_catalogue(in.get(), cat);
    if (cat.Menu_count < shipyard::kMinMenuCount || cat.Main_menu.size() != static_cast<std::size_t>(cat.Menu_count) ||
        cat.Unit_types.size() != static_cast<std::size_t>(cat.Menu_count - 6))
      std::abort();
    for (std::size_t g = 0; g < cat.Unit_types.size(); ++g) {
      auto& group = cat.Unit_types[g];
      if (group.is_empty()) continue;
      group.rewind();
      for (;;) {
        if (group.item()->Class != static_cast<int>(g) || group.item()->Cost < 0) std::abort();
        if (group.at_end()) break;
        group.next();
      }
    }
  });
  return 0;
}
