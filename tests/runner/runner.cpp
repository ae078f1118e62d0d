#include "tests/runner/runner.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/GXvar.h"
#include "game/MorvUlvo.h"
#include "game/gx_input.h"
#include "game/gx_play.h"
#include "game/gxnet.h"
#include "game/xmkey.h"
#include "platform/clock.h"
#include "platform/dosfile.h"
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

// Waits until every known host shows the variable with the value 1,
// publishing this station's own meanwhile.
bool AllShow(const char* var, double deadline) {
  for (;;) {
    if (platform::MonotonicSeconds() > deadline) return false;
    gx::GXFPPsetvar(var, "1");
    PumpFor(0.3);
    bool all = true;
    for (int i = 1; i <= gx::GXFPPhosts(); ++i)
      all = all && gx::GetHostVar(static_cast<gx::Integer>(i), var) == "1";
    if (all) return true;
  }
}

// Meets the other stations on the line, standing in for the stages of the
// launch handshake: pings until every one is known, a READY variable from
// each, then every host is locked into the game, then a GO variable from
// each (published only after the lock), then a quiet wait. A frame packet
// names its sender by its place in the host table, so no station may send
// one before every station has the same table; and no station may still
// send system packets when the first frame packets go out.
bool MeetStations(const RunOptions& opt) {
  const double deadline = platform::MonotonicSeconds() + opt.meetSeconds;
  while (gx::GXFPPhosts() < opt.stations) {
    if (platform::MonotonicSeconds() > deadline) return false;
    if (opt.comPort) gx::SendPing(gx::NetSerial, "", gx::PingStamp());
    PumpFor(0.2);
  }
  if (!AllShow("READY", deadline)) return false;
  std::vector<std::string> names;
  for (int i = 1; i <= gx::GXFPPhosts(); ++i) names.push_back(gx::GXFPPhostname(static_cast<gx::Integer>(i)));
  for (const auto& n : names) gx::GXFPPlockgamehost(n);
  if (!AllShow("GO", deadline)) return false;
  if (opt.stations > 1) PumpFor(2.0);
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

  // The launch shows the battle screen's picture. A folder without the
  // data set gets a black picture of one pixel under that name (the
  // picture does not touch the battle).
  if (!platform::FileExists("GXPLAY.PCX")) {
    std::string pcx(128, '\0');
    pcx[0] = 10;  // PCX
    pcx[2] = 1;   // run-length coded, version 0: no palette
    pcx[3] = 8;   // 8 bits in one plane, 2 bytes a line
    pcx[65] = 1;
    pcx[66] = 2;
    pcx += "\xC2";  // a run of two 0s
    pcx += '\0';
    if (platform::WriteBinaryFile("GXPLAY.PCX", pcx.data(), pcx.size()) != 0) {
      error = "cannot write GXPLAY.PCX";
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
  gx::gxini.NetLog = opt.netLog ? 1 : 0;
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
  // The end line also names the game hosts in their order and the first
  // frame whose sync values differed (-1: none), which every station must
  // agree on as well.
  std::string hosts;
  for (int i = 1; i <= gx::GXFPPgamehosts(); ++i)
    hosts += (i > 1 ? "," : "") + gx::GXFPPhostname(static_cast<gx::Integer>(i));
  out << HashLine(gx::FrameCount) << " end hosts " << hosts << " desync " << gx::DesyncFrame << "\n";
  out.flush();
  // Stay on the line a moment, so that the others still get what they need
  // of this station's last packets.
  if (opt.comPort) PumpFor(1.0);
  return 0;
}

}  // namespace gxrun
