// Dice formulas of any content: evaluated, or ended through the log with
// "Error: NAN" or a division by zero; never a crash.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <cstdlib>
#include <string>

#include "platform/crand.h"
#include "platform/exitchain.h"
#include "platform/tconsole.h"
#include "tools/tools.h"
#include "tools/tools_old.h"

namespace {
bool Setup() {
  char tmpl[] = "/tmp/gxfuzz-formula-XXXXXX";
  if (!mkdtemp(tmpl) || chdir(tmpl) != 0) std::abort();
  static std::string folder = tmpl;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
  platform::ConsoleSetScript("");
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool ready = Setup();
  (void)ready;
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
