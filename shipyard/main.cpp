// Entry point of shipyard: runs the fleet builder under the exit chain.
#include "platform/exitchain.h"
#include "shipyard/shipyard.h"

int main() {
  return platform::RunProgram([] { shipyard::main(); });
}
