// Fuzzes the settings reader: any GX.INI must load without a crash and
// without writing outside the table, and the template writer must cope with
// any template.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/GXvar.h"
#include "game/ini.h"
#include "platform/exitchain.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = gxfuzz::EnterScratchDir("gxfuzz-ini");
  if (!ready) std::abort();
  std::FILE* f = std::fopen("GX.INI", "wb");
  if (!f) return 0;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  gx::IniInitialization();
  try {
    gx::Loadgxini();
  } catch (const platform::HaltRequest&) {
  }
  gx::WriteIniFile("OUT.INI", "GX.INI");
  return 0;
}
