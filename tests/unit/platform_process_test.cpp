// DOS program names map to the system's programs, and command tails reach
// them as argument vectors.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/process.h"
#include "tests/support/tempdir.h"

namespace {

TEST(Process, DosNamesFindTheProgramAndTailsBecomeArguments) {
  gxtest::TempDir dir;
  gxtest::ChangeDir cd(dir.path());
  dir.Write("GRXSCN", "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > args.txt\nexit 3\n");
  ::chmod(dir.File("GRXSCN").c_str(), 0755);
  dir.Write("notexec", "x");
  EXPECT_EQ(platform::ProgramForDosName("grxscn.exe"), "./GRXSCN");
  EXPECT_EQ(platform::ProgramForDosName("GRXRND.EXE"), "");
  EXPECT_EQ(platform::ProgramForDosName("NOTEXEC.EXE"), "");
  // A tail with shell syntax is only text to the program.
  EXPECT_EQ(platform::ExecDosProgram("GRXSCN.EXE", " external  my;file$(x).scn "), 3);
  EXPECT_EQ(dir.Read("args.txt"), "[external]\n[my;file$(x).scn]\n");
  EXPECT_EQ(platform::ExecDosProgram("GRXRND.EXE", ""), -1);
}

TEST(Process, CommandTailSplitsAtBlanks) {
  EXPECT_EQ(platform::SplitCommandTail(""), std::vector<std::string>{});
  EXPECT_EQ(platform::SplitCommandTail(" external BATTLE.SCN"),
            (std::vector<std::string>{"external", "BATTLE.SCN"}));
}

}  // namespace
