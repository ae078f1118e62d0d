// Entry point of GXMAIN: runs the program body under the exit chain.
#include "game/gx_start.h"
#include "platform/exitchain.h"

int main(int argc, char** argv) {
  return platform::RunProgram([&] { gx::GameMain(argc, argv); });
}
