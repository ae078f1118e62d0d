// A first installation: GXSTART writes GX.INI from the template, and the
// game then starts with it.
#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/support/menu_keys.h"
#include "tests/support/proc.h"
#include "tests/support/startup_data.h"
#include "tests/support/tempdir.h"

namespace {

TEST(FirstInstallation, ConfiguratorMakesASettingsFileTheGameAccepts) {
  gxtest::TempDir dir;
  dir.CopyFromRun();
  gxtest::WriteStartupData(dir);
  ::unlink(dir.File("GX.INI").c_str());  // none yet
  const std::string head = "; Graxor\r\nVESAgranularity=0\r\nPort=220\r\nIRQ=7\r\nDMA=1\r\n";
  // Only the part after head is kept, so the check below can put changed values before it and
  // require the remainder byte for byte.
  const std::string rest = gxtest::TemplateWithEveryKey(head).substr(head.size());
  dir.Write("GXPROTO.DAT", head + rest);
  gxtest::ProcOptions opt;
  opt.cwd = dir.path();
  // These differ from the template's 220, 7 and 1, so values merely copied from it would fail the
  // check: A240 must give Port=240, I5 IRQ=5 and D3 DMA=3.
  opt.env["BLASTER"] = "A240 I5 D3 H5 T6";
  auto r = gxtest::RunProc(gxtest::ProgramPath("GXSTART"), {}, opt);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("Sound card detected!"), std::string::npos);
  EXPECT_EQ(dir.Read("GX.INI"), "; Graxor\r\nVESAgranularity=64\r\nPort=240\r\nIRQ=5\r\nDMA=3\r\n" + rest);
  dir.Write("keys.txt", gxtest::kQuitFromMainMenu);
  // Both runs share opt, so GXMAIN starts in the folder where GXSTART left GX.INI, with BLASTER
  // still set.
  opt.env["GX_KEYS"] = dir.File("keys.txt");
  auto g = gxtest::RunProc(gxtest::ProgramPath("GXMAIN"), {}, opt);
  ASSERT_FALSE(g.timedOut);
  EXPECT_EQ(g.exitCode, 0) << g.out;
}

}  // namespace
