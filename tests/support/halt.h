// Small helpers of the tests that run the programs' code in-process.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/exitchain.h"

namespace gxtest {

// Runs fn and gives the exit code of the halt it ends with, -1 when none.
inline int HaltCode(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const platform::HaltRequest& h) {
    return h.code;
  }
  return -1;
}

// The lines of a text, without their line ends (LF or CR LF).
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream ss(text);
  std::string line;
  while (std::getline(ss, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

}  // namespace gxtest
