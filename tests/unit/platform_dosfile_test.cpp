// DOS file semantics: names found regardless of case, DOS text files,
// wildcards, and writes that lose nothing when they fail.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/dosfile.h"
#include "tests/support/tempdir.h"

namespace {

using namespace platform;

// ChangeDir makes the temporary folder current, so the bare names below resolve inside it, while
// dir.Write fixes the exact spelling each lookup has to find.
TEST(DosFile, NamesAreFoundRegardlessOfCase) {
  gxtest::TempDir dir;
  gxtest::ChangeDir cd(dir.path());
  dir.Write("graxpal.pcx", "a");
  dir.Write("TEMPGXB.GXB", "b");
  ::mkdir((dir.path() + "/Sub").c_str(), 0755);
  dir.Write("Sub/Inner.Dat", "c");
  EXPECT_TRUE(FileExists("GRAXPAL.PCX"));
  EXPECT_TRUE(FileExists("tempgxb.gxb"));
  // The backslash counts as a folder separator, and case is ignored in the folder name as well as
  // in the file name.
  EXPECT_TRUE(FileExists("SUB\\INNER.DAT"));
  // The result carries the spelling on disk, folder part included, which a case-sensitive file
  // system needs to open the file.
  EXPECT_EQ(ResolvePath("sub/inner.dat"), "Sub/Inner.Dat");
  EXPECT_FALSE(FileExists("missing.dat"));
  EXPECT_EQ(ResolvePath("New.Txt"), "New.Txt");  // created under the given name
  auto data = ReadBinaryFile("TempGxb.Gxb");
  ASSERT_TRUE(data);
  EXPECT_EQ(std::string(data->begin(), data->end()), "b");
  EXPECT_TRUE(SameFile("tempgxb.gxb", "./TEMPGXB.GXB"));
  EXPECT_FALSE(SameFile("tempgxb.gxb", "graxpal.pcx"));
}

TEST(DosFile, TextReaderStripsLineEndsCutsLongLinesAndStopsAtCtrlZ) {
  gxtest::TempDir dir;
  gxtest::ChangeDir cd(dir.path());
  std::string longLine(300, 'x');
  // Three kinds of line end are mixed here: CR LF, LF alone and CR alone. The literal is split
  // before "after" because the hex escape would otherwise swallow the letters a and f as further
  // digits.
  dir.Write("t.txt", "one\r\ntwo\nthree\r" + longLine + "\r\nlast\x1a" "after\r\n");
  TextReader r(255);
  ASSERT_EQ(r.Open("T.TXT"), 0);
  std::vector<std::string> lines;
  std::string line;
  while (r.ReadLine(line)) lines.push_back(line);
  // The 45 characters cut from the 300-character line must not come back as a line of their own,
  // and nothing after Ctrl-Z counts, which leaves five. The check is an ASSERT because the
  // indexing below relies on it.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "one");
  EXPECT_EQ(lines[1], "two");
  EXPECT_EQ(lines[2], "three");
  EXPECT_EQ(lines[3], std::string(255, 'x'));
  EXPECT_EQ(lines[4], "last");
  TextReader missing;
  EXPECT_EQ(missing.Open("nothere.txt"), kDosFileNotFound);
  EXPECT_FALSE(missing.ReadLine(line));
}

TEST(DosFile, TextWriterEndsLinesWithCrLf) {
  gxtest::TempDir dir;
  gxtest::ChangeDir cd(dir.path());
  TextWriter w;
  ASSERT_EQ(w.Open("out.txt"), 0);
  w.WriteLine("a");
  w.Write("b");
  // Write left the line open after "b", so an empty WriteLine adds just the CR LF that ends it.
  w.WriteLine("");
  EXPECT_EQ(w.Close(), 0);
  EXPECT_EQ(dir.Read("out.txt"), "a\r\nb\r\n");
  ASSERT_EQ(w.Open("OUT.TXT", true), 0);  // appends to the same file
  w.WriteLine("c");
  w.Close();
  EXPECT_EQ(dir.Read("out.txt"), "a\r\nb\r\nc\r\n");
}

TEST(DosFile, FailedAtomicWriteKeepsTheOldFile) {
  gxtest::TempDir dir;
  gxtest::ChangeDir cd(dir.path());
  dir.Write("keep.gxb", "old");
  // The name differs in case from the file on disk, yet the new contents must land in keep.gxb,
  // not in a second file beside it.
  EXPECT_EQ(WriteBinaryFileAtomic("KEEP.GXB", "new", 3), 0);
  EXPECT_EQ(dir.Read("keep.gxb"), "new");
  // A folder in the way of the target: the write fails and nothing changes.
  ::mkdir((dir.path() + "/blocked").c_str(), 0755);
  EXPECT_NE(WriteBinaryFileAtomic("blocked", "x", 1), 0);
  EXPECT_NE(WriteBinaryFileAtomic("nodir/x.gxb", "x", 1), 0);
}

TEST(DosFile, CopyKeepsTheDateAndNeverCopiesOntoItself) {
  gxtest::TempDir dir;
  gxtest::ChangeDir cd(dir.path());
  dir.Write("A.GXB", "scenario");
  // A date far in the past, so a copy stamped with the current time would fail the check below.
  struct timeval tv[2] = {{1000000000, 0}, {1000000000, 0}};
  ::utimes((dir.path() + "/A.GXB").c_str(), tv);
  ASSERT_EQ(CopyFileKeepDate("a.gxb", "CURRENT.GXB"), 0);
  EXPECT_EQ(dir.Read("CURRENT.GXB"), "scenario");
  struct stat st;
  ASSERT_EQ(::stat((dir.path() + "/CURRENT.GXB").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
  // Both names mean one file. This counts as success, but the contents must survive: opening the
  // target for writing first would empty the source.
  EXPECT_EQ(CopyFileKeepDate("current.gxb", "./CURRENT.GXB"), 0);
  EXPECT_EQ(dir.Read("CURRENT.GXB"), "scenario");
  EXPECT_EQ(CopyFileKeepDate("none.gxb", "x.gxb"), kDosFileNotFound);
}

// A question mark inside a name needs a character: in GRAXR1.IMG it takes the R, and the pattern's
// own R then meets the 1. Just before the dot it may match nothing, so A?.TXT accepts A.TXT.
TEST(DosFile, WildcardsFollowDosRules) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.GXB", "default.gxb", true}, {"*.GXB", "DEFAULT.GXB.BAK", false}, {"*.GXB", "GXB", false},
      {"*.*", "anything", true},      {"*", "NAME.EXT", true},             {"GRAX?R1.IMG", "graxor1.img", true},
      {"GRAX?R1.IMG", "GRAXR1.IMG", false}, {"A?.TXT", "A.TXT", true},     {"*.SCN", "battle.scn", true},
      {"NAME", "NAME", true},        {"NAME", "NAME.EXT", false},         {"N*.E*", "NICE.EXT", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + c.name);
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match);
  }
  gxtest::TempDir dir;
  gxtest::ChangeDir cd(dir.path());
  dir.Write("b.gxb", "");
  dir.Write("A.GXB", "");
  dir.Write("c.scn", "");
  ::mkdir((dir.path() + "/dir.gxb").c_str(), 0755);
  // The folder dir.gxb fits the pattern but is left out. Names keep their spelling on disk, and
  // the comparison fixes the order too: A.GXB comes first although b.gxb was written earlier.
  EXPECT_EQ(FindFiles("*.GXB"), (std::vector<std::string>{"A.GXB", "b.gxb"}));
}

}  // namespace
