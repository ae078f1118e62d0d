// Entry point of GRXRND: runs the randomizer under the exit chain.
#include "platform/exitchain.h"
#include "randgen/GRXSTRAT.h"

int main() {
  return platform::RunProgram([] { randgen::main(); });
}
