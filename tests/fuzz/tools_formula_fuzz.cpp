// Dice formulas of any content: evaluated, or ended through the log with
// "Error: NAN" or a division by zero; never a crash.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/crand.h"
#include "platform/exitchain.h"
#include "platform/tconsole.h"
#include "tests/fuzz/tool_files.h"
#include "tools/tools.h"
#include "tools/tools_old.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  toolfuzz::EnterScratchFolder();
  // A formula is one line of a data file: at most 200 characters, no NUL.
  std::string text(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 200));
  text = text.substr(0, text.find('\0'));
  for (int form = 0; form < 2; ++form) {
    platform::CSrand(1);
    try {
      if (form == 0) tools::calculate(text.c_str());
      else tools::early::calculate(text.c_str());
    } catch (const platform::HaltRequest& h) {
      if (h.code != 1) std::abort();
    }
  }
  return 0;
}
