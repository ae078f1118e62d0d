// chance.fil and chance files of any content: the names offered, and the
// classes with their weights, read without writing outside the tables.
#include "randgen/GRXSTRAT.h"
#include "tests/fuzz/tool_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  toolfuzz::EnterScratchFolder();
  {
    toolfuzz::InputFile in(data, size);
    tools::list<tools::string> names;
    randgen::read_chance_list(in.get(), names);
    if (names.population() > static_cast<int>(size) + 1) std::abort();
  }
  toolfuzz::InputFile in(data, size);
  randgen::chance_table t;
  randgen::read_chance_file(in.get(), t);
  if (t.Number_of_types < 0 || t.Type_table.size() != static_cast<std::size_t>(t.Number_of_types) ||
      t.Chance.size() != t.Type_table.size())
    std::abort();
  tools::Integer total = 0;
  for (tools::Integer w : t.Chance) total = tools::Wrap16(total + w);
  if (total != t.Total_chance) std::abort();
  return 0;
}
