// The texts the network screens show and the modem terminal's escape
// parser. The first byte picks the target: even, the rest is fed to the
// packet parser of a started engine as lines from a line slot (messages,
// host names, variables from anyone), and then the chat box, the talk
// screen and the statistics screen are drawn; odd, the rest is what a
// modem sends to the terminal.
#include <cstddef>
#include <cstdint>

#include "game/GXvar.h"
#include "game/gxnet.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "tests/support/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool started = [] {
    gxtest::EnterScratchFolder("gxfuzz-netscreens");
    platform::SetFastWaits(true);  // tones and the terminal's pause
    platform::bgi::InitGraph(platform::bgi::kMode640x480);
    gx::gxini = gx::gxinitype{};
    gx::gxini.NetworkName = "FUZZ";
    gx::GxnetInitialization();
    gx::StartNet();
    gx::ChatX = 0;
    gx::ChatY = 400;
    gx::ChatSizeX = 470;
    gx::ChatSizeY = 80;
    gx::ChatColor = gx::xWhite;
    gx::ChatEnable = true;
    return true;
  }();
  (void)started;
  if (size == 0) return 0;
  if (data[0] & 1) {
    platform::ConsoleReset();
    gx::TerminalScreen screen;
    for (std::size_t i = 1; i < size; ++i) screen.Put(data[i]);
    return 0;
  }
  for (std::size_t i = 1; i < size; ++i) gx::ParseByte(gx::NetSerial, data[i]);
  gx::ParseByte(gx::NetSerial, 13);
  gx::ChatInputString = "->typed";
  gx::ChatNeedUpdate = true;
  gx::DisplayChat();
  gx::DrawTalkScreen("typed");
  gx::DrawNetInfo();
  while (gx::GXFPPhosts() > 8) gx::RemoveHost(gx::GXFPPhostname(gx::GXFPPhosts()));
  return 0;
}
