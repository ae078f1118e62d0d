// The data set generator as the build runs it: its command line and its
// failures.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/proc.h"
#include "tests/support/tempdir.h"

namespace {

// Runs the built generator as a child process and judges it from outside, by exit code, error text
// and the files it leaves. Each test has its own temporary folder, which is also the child's
// working directory. Exit code 2 means a refused command line, 1 a folder that cannot be made, 0
// success.
std::string Generator() { return std::string(GX_BUILD_DIR) + "/datagen/gxdatagen"; }

TEST(DatagenProgram, RefusesBadCommandLines) {
  gxtest::TempDir dir;
  gxtest::ProcOptions opt;
  opt.cwd = dir.path();
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The last case gives --out a proper value, so only --colour is left to refuse.
  const Case cases[] = {
      {{}, "usage"},
      {{"--out"}, "needs a value"},
      {{"--out", dir.path(), "--colour"}, "unknown argument --colour"},
  };
  for (const Case& c : cases) {
    auto r = gxtest::RunProc(Generator(), c.args, opt);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST(DatagenProgram, ReportsAnUnwritableFolder) {
  gxtest::TempDir dir;
  // A regular file cannot hold entries, so making plain/run fails even for root, whom permission
  // bits would not stop.
  dir.Write("plain", "a file, not a folder");
  gxtest::ProcOptions opt;
  opt.cwd = dir.path();
  auto r = gxtest::RunProc(Generator(), {"--out", dir.File("plain/run")}, opt);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot create the folder"), std::string::npos) << r.err;
}

TEST(DatagenProgram, WritesTheWholeSet) {
  gxtest::TempDir dir;
  gxtest::ProcOptions opt;
  opt.cwd = dir.path();
  opt.timeoutMs = 120000;
  auto r = gxtest::RunProc(Generator(), {"--out", dir.File("run"), "--contact", dir.File("sheets")}, opt);
  // Stops here on failure, showing the generator's error text instead of twelve missing files.
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const char* f : {"run/graxpal.pcx", "run/GXPLAY.PCX", "run/cruiser1.img", "run/GROWL2.VOC",
                        "run/REPULSE.VOC", "run/NAMES.DAT", "run/GXPROTO.DAT", "run/DEFAULT.GXB",
                        "sheets/palette.png", "sheets/overview.png", "sheets/sounds.png", "sheets/blast3.img.png"})
    EXPECT_TRUE(dir.Exists(f)) << f;
}

}  // namespace
