// The launch and landing handshakes. Both are conversations in network
// variables: each station publishes values about itself and waits until
// every other station's published values agree with its own.
//
// The launch makes every player ready, hands the first pilot's scenario to
// everybody as NET.GXB, locks the hosts into the battle in one agreed order
// (game host i flies vessel i) and checks that all run the same version,
// input delay, scenario, player list and difficulty. The landing compares
// a checksum of every vessel's battle results, and keeps serving resends
// of this station's last frame packets until every game host has landed.
//
// Every line the two screens print is also written to NET.LOG.
#include "game/gx_launch.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/GXTTLE.h"
#include "game/GXvar.h"
#include "game/gx_start.h"
#include "game/gxgxb.h"
#include "game/gxnet.h"
#include "game/ini.h"
#include "platform/clock.h"
#include "platform/dosfile.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace gx {

namespace bgi = platform::bgi;

namespace {

constexpr char kEsc = 27;
constexpr std::string_view kCleared = "XXX";
// Who takes part in a launch as its first pilot ("FIRST") or not
// ("WINGMAN"): two stations that launch at the same moment both see
// nobody ready and both think themselves first; of those that claim it,
// the one whose name sorts first sends the mission.
constexpr std::string_view kPilotVar = "PILOT";
constexpr std::string_view kFirst = "FIRST";
constexpr std::string_view kWingman = "WINGMAN";

double Now() { return platform::MonotonicSeconds(); }

void Tone(int hz, int ms) {
  platform::SpeakerSound(hz);
  platform::Delay(ms);
  platform::SpeakerNoSound();
}

void Pump() { GXFPPserviceNet(); }

void Publish(std::string_view name, std::string_view value) {
  GXFPPsetvar(name, value);
  Pump();
}

bool Known(const std::string& v) { return !v.empty() && v != kCleared; }

// ---- the launch's state ----

struct LaunchState {
  int stage = 0;
  int y = 10;
  bool firstPilot = false;
  // Stations seen taking part in this launch (they published a STAGE).
  std::vector<std::string> pilots;
};
LaunchState L;

// Prints a line of the launch screen at the text position.
void PrintAt(int y, const std::string& text) {
  bgi::OutTextXY(10, y, text);
  NetLogLine("[LAUNCH: " + text + "]");
}

void Print(const std::string& text = {}) {
  PrintAt(L.y, text);
  L.y += 10;
}

// The stations of the launch: every known host but a name heard once and
// never again.
std::vector<Integer> Counted() {
  std::vector<Integer> v;
  for (int i = 1; i <= GXFPPhosts(); ++i)
    if (HostAnswered(static_cast<Integer>(i))) v.push_back(static_cast<Integer>(i));
  return v;
}

// A host heard once a moment ago: a station that has just come, whose
// next packets are on their way, so the launch waits for it as well.
bool JustHeard(Integer i) {
  const HostRec& H = Net->Host[i];
  return !HostAnswered(i) && H.packetsHeard == 1 && Now() - H.lastHeard < 2.0;
}

bool AllShow(std::string_view var, std::string_view value) {
  for (int i = 1; i <= GXFPPhosts(); ++i) {
    const Integer h = static_cast<Integer>(i);
    if (!HostAnswered(h) && !JustHeard(h)) continue;
    if (GetHostVar(h, var) != value) return false;
  }
  return true;
}

bool SomeoneAhead(int stage) {
  for (Integer i : Counted())
    if (ReadNumber(GetHostVar(i, "STAGE")) > stage) return true;
  return false;
}

Integer FindHost(std::string_view name) {
  for (int i = 1; i <= GXFPPhosts(); ++i)
    if (GXFPPhostname(static_cast<Integer>(i)) == name) return static_cast<Integer>(i);
  return 0;
}

// Notes the stations taking part, and tells whether one of them was lost:
// gone from the host table, or a game host silent for as long as a host
// time-out. Waiting for it would never end.
bool PilotLost(std::string& who) {
  for (Integer i : Counted()) {
    const std::string name = GXFPPhostname(i);
    if (name != Net->NetName.view() && Known(GetHostVar(i, "STAGE")) &&
        std::find(L.pilots.begin(), L.pilots.end(), name) == L.pilots.end())
      L.pilots.push_back(name);
  }
  for (const std::string& name : L.pilots) {
    Integer i = FindHost(name);
    if (i == 0 || (Net->Host[i].locked && Now() - Net->Host[i].lastHeard > HostTimeoutTime)) {
      who = name;
      return true;
    }
  }
  return false;
}

bool Lost() {
  std::string who;
  if (!PilotLost(who)) return false;
  Print("ONCOMP: CONTACT LOST WITH " + who + ".  LAUNCH ABORTED.");
  return true;
}

// A key of a stage: true when the launch is abandoned; sets passed on F.
enum class StageKey { None, Pass, Abandon };

StageKey ReadStageKey(bool chatKeys) {
  if (!GXFPPkeypressed()) return StageKey::None;
  char k = GXFPPreadkey();
  if (k == 0) {
    GXFPPreadkey();  // an extended key
    return chatKeys ? StageKey::None : StageKey::Abandon;
  }
  if (k == 'f' || k == 'F') return StageKey::Pass;
  if (chatKeys) {
    if (k == '\'' || k == '"') ChatEnterLine();
    if (k == kEsc || k == 'q' || k == 'Q') return StageKey::Abandon;
    return StageKey::None;
  }
  return StageKey::Abandon;
}

// F pressed: the stage or the transfer passes at once. A stage follows its
// override line with a blank line; the transfer does not.
void Override() { Print(">> FORCE MANUAL OVERRIDE <<"); }

// One stage: publishes the variable and waits until every station shows
// the same value, or one is ahead. False when abandoned.
bool LaunchStage(const std::string& name, std::string_view var, const std::string& value) {
  ++L.stage;
  const std::string number = std::to_string(L.stage);
  int lineY = L.y;
  const std::string line = "ONCOMP: STAGE " + number + " " + name + "...";
  Print(line);
  GXFPPclearVars(var);
  Publish("STAGE", number);
  Publish(var, value);
  double last = Now();
  for (;;) {
    if (Now() - last >= 0.25) {
      Publish(var, value);
      Publish("STAGE", number);
      Publish(kPilotVar, L.firstPilot ? kFirst : kWingman);
      last = Now();
    }
    Pump();
    bool passed = AllShow(var, value) || SomeoneAhead(L.stage);
    if (Lost()) return false;
    StageKey k = ReadStageKey(true);
    if (k == StageKey::Abandon) return false;
    if (k == StageKey::Pass) {
      Override();
      Print();
      lineY = L.y;
      L.y += 10;
      passed = true;
    }
    if (passed) break;
    platform::IdleWait();
  }
  PrintAt(lineY, line + " PASSED");
  return true;
}

// The station that sends the mission: of the stations that take part and
// claim to be the first pilot, the one whose name sorts first; without any
// claim, the first name of all. Every station computes the same once it
// knows every claim, so it waits for them (false when abandoned).
bool ChooseUploader(std::string& uploader) {
  double last = Now();
  bool forced = false;
  for (;;) {
    std::vector<std::string> claims, all{Net->NetName.str()};
    bool known = true;
    if (L.firstPilot) claims.push_back(Net->NetName.str());
    for (Integer i : Counted()) {
      const std::string name = GXFPPhostname(i);
      if (name == Net->NetName.view() || !Known(GetHostVar(i, "STAGE"))) continue;
      const std::string claim = GetHostVar(i, kPilotVar);
      if (!Known(claim)) known = false;
      all.push_back(name);
      if (claim == kFirst) claims.push_back(name);
    }
    if (known || forced) {
      const auto& from = claims.empty() ? all : claims;
      uploader = *std::min_element(from.begin(), from.end());
      return true;
    }
    if (Now() - last >= 0.25) {
      Publish("STAGE", std::to_string(L.stage));
      Publish(kPilotVar, L.firstPilot ? kFirst : kWingman);
      last = Now();
    }
    Pump();
    if (Lost()) return false;
    StageKey k = ReadStageKey(false);
    if (k == StageKey::Abandon) return false;
    if (k == StageKey::Pass) forced = true;  // the claims heard so far decide
    platform::IdleWait();
  }
}

void CloseDownloads() {
  Net->downloadsOpen = false;
  Net->downloadFrom = "";
  for (int i = 1; i <= MaxHosts; ++i) {
    HostRec& H = Net->Host[i];
    if (H.downloadOpen && H.downloadFile) H.downloadFile->Close();
    H.downloadOpen = false;
  }
}

// The scenario transfer: the uploader copies its scenario to the target
// and sends it to everybody until every station's checksum of the target
// equals its own. False when abandoned.
bool MissionTransfer(std::string_view source, std::string_view target) {
  GXFPPclearHostFileReady();
  ++L.stage;
  const std::string number = std::to_string(L.stage);
  std::string uploader;
  if (!ChooseUploader(uploader)) return false;
  const bool sends = uploader == Net->NetName.view();
  Print(sends ? "ONCOMP: UPLOADING MISSION PARAMETERS..." : "ONCOMP: DOWNLOAD MISSION PARAMETERS...");
  Net->downloadsOpen = true;
  Net->downloadFrom = uploader;
  struct Closer {
    ~Closer() { CloseDownloads(); }
  } closer;
  if (sends && !FileCopy(source, target)) {
    Print("ONCOMP: THE MISSION FILE CANNOT BE COPIED.  LAUNCH ABORTED.");
    return false;
  }
  GXFPPclearVars("CHKSUM");
  Publish("STAGE", number);
  std::string own = FileChksum(target);
  Publish("CHKSUM", own);
  double last = Now();
  for (;;) {
    if (Now() - last >= 3 && !GXFPPhostFileOpen()) {
      Publish("CHKSUM", own);
      Publish("STAGE", number);
      Publish(kPilotVar, L.firstPilot ? kFirst : kWingman);
      last = Now();
    }
    if (GXFPPhostFileReady()) {
      own = FileChksum(target);
      Publish("CHKSUM", own);
      GXFPPclearHostFileReady();
    }
    if (sends)
      for (Integer i : Counted()) {
        const std::string sum = GetHostVar(i, "CHKSUM");
        if (Known(sum) && sum != own) {
          GXFPPsendasciifile(source, "");
          GXFPPclearVars("CHKSUM");
          break;
        }
      }
    Pump();
    bool passed = AllShow("CHKSUM", own) || SomeoneAhead(L.stage);
    if (Lost()) return false;
    StageKey k = ReadStageKey(false);
    if (k == StageKey::Abandon) return false;
    if (k == StageKey::Pass) {
      Override();
      passed = true;
    }
    if (passed) return true;
    platform::IdleWait();
  }
}

// ---- the landing ----

void Fold(std::uint32_t& sum, Longint x) {
  sum += static_cast<std::uint32_t>(x);
  sum = (sum << 1) | (sum >> 31);
}

// True when the game host has left its battle: it stands down or has
// published its report, so it has read every frame packet it needed.
bool Landed(Integer i) {
  const std::string status = GetHostVar(i, "STATUS");
  return Known(GetHostVar(i, "REPORT")) || status == "STANDING DOWN" || status == "ONLINE";
}

bool SilentTooLong(Integer i) { return Now() - Net->Host[i].lastHeard > HostTimeoutTime; }

// Resends this station's newest packets on its lines while some game host
// may still wait for its last frame packet.
void ServeResends() {
  bool waiting = false;
  const Integer me = GXFPPwhoami();
  for (int i = 1; i <= GXFPPgamehosts(); ++i)
    if (i != me && !Landed(static_cast<Integer>(i)) && !SilentTooLong(static_cast<Integer>(i))) waiting = true;
  if (!waiting) return;
  for (int s = 2; s <= MaxConnections; ++s)
    if (Net->Connection[s].active) ResendPackets(s);
}

std::string LandingState(Integer i, const std::string& own) {
  const std::string r = GetHostVar(i, "REPORT");
  if (!Known(r)) {
    if (GXFPPhostname(i) == Net->gaveUpOn.view() || SilentTooLong(i)) return "LOST CONTACT";
    return "WAITING...";
  }
  return r == own ? "CONFIRMED" : "FAILED!!!";
}

}  // namespace

std::string GameHostNames() {
  std::string s;
  for (int i = 1; i <= GXFPPgamehosts(); ++i) s += GXFPPhostname(static_cast<Integer>(i)) + " ";
  return s;
}

void UnlockGameHosts() {
  std::vector<std::string> names;
  for (int i = 1; i <= GXFPPgamehosts(); ++i) names.push_back(GXFPPhostname(static_cast<Integer>(i)));
  for (const auto& n : names) GXFPPunlockgamehost(n);
}

Longint AfterBattleChksum() {
  std::uint32_t sum = 0;
  for (int v = 1; v <= TrueVesselIndex; ++v) {
    const VesselRec* r = Vessel[v];
    if (!r) continue;
    Fold(sum, r->Kills);
    Fold(sum, r->FriendlyKills);
    Fold(sum, r->TimeOfDeath);
    Fold(sum, r->KilledBy);
    Fold(sum, r->KilledByWeapon);
    Fold(sum, r->ShieldDamage[0]);
    for (int k = 0; k <= 2; ++k) Fold(sum, r->InternalDamage[k]);
    for (int k = 0; k <= 2; ++k) Fold(sum, r->ShieldHits[k]);
    for (int k = 0; k <= 2; ++k) Fold(sum, r->InternalHits[k]);
    for (int k = 0; k <= 2; ++k) Fold(sum, r->KillHits[k]);
    for (int p = 1; p <= r->NumberOfWeapons && p <= MaxPayload; ++p)
      if (r->Payload[p]) Fold(sum, r->Payload[p]->ShotsFired);
  }
  return static_cast<Longint>(sum);
}

Boolean LoginSequence() {
  L = LaunchState{};
  Net->gaveUpOn = "";
  ChatNeedUpdate = true;
  GXFPPsendMessage("", "\\has started launch sequence!");
  GXFPPclearVars("STAGE");
  GXFPPclearVars(kPilotVar);
  Print("PRELAUNCH SEQUENCE");
  Print();
  L.firstPilot = true;
  for (int i = 1; i <= GXFPPhosts(); ++i)
    if (GetHostVar(static_cast<Integer>(i), "STATUS") == "STANDBY") L.firstPilot = false;
  Print("ONCOMP: Resetting...");
  GXFPPclearnet(0.1f);
  Print("ONCOMP: Online.");
  if (L.firstPilot) Print("FBM: You're the first pilot ready... your mission is cleared...");
  Print("FBM: Waiting for other pilots...");
  Publish(kPilotVar, L.firstPilot ? kFirst : kWingman);
  if (!LaunchStage("STANDING BY", "STATUS", "STANDBY")) return false;
  if (!LaunchStage("COMMIT", "STATUS", "COMMIT")) return false;
  Print("FBM: All units signal ready...");
  if (!MissionTransfer("CURRENT.GXB", "NET.GXB")) return false;
  GXBload("NET.GXB");
  Print("ONCOMP: TRANSFER COMPLETE");

  std::vector<std::string> names;
  for (Integer i : Counted()) names.push_back(GXFPPhostname(i));
  if (static_cast<int>(names.size()) > MaxGameHosts) {
    Print(TooManyGameHostsMessage());
    return false;
  }
  for (const auto& n : names) GXFPPlockgamehost(n);
  Print("ONCOMP: SQUADRON COMM INITIALIZED.  ALL UNITS CONFIRMED.");
  for (int i = 1; i <= GXFPPgamehosts() && i <= VesselIndex; ++i) {
    Vessel[i]->control = Player;
    Vessel[i]->ControlParam = static_cast<Integer>(i);
  }
  const Integer me = GXFPPwhoami();
  ScreenVessel = (me >= 1 && me <= MaxVessels) ? me : 1;
  Print("ONCOMP: VESSEL CONTROLS ENABLED");
  Print("ONCOMP: BEGINNING PRELAUNCH TESTS...");
  Print();

  if (!LaunchStage("SOFTWARE CHECK", "VERSION", VersionString)) return false;
  if (!LaunchStage("CONTROL RESPONSE CHECK", "FRAMEADVANCE", std::to_string(gxini.FrameAdvance))) return false;
  if (!LaunchStage("MISSION PARAMETER VERIFY", "CHKSUM", FileChksum("NET.GXB"))) return false;
  if (!LaunchStage("SQUADRON COMM CHECK", "HOSTS", GameHostNames())) return false;
  if (!LaunchStage("MISSION DIFFICULTY VERIFY", "DIFFICULTY", std::to_string(UserLevel))) return false;
  if (!LaunchStage("FINAL CHECK", "STATUS", "GAME")) return false;
  for (int i = 0; i < 3; ++i) {
    Publish("STATUS", "GAME");
    platform::Delay(50);
  }
  Print();
  Print("FBM:  All units signal clear...");
  Print("FBM:  Scramble!  Scramble!  Scramble!");
  Print("FBM:  God speed and good hunting...");
  if (GXFPPhosts() > 1)
    for (int i = 0; i < 3; ++i) {
      Tone(750, 100);
      platform::Delay(i < 2 ? 100 : 1000);
    }
  return true;
}

void LogoutSequence() {
  Net->awaitingFrames = false;
  const std::string own = std::to_string(AfterBattleChksum());
  NetLogLine("[LANDING: REPORT " + own + " FRAME " + std::to_string(FrameCount) + " SEED " +
             std::to_string(static_cast<std::uint32_t>(LogicalSeed)) + " DESYNC " + std::to_string(DesyncFrame) + "]");
  if (!Net->gaveUpOn.empty()) NetLogLine("[LANDING: CONTACT LOST WITH " + Net->gaveUpOn.str() + "]");
  if (GXFPPhosts() == 1) {
    UnlockGameHosts();
    GXFPPsetvar("STATUS", "ONLINE");
    GXFPPsetvar("LOGIN", "OPEN");
    return;
  }
  MenuGraphicInit();
  bgi::SetColor(xWhite);
  ScreenOff();
  Publish("STATUS", "STANDING DOWN");
  GXFPPclearVars("REPORT");

  // No key for a second: keys held at the battle's end are not an answer.
  for (double quiet = Now(); Now() - quiet < 1.0;) {
    Pump();
    if (platform::KeyPressed()) {
      platform::ReadKey();
      quiet = Now();
    }
    platform::IdleWait();
  }

  bool allConfirmed = false, faded = false;
  std::vector<std::string> lines;
  for (double last = -1;;) {
    if (last < 0 || Now() - last >= 1.0) {
      last = Now();
      Publish("REPORT", own);
      ServeResends();
      bgi::ClearDevice();
      lines = {"LANDING SEQUENCE", ""};
      allConfirmed = true;
      bool settled = true;  // no state can change any more
      for (int i = 1; i <= GXFPPgamehosts(); ++i) {
        std::string name = GXFPPhostname(static_cast<Integer>(i));
        const std::string state = LandingState(static_cast<Integer>(i), own);
        allConfirmed = allConfirmed && state == "CONFIRMED";
        settled = settled && (state == "CONFIRMED" || state == "LOST CONTACT");
        name.resize(std::max<std::size_t>(name.size(), 21), ' ');
        lines.push_back(name + state);
      }
      if (!Net->gaveUpOn.empty())
        lines.push_back("CONTACT LOST WITH " + Net->gaveUpOn.str() + ": THE BATTLE ENDED WITHOUT ITS INPUT.");
      lines.insert(lines.end(), {"", "", "Press SPACE to exit"});
      for (std::size_t k = 0; k < lines.size(); ++k)
        bgi::OutTextXY(10, 10 + 10 * static_cast<int>(k), lines[k]);
      if (!faded) {
        FadeIn();
        faded = true;
      }
      if (allConfirmed || settled) break;
    }
    Pump();
    if (platform::KeyPressed()) {
      platform::ReadKey();
      if (platform::KeyPressed()) platform::ReadKey();  // an extended key's scan code
      break;
    }
    platform::IdleWait();
  }
  for (std::size_t k = 2; k < lines.size(); ++k)
    if (!lines[k].empty()) NetLogLine("[LANDING: " + lines[k] + "]");
  if (allConfirmed) {
    for (int hz : {1300, 1400, 1500, 1600}) Tone(hz, 50);
  }
  // A game host that has not landed may still wait for a frame packet of
  // this station: keep resending until it lands or falls silent.
  for (double last = Now();;) {
    bool waiting = false;
    const Integer me = GXFPPwhoami();
    for (int i = 1; i <= GXFPPgamehosts(); ++i)
      if (i != me && !Landed(static_cast<Integer>(i)) && !SilentTooLong(static_cast<Integer>(i))) waiting = true;
    if (!waiting) break;
    if (Now() - last >= 1.0) {
      ServeResends();
      last = Now();
    }
    Pump();
    platform::IdleWait();
  }
  GXFPPclearnet(0.1f);
  UnlockGameHosts();
  GXFPPsetvar("STATUS", "ONLINE");
  GXFPPsetvar("LOGIN", "OPEN");
  FadeOut();
}

}  // namespace gx
