// Entry point of GRXSCN.
#include <string>
#include <vector>

#include "platform/exitchain.h"
#include "scengen/grxscn.h"

// Skips argv[0]; with no arguments the range is empty and args holds nothing.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return platform::RunProgram([&] { scengen::grxscn_main(args); });
}
