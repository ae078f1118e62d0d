// Feeds arbitrary bytes to the packet parser of a started engine, on the
// loopback slot and on a line slot, and reads every host's input ring dry.
// The first byte picks the slot; the engine is started once per process,
// headless, in a scratch folder of its own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game/GXvar.h"
#include "game/gxnet.h"
#include "platform/clock.h"
#include "tests/support/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool started = [] {
    // The engine writes NET.LOG and received files into its folder, and
    // sounds its tones headless.
    gxtest::EnterScratchFolder("gxfuzz-net");
    // Time moves on with every reading, so that any tone of the parser ends.
    static double t = 1000;
    platform::SetTimeSource([] { return t += 0.001; });
    gx::gxini = gx::gxinitype{};
    gx::gxini.NetworkName = "FUZZ";
    gx::GxnetInitialization();
    gx::StartNet();
    gx::GXFPPlockgamehost("FUZZ");
    return true;
  }();
  (void)started;
  if (size == 0) return 0;
  int slot = (data[0] & 1) ? gx::NetLoopback : gx::NetSerial;
  gx::Net->GameRunning = (data[0] & 2) != 0;
  for (std::size_t i = 1; i < size; ++i) gx::ParseByte(slot, data[i]);
  gx::ParseByte(slot, 13);
  for (int h = 1; h <= gx::MaxHosts; ++h)
    while (gx::Net->Host[h].ringRead != gx::Net->Host[h].ringWrite) gx::GXFPPrecvByte(static_cast<gx::Integer>(h));
  // Keep the table from filling up for good across inputs.
  while (gx::GXFPPhosts() > 8) gx::RemoveHost(gx::GXFPPhostname(gx::GXFPPhosts()));
  return 0;
}
