// The tools' console: keys and lines from standard input, and the end of the
// input ending every wait (a tool started without a terminal never hangs).
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/tconsole.h"
#include "tests/unit/tools_support.h"
#include "tools/tools.h"

namespace {

// Standard input replaced by a pipe holding the given bytes, then closed.
class PipedInput {
 public:
  explicit PipedInput(const std::string& bytes) {
    int p[2];
    EXPECT_EQ(::pipe(p), 0);
    EXPECT_EQ(::write(p[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(p[1]);
    saved_ = ::dup(0);
    ::dup2(p[0], 0);
    ::close(p[0]);
  }
  ~PipedInput() {
    ::dup2(saved_, 0);
    ::close(saved_);
  }

 private:
  int saved_;
};

TEST(ToolsConsole, KeysAndLinesFromPipedInputThenTheEnd) {
  platform::ConsoleClearScript();
  PipedInput in("ab\r\nsecond line\nx");
  platform::ConsoleFlushKeys();  // piped answers are not typed ahead: kept
  EXPECT_TRUE(platform::ConsoleKeyAvailable());
  EXPECT_EQ(platform::ConsoleGetKey(), 'a');
  std::string line;
  EXPECT_TRUE(platform::ConsoleReadLine(line));
  EXPECT_EQ(line, "b");
  EXPECT_TRUE(platform::ConsoleReadLine(line));
  EXPECT_EQ(line, "second line");
  EXPECT_TRUE(platform::ConsoleReadLine(line));
  EXPECT_EQ(line, "x");
  EXPECT_FALSE(platform::ConsoleReadLine(line));
  EXPECT_EQ(platform::ConsoleGetKey(), platform::kEndOfInput);
  EXPECT_FALSE(platform::ConsoleKeyAvailable());
}

TEST(ToolsConsole, ScriptedKeys) {
  platform::ConsoleSetScript("q\n");
  EXPECT_TRUE(platform::ConsoleKeyAvailable());
  EXPECT_EQ(platform::ConsoleGetKey(), 'q');
  EXPECT_EQ(platform::ConsoleGetKey(), '\n');
  EXPECT_EQ(platform::ConsoleGetKey(), platform::kEndOfInput);
  platform::ConsoleClearScript();
}

// A fatal report waits for two keys; with no input at all it still ends.
class ToolsConsoleFatal : public toolstest::ToolsTest {};

TEST_F(ToolsConsoleFatal, FatalReportWithoutATerminalEnds) {
  platform::ConsoleClearScript();
  PipedInput in("");
  testing::internal::CaptureStdout();
  EXPECT_EQ(Fatal([] { tools::log("Out of memory in color count", 1); }),
            toolstest::LogEntry("Out of memory in color count"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Out of memory in color count\n\nErr! Read log file\n");
}

TEST(ToolsConsole, ClearingWritesNothingWithoutATerminal) {
  testing::internal::CaptureStdout();
  platform::ConsoleClearScreen();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
