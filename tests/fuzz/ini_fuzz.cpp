// Fuzzes the settings reader: any GX.INI must load without a crash and
// without writing outside the table, and the template writer must cope with
// any template.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "game/GXvar.h"
#include "game/ini.h"
#include "platform/exitchain.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::string dir = [] {
    char tmpl[] = "/tmp/gxfuzz-ini-XXXXXX";
    std::string d = mkdtemp(tmpl) ? tmpl : "/tmp";
    return d;
  }();
  if (chdir(dir.c_str()) != 0) return 0;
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
