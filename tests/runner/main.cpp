// gxrunner: one station of a headless battle (a test tool).
//
//   gxrunner SCENARIO.GXB [--frames N] [--every K] [--keys FILE]
//            [--advance N] [--subframes N] [--name HOST] [--stations N]
//            [--com PORT] [--netlog] [--wav FILE] [--draw field|overview]
//
// Prints "frame F hash H seed S" every K frames and once more at the end.
// With --com the station meets the others on serial port PORT, whose device
// GX_COM<PORT> names. --netlog writes the network engine's NET.LOG. --wav
// plays the battle's sounds (those of the current folder) on the headless
// card in battle time and writes what it played to FILE. --draw draws every
// sub-frame of the battle field or of the tactical overview (from the data
// set in the current folder); with GX_HEADLESS=0 the battle is shown in a
// window.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/exitchain.h"
#include "tests/runner/runner.h"

namespace {

bool Number(const char* s, long& out) {
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  if (!*s || *end) return false;
  out = v;
  return true;
}

int Usage(const std::string& why) {
  std::cerr << "gxrunner: " << why << "\n"
            << "usage: gxrunner SCENARIO.GXB [--frames N] [--every K] [--keys FILE] [--advance N]\n"
            << "       [--subframes N] [--name HOST] [--stations N] [--com PORT] [--netlog] [--wav FILE]\n"
            << "       [--draw field|overview]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("GX_HEADLESS", "1", 0);
  gxrun::RunOptions opt;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](long& out) {
      if (i + 1 >= argc || !Number(argv[i + 1], out)) return false;
      ++i;
      return true;
    };
    long v = 0;
    if (a == "--frames" && value(v)) opt.frames = v;
    else if (a == "--every" && value(v)) opt.every = v;
    else if (a == "--advance" && value(v) && v >= 0 && v <= 60) opt.frameAdvance = static_cast<int>(v);
    else if (a == "--subframes" && value(v) && v >= 0 && v <= 5) opt.subframes = static_cast<int>(v);
    else if (a == "--stations" && value(v)) opt.stations = static_cast<int>(v);
    else if (a == "--com" && value(v) && v >= 1 && v <= 4) opt.comPort = static_cast<int>(v);
    else if (a == "--name" && i + 1 < argc) opt.name = argv[++i];
    else if (a == "--netlog") opt.netLog = true;
    else if (a == "--wav" && i + 1 < argc) {
      opt.sound = true;
      opt.wav = argv[++i];
    } else if (a == "--draw" && i + 1 < argc && std::string(argv[i + 1]) == "field") {
      opt.draw = gxrun::DrawMode::Field;
      ++i;
    } else if (a == "--draw" && i + 1 < argc && std::string(argv[i + 1]) == "overview") {
      opt.draw = gxrun::DrawMode::Overview;
      ++i;
    }
    else if (a == "--keys" && i + 1 < argc) {
      std::ifstream in(argv[++i], std::ios::binary);
      if (!in) return Usage(std::string("cannot read the key script ") + argv[i]);
      std::stringstream ss;
      ss << in.rdbuf();
      opt.keys = ss.str();
    } else if (a.rfind("--", 0) != 0 && opt.scenario.empty()) opt.scenario = a;
    else return Usage("bad argument " + a);
  }
  if (opt.scenario.empty()) return Usage("no scenario");
  if (opt.stations > 1 && !opt.comPort) return Usage("several stations need --com");
  int code = 0;
  std::string error;
  int ran = platform::RunProgram([&] { code = gxrun::RunStation(opt, std::cout, error); });
  std::cout.flush();
  if (ran != 0) return ran;
  if (code != 0) std::cerr << "gxrunner: " << error << "\n";
  return code;
}
