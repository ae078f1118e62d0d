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
#include "tests/support/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gxtest::EnterScratchFolder("gxfuzz-ini");
  gxtest::WriteScratchFile("GX.INI", data, size);
  gx::IniInitialization();
  try {
    gx::Loadgxini();
  } catch (const platform::HaltRequest&) {
  }
  gx::WriteIniFile("OUT.INI", "GX.INI");
  std::remove("OUT.INI");
  return 0;
}
