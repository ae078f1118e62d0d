// Shared by the tool library's tests: each test runs in a scratch folder of
// its own (the library writes its file "log" into the current folder) with
// no keys to press, so every wait for a key ends at once.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/exitchain.h"
#include "platform/tconsole.h"
#include "tests/support/tempdir.h"
#include "tools/screen.h"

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

// The whole screen as rows of characters: '.' for colour 0, '0'..'9' for
// colours 0..9 where 0 is shown as '.', letters 'a'.. for 10 and above.
inline char PixelChar(int c) {
  if (c == 0) return '.';
  if (c < 10) return static_cast<char>('0' + c);
  if (c < 36) return static_cast<char>('a' + c - 10);
  return '*';
}

inline std::vector<std::string> Picture(tools::screen& s) {
  tools::point vl = s.viewport_location(), vs = s.viewport_size();
  s.set_viewport(tools::point(0, 0), s.size());
  std::vector<std::string> rows;
  for (int y = 0; y < s.height(); ++y) {
    std::string r;
    for (int x = 0; x < s.width(); ++x) r += PixelChar(s.get_pixel(tools::point(x, y)));
    rows.push_back(r);
  }
  s.set_viewport(vl, vs);
  return rows;
}

// Paints rows of the same characters onto the screen (whole screen).
inline void Paint(tools::screen& s, const std::vector<std::string>& rows) {
  tools::point vl = s.viewport_location(), vs = s.viewport_size();
  s.set_viewport(tools::point(0, 0), s.size());
  int was = s.get_color();
  for (int y = 0; y < static_cast<int>(rows.size()); ++y)
    for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
      char c = rows[y][x];
      int v = c == '.' ? 0 : (c >= '0' && c <= '9') ? c - '0' : c - 'a' + 10;
      s.set_color(static_cast<char>(v));
      s.plot_pixel(tools::point(x, y));
    }
  s.set_color(static_cast<char>(was));
  s.set_viewport(vl, vs);
}

inline std::string Joined(const std::vector<std::string>& rows) {
  std::string out;
  for (auto& r : rows) out += r + "\n";
  return out;
}

}  // namespace toolstest
