// formula.dat of any content: read into its three settings, its formula
// evaluated and the side centres laid out; a formula that does not parse
// ends through the log, and nothing else ends the program.
#include "platform/crand.h"
#include "randgen/GRXSTRAT.h"
#include "tests/fuzz/tool_files.h"
#include "tools/tools_old.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  toolfuzz::EnterScratchFolder();
  toolfuzz::InputFile in(data, size);
  randgen::formula_settings s;
  randgen::read_formulas(in.get(), s);
  if (s.Formula.length() > tools::kMaxLine) std::abort();
  // At most a thousand sides: enough to reach every branch of the circle.
  const int sides = s.Number_of_sides < 0 ? 0 : s.Number_of_sides % 1000;
  tools::list<tools::point> centres;
  for (int i = 0; i < sides; ++i) centres.append(new tools::point);
  randgen::set_points(centres, sides, randgen::Circle, s.Map_size, tools::point(), s.Map_size);
  platform::CSrand(1);
  toolfuzz::MayEndFatally([&] { tools::early::calculate(s.Formula); });
  return 0;
}
