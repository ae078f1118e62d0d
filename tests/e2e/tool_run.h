// Running the console tools GRXRND and shipyard as a user would, with their
// answers and keys piped in, a fixed seed in place of the clock, in a
// scratch folder holding copies of their data files. Their scenario files
// are then read by the game's own reader and fought by the battle runner.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/GXvar.h"
#include "game/gxgxb.h"
#include "tests/support/proc.h"
#include "tests/support/tempdir.h"
#include "tests/unit/game_fixture.h"

namespace tooltest {

class ToolRun : public gxtest::GameTest {
 protected:
  // Runs the program with the given input and GX_SEED.
  gxtest::ProcResult Run(const std::string& program, const std::string& input, unsigned seed) {
    gxtest::ProcOptions opt;
    opt.cwd = dir_.path();
    opt.input = input;
    opt.env["GX_SEED"] = std::to_string(seed);
    opt.timeoutMs = 30000;
    gxtest::ProcResult r = gxtest::RunProc(gxtest::ProgramPath(program), {}, opt);
    EXPECT_FALSE(r.timedOut) << program << " hangs";
    return r;
  }

  // The scenario file read with the game's reader: one line per vessel,
  // "type variant x y heading side".
  std::vector<std::string> LoadScenario(const std::string& name) {
    gxtest::ChangeDir cd(dir_.path());
    EXPECT_EQ(gx::GXBload(name), 0) << name;
    std::vector<std::string> vessels;
    for (int i = 1; i <= gx::VesselIndex; ++i) {
      const gx::VesselRec& v = *gx::Vessel[i];
      std::ostringstream s;
      s << v.vtype << " " << v.Variant << " " << v.x << " " << v.y << " " << v.d % 384 << " " << int(v.Side);
      vessels.push_back(s.str());
    }
    return vessels;
  }

  // Fights the scenario file for 2000 frames with the headless battle
  // runner; returns its last line.
  std::string Fight(const std::string& name) {
    gxtest::ProcOptions opt;
    opt.cwd = dir_.path();
    opt.timeoutMs = 240000;
    gxtest::ProcResult r =
        gxtest::RunProc(gxtest::ProgramPath("gxrunner"), {name, "--frames", "2000", "--every", "1000"}, opt);
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    std::string last;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("frame ", 0) == 0) last = line;
    return last;
  }

  gxtest::TempDir dir_;
};

// The lines of a text, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// A fixture file of the source tree (tests/<folder>/<name>).
inline std::string Fixture(const std::string& path) {
  return gxtest::ReadFileText(std::string(GX_SOURCE_DIR) + "/tests/" + path);
}

}  // namespace tooltest
