// Shared by the tool library's tests: each test runs in a scratch folder of
// its own (the library writes its file "log" into the current folder) with
// no keys to press, so every wait for a key ends at once.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/exitchain.h"
#include "platform/tconsole.h"
#include "tests/support/tempdir.h"

namespace toolstest {

class ToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ConsoleSetScript("");
    cd_ = std::make_unique<gxtest::ChangeDir>(dir_.path());
  }
  void TearDown() override {
    cd_.reset();
    platform::ConsoleClearScript();
  }
  // Runs fn, which must end the program with exit code 1 through a fatal
  // report; returns the file "log" as it stands afterwards.
  std::string Fatal(const std::function<void()>& fn) {
    int code = -1;
    try {
      fn();
    } catch (const platform::HaltRequest& h) {
      code = h.code;
    }
    EXPECT_EQ(code, 1) << "no fatal end";
    return dir_.Read("log");
  }
  gxtest::TempDir dir_;

 private:
  std::unique_ptr<gxtest::ChangeDir> cd_;
};

// The log file's line for a message (DOS text: CR LF line ends).
inline std::string LogEntry(const std::string& message) {
  std::string out = "\r\n";
  for (char c : message) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace toolstest
