// GXMAIN's title screen through the real program: it is shown, faded in,
// held, faded out and left for the menus; a title picture that is missing
// or bad ends the program with the picture unit's lines and exit code 1100.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/proc.h"
#include "tests/support/tempdir.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream ss(text);
  std::string line;
  while (std::getline(ss, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

gxtest::ProcResult RunGame(const gxtest::TempDir& dir) {
  dir.Write("keys.txt", "fast on\n");
  gxtest::ProcOptions opt;
  opt.cwd = dir.path();
  opt.env["GX_KEYS"] = dir.File("keys.txt");
  return gxtest::RunProc(gxtest::ProgramPath("GXMAIN"), {}, opt);
}

TEST(GxmainTitle, TheTitleIsShownAndTheProgramGoesOn) {
  gxtest::TempDir dir;
  dir.CopyFromRun();
  auto r = RunGame(dir);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0) << r.out;
  auto log = Lines(dir.Read("GX.LOG"));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "Entering title screen");
  for (const auto& l : Lines(r.out)) EXPECT_NE(l, "ERROR") << r.out;
  // The sprite unit's log, emptied at the start.
  EXPECT_TRUE(dir.Exists("VS.LOG"));
  EXPECT_EQ(dir.Read("VS.LOG"), "");
}

TEST(GxmainTitle, ABadTitlePictureEndsWithItsTextAndCode1100) {
  const std::string title = gxtest::ReadFileText(std::string(GX_RUN_DIR) + "/GXTITLE.PCX");
  ASSERT_GT(title.size(), 1000u);
  std::string manufacturer = title, planes = title;
  manufacturer[0] = 11;
  planes[65] = 3;
  const std::string wrong = "PCX file is in wrong format - It must be a CGA, EGA, VGA, or MCGA image";
  struct Case {
    const char* what;
    std::string file;  // empty: none
    std::string error;
    const char* planes;
  } cases[] = {
      // Nothing read of the title yet: the bits and planes of the palette
      // picture read at start-up.
      {"missing", "", "Can't open file - GXTITLE.PCX", "1"},
      {"manufacturer", manufacturer, "This is not a valid PCX image file.", "1"},
      {"three planes", planes, wrong, "3"},
      {"cut in half", title.substr(0, title.size() / 2), "Error reading file - GXTITLE.PCX", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gxtest::TempDir dir;
    dir.CopyFromRun();
    ::unlink(dir.File("GXTITLE.PCX").c_str());
    if (!c.file.empty()) dir.Write("GXTITLE.PCX", c.file);
    auto r = RunGame(dir);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitCode, 1100 & 0xFF);
    auto lines = Lines(r.out);
    ASSERT_GE(lines.size(), 7u) << r.out;
    const std::vector<std::string> tail(lines.end() - 7, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"ERROR", c.error, "Bits per pixel = 8",
                                              std::string("N Planes = ") + c.planes, c.error,
                                              "Graxor Abnormally Terminated!", "Graxor Internal Error #1100"}))
        << r.out;
    EXPECT_EQ(Lines(dir.Read("GX.LOG")).back(), "Entering title screen");
  }
}

}  // namespace
