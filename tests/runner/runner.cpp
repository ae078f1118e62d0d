#include "tests/runner/runner.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "game/GXvar.h"
#include "game/MorvUlvo.h"
#include "game/gx.h"
#include "game/gxnet.h"
#include "game/xmkey.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "tests/runner/battle_state.h"

namespace gxrun {

namespace {

void PumpFor(double seconds) {
  const double until = platform::MonotonicSeconds() + seconds;
  while (platform::MonotonicSeconds() < until) {
    gx::GXFPPserviceNet();
    platform::PumpEvents();
    platform::IdleWait();
  }
}

// Meets the other stations on the line: pings until every one is known,
// then a READY variable from each (the launch then locks every known host
// into the game).
bool MeetStations(const RunOptions& opt) {
  const double deadline = platform::MonotonicSeconds() + opt.meetSeconds;
  while (gx::GXFPPhosts() < opt.stations) {
    if (platform::MonotonicSeconds() > deadline) return false;
    if (opt.comPort) gx::SendPing(gx::NetSerial, "", gx::PingStamp());
    PumpFor(0.2);
  }
  for (bool all = false; !all;) {
    if (platform::MonotonicSeconds() > deadline) return false;
    gx::GXFPPsetvar("READY", "1");
    PumpFor(0.3);
    all = true;
    for (int i = 1; i <= gx::GXFPPhosts(); ++i)
      all = all && gx::GetHostVar(static_cast<gx::Integer>(i), "READY") == "1";
  }
  PumpFor(0.5);  // the others see this station's READY too
  return true;
}

}  // namespace

std::string HashLine(long frame) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "frame %ld hash %016llx seed %08x", frame,
                static_cast<unsigned long long>(LogicalStateHash()),
                static_cast<unsigned>(static_cast<std::uint32_t>(gx::LogicalSeed)));
  return buf;
}

int RunStation(const RunOptions& opt, std::ostream& out, std::string& error) {
  if (opt.frames < 1 || opt.every < 1 || opt.stations < 1 || opt.stations > gx::MaxGameHosts) {
    error = "frames, every and stations must be at least 1 (stations at most 16)";
    return 2;
  }
  std::vector<KeySpan> spans;
  if (!ParseKeyScript(opt.keys, spans, error)) return 2;
  std::ifstream in(opt.scenario, std::ios::binary);
  if (!in) {
    error = "cannot read the scenario " + opt.scenario;
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  {
    std::ofstream cur("CURRENT.GXB", std::ios::binary | std::ios::trunc);
    cur << text.str();
    if (!cur) {
      error = "cannot write CURRENT.GXB";
      return 2;
    }
  }

  StartHeadlessGame();
  gx::InstallSoundInterrupts();  // the game clock
  gx::gxini.FrameAdvance = static_cast<gx::Integer>(opt.frameAdvance);
  gx::gxini.Subframes = static_cast<gx::Integer>(opt.subframes);
  gx::gxini.ConsoleControl = 1;
  gx::gxini.NetworkName = opt.name;
  gx::gxini.NetworkModemPort = static_cast<gx::Integer>(opt.comPort);
  gx::gxini.NetworkModemSpeed = 115200;
  gx::SetConsoleControl();
  gx::StartNet();
  if (opt.comPort) {
    gx::OpenConnection(gx::NetSerial);
    if (!gx::Net->Connection[gx::NetSerial].active) {
      error = "the serial line COM" + std::to_string(opt.comPort) + " cannot be opened";
      return 3;
    }
  }
  if (!MeetStations(opt)) {
    error = "the other stations did not answer";
    return 4;
  }

  gx::BattleFrameHook = [&] {
    if (gx::FrameCount % opt.every == 0) out << HashLine(gx::FrameCount) << "\n";
    ApplyKeys(spans, gx::FrameCount);
    if (gx::FrameCount >= opt.frames - 1) gx::quit = true;
    if (opt.onFrame) opt.onFrame();
  };
  gx::PlayGame();
  gx::BattleFrameHook = nullptr;
  out << HashLine(gx::FrameCount) << " end\n";
  out.flush();
  // Stay on the line a moment, so that the others still get what they need
  // of this station's last packets.
  if (opt.comPort) PumpFor(1.0);
  return 0;
}

}  // namespace gxrun
