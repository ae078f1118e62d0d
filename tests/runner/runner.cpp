#include "tests/runner/runner.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/GXvar.h"
#include "game/GXinit.h"
#include "game/MorvUlvo.h"
#include "game/gxCDRom.h"
#include "game/gx_frame.h"
#include "game/gx_input.h"
#include "game/gx_play.h"
#include "game/gx_report.h"
#include "game/gxnet.h"
#include "game/xmkey.h"
#include "platform/clock.h"
#include "platform/dosfile.h"
#include "platform/events.h"
#include "platform/keyboard.h"
#include "platform/soundblaster.h"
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

// Meets the other stations on the line: pings until every one is known.
// The launch handshake does the rest, as in the game; a station that
// launched before it knew the others would fly alone.
bool MeetStations(const RunOptions& opt) {
  const double deadline = platform::MonotonicSeconds() + opt.meetSeconds;
  while (gx::GXFPPhosts() < opt.stations) {
    if (platform::MonotonicSeconds() > deadline) return false;
    if (opt.comPort) gx::SendPing(gx::NetSerial, "", gx::PingStamp());
    PumpFor(0.2);
  }
  return true;
}

// The runner has no player: when the landing still waits for a key after
// this long, it presses Space.
constexpr double kLandingKeySeconds = 10;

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
  if (opt.draw != DrawMode::None) {
    // The sprites and the palette of the data set in the current folder.
    gx::InitializeBitMappedImages();
    gx::BitMappedImages = true;
  }
  gx::BattleDrawn = opt.draw != DrawMode::None;
  gx::TacticalDisplay = opt.draw == DrawMode::Overview;
  // With sound the clock moves on by the battle's frames only (waits pass
  // at once), so the card's ticks follow the battle.
  double battleTime = 0;
  if (opt.sound) {
    platform::SetTimeSource([&battleTime] { return battleTime; });
    platform::SetFastWaits(true);
  }
  if (opt.sound || opt.cdAudio) {
    gx::gxini.Sound = opt.sound;
    gx::gxini.SoundDriver = gx::SB;
    gx::gxini.SoundVoices = 16;
    gx::gxini.SoundPort = 0x220;
    gx::gxini.SoundIRQ = 5;
    gx::gxini.SoundDMA = 1;
    gx::gxini.MasterVolume = 15;
    gx::gxini.SFXvolume = 15;
    gx::gxini.VoiceVolume = 12;
    gx::gxini.CDvolume = 10;
    gx::CDaudioEnable = opt.cdAudio;
    gx::InitializeSound();
    if (!opt.wav.empty() && !platform::sb::StartWav(opt.wav)) {
      error = "cannot write " + opt.wav;
      return 2;
    }
  } else {
    gx::InstallSoundInterrupts();  // the game clock
  }
  gx::gxini.FrameAdvance = static_cast<gx::Integer>(opt.frameAdvance);
  gx::gxini.Subframes = static_cast<gx::Integer>(opt.subframes);
  gx::gxini.ConsoleControl = 1;
  gx::gxini.Gamma = 1;  // the palette as it is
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

  bool fought = false;
  double landingSince = -1;
  const int landingHook = platform::AddPumpHook([&] {
    if (!fought || gx::Net->GameRunning) return;
    const double now = platform::MonotonicSeconds();
    if (landingSince < 0) landingSince = now;
    if (now - landingSince > kLandingKeySeconds) {
      platform::BiosPushKey(' ', 57);
      landingSince = now;
    }
  });
  std::string hosts;  // the game hosts in their order, as the battle had them
  gx::BattleFrameHook = [&] {
    if (!fought)
      for (int i = 1; i <= gx::GXFPPgamehosts(); ++i)
        hosts += (i > 1 ? "," : "") + gx::GXFPPhostname(static_cast<gx::Integer>(i));
    fought = true;
    if (opt.sound) battleTime += static_cast<double>(gx::FramePeriod);
    if (gx::FrameCount % opt.every == 0) out << HashLine(gx::FrameCount) << "\n";
    ApplyKeys(spans, gx::FrameCount);
    if (gx::FrameCount >= opt.frames - 1) gx::quit = true;
    if (opt.onFrame) opt.onFrame();
  };
  // The reports are written but nobody reads them here. Their times are the
  // battle's own: the time of day moves on with the frames from noon, so
  // that every run of a battle writes the same reports.
  gx::ReportViewer = nullptr;
  platform::SetTimeOfDaySource([] {
    const long long t = 12LL * 360000 + static_cast<long long>(gx::FrameCount) * 78125 / 10000;
    return platform::TimeOfDay{static_cast<int>(t / 360000), static_cast<int>(t / 6000 % 60),
                               static_cast<int>(t / 100 % 60), static_cast<int>(t % 100)};
  });
  // The end state is the battle's own, before the reports add the scores.
  std::string endLine;
  gx::BattleEndHook = [&] { endLine = HashLine(gx::FrameCount); };
  gx::PlayGame();
  gx::BattleFrameHook = nullptr;
  gx::BattleEndHook = nullptr;
  platform::RemovePumpHook(landingHook);
  if (opt.sound) {
    platform::sb::StopWav();
    platform::SetFastWaits(false);
    platform::SetTimeSource(nullptr);
  }
  if (!fought) {
    error = "the launch was abandoned";
    return 4;
  }
  gx::BattleDrawn = true;
  // The end line also names the game hosts in their order and the first
  // frame whose sync values differed (-1: none), which every station must
  // agree on as well; a battle that ended because a station's packets
  // stopped coming says so.
  std::string lost;
  if (!gx::Net->gaveUpOn.empty()) lost = " lost " + gx::Net->gaveUpOn.str();
  out << endLine << " end hosts " << hosts << " desync " << gx::DesyncFrame << lost << "\n";
  out.flush();
  if (!lost.empty()) {
    error = "the battle ended without the input of" + lost.substr(5);
    return 5;
  }
  return 0;
}

}  // namespace gxrun
