// Networked battles of real programs over pseudo-terminal lines: the
// battle runner's stations with one frame packet lost or a station cut off
// in the battle, and GXMAIN stations that connect, launch, fight and land
// from their network screen and menu by key scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/nullmodem.h"
#include "tests/support/proc.h"
#include "tests/support/stations.h"
#include "tests/support/tempdir.h"

namespace {

const std::string kBattles = std::string(GX_SOURCE_DIR) + "/tests/runner/battles/";
const char* const kNames[] = {"ALPHA", "BRAVO", "CHARLIE"};

// A frame packet: its second byte is the sender's host index, encoded, and
// never 0 (a space), which marks a system packet.
bool FramePacket(const std::vector<std::uint8_t>& line) { return line.size() >= 6 && line[1] != ' '; }

bool Has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

std::string EndLine(const std::string& out) {
  const auto lines = gxtest::HashLines(out);
  return lines.empty() ? std::string() : lines.back();
}

double Seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// ---- the battle runner ----

constexpr int kFrames = 60, kAdvance = 2;

struct Lost {
  const char* name;
  int packet;  // ALPHA's frame packet that BRAVO never gets the first time
};

void PrintTo(const Lost& l, std::ostream* os) { *os << l.name << " (packet " << l.packet << ")"; }

class OneFramePacketLost : public ::testing::TestWithParam<Lost> {};

// Whichever frame packet is lost, the battle ends alike on both stations,
// and the end comes within seconds: the station that has finished keeps
// resending its last packets in its landing until the other has landed.
TEST_P(OneFramePacketLost, BothStationsEndAlikeAndLandSoon) {
  const Lost c = GetParam();
  std::vector<gxtest::TempDir> dirs(2);
  std::vector<std::string> paths;
  std::vector<std::vector<std::string>> args;
  for (int k = 0; k < 2; ++k) {
    dirs[k].CopyFromRun({"NAMES.DAT"});
    paths.push_back(dirs[k].path());
    args.push_back({kBattles + "duel.gxb", "--frames", std::to_string(kFrames), "--every", "10", "--advance",
                    std::to_string(kAdvance), "--name", kNames[k], "--stations", "2", "--com", "1", "--netlog"});
  }
  gxtest::Relay relay(2);
  int frames = 0;
  relay.dropLine = [&](int from, int, const std::vector<std::uint8_t>& line) {
    return from == 0 && FramePacket(line) && ++frames == c.packet;
  };
  const auto t0 = std::chrono::steady_clock::now();
  const auto r = gxtest::RunOnRelay(relay, gxtest::ProgramPath("gxrunner"), paths, args, 120000);
  const double took = Seconds(t0);
  ASSERT_EQ(relay.droppedLines, 1);
  for (int k = 0; k < 2; ++k) ASSERT_EQ(r[k].exitCode, 0) << kNames[k] << ": " << r[k].err << r[k].out;
  EXPECT_EQ(gxtest::HashLines(r[0].out), gxtest::HashLines(r[1].out));
  EXPECT_TRUE(Has(EndLine(r[0].out), "frame " + std::to_string(kFrames) + " ")) << r[0].out;
  EXPECT_TRUE(Has(EndLine(r[0].out), " end hosts ALPHA,BRAVO desync -1")) << r[0].out;
  // A packet lost within the battle costs one resend time (10 s), as both
  // stations wait; none may cost the 30 s of giving up.
  EXPECT_LT(took, 28.0);
  for (int k = 0; k < 2; ++k) EXPECT_TRUE(Has(dirs[k].Read("NET.LOG"), "CONFIRMED]")) << kNames[k];
}

INSTANTIATE_TEST_SUITE_P(Net, OneFramePacketLost,
                         ::testing::Values(Lost{"first", 1}, Lost{"last_read", kFrames},
                                           Lost{"last_sent", kFrames + kAdvance}),
                         [](const auto& info) { return std::string(info.param.name); });

// A station whose line is cut in the battle: both give up on each other
// after the frame packet wait, and both say so instead of a clean end.
TEST(NetRunner, ABattleEndedByGivingUpSaysSo) {
  std::vector<gxtest::TempDir> dirs(2);
  std::vector<std::string> paths;
  std::vector<std::vector<std::string>> args;
  for (int k = 0; k < 2; ++k) {
    dirs[k].CopyFromRun({"NAMES.DAT"});
    paths.push_back(dirs[k].path());
    args.push_back({kBattles + "duel.gxb", "--frames", "200", "--name", kNames[k], "--stations", "2", "--com", "1",
                    "--netlog"});
  }
  gxtest::Relay relay(2);
  int frames = 0;
  relay.dropLine = [&](int from, int, const std::vector<std::uint8_t>& line) {
    if (from == 1 && FramePacket(line)) ++frames;
    return from == 1 && frames > 50;  // BRAVO's line is cut after its 50th frame packet
  };
  const auto r = gxtest::RunOnRelay(relay, gxtest::ProgramPath("gxrunner"), paths, args, 150000);
  EXPECT_EQ(r[0].exitCode, 5) << r[0].err;
  EXPECT_TRUE(Has(EndLine(r[0].out), " lost BRAVO")) << r[0].out;
  EXPECT_TRUE(Has(r[0].err, "the battle ended without the input of BRAVO")) << r[0].err;
  EXPECT_TRUE(Has(dirs[0].Read("NET.LOG"), "[GAVE UP WAITING FOR BRAVO]"));
  EXPECT_TRUE(Has(dirs[0].Read("NET.LOG"), "[LANDING: CONTACT LOST WITH BRAVO]"));
  EXPECT_TRUE(Has(dirs[0].Read("NET.LOG"), "LOST CONTACT]"));
  EXPECT_EQ(r[1].exitCode, 5) << r[1].err;
  EXPECT_TRUE(Has(EndLine(r[1].out), " lost ALPHA")) << r[1].out;
}

// ---- GXMAIN stations ----

// A GXMAIN station's folder: the run folder's files, its own settings and
// mission, and its key script.
void GameStation(gxtest::TempDir& dir, const std::string& name, const std::string& mission, int frameAdvance,
                 const std::string& keys) {
  dir.CopyFromRun();
  std::string ini = gxtest::ReadFileText(dir.File("GX.INI"));
  auto set = [&](const std::string& key, const std::string& value) {
    const auto at = ini.find(key + "=");
    ASSERT_NE(at, std::string::npos) << key;
    ini.replace(at, ini.find('\r', at) - at, key + "=" + value);
  };
  set("CallSign", name);
  set("NetLog", "1");
  set("ModemSpeed", "115200");
  set("FrameAdvance", std::to_string(frameAdvance));
  dir.Write("GX.INI", ini);
  dir.Write("CURRENT.GXB", gxtest::ReadFileText(kBattles + mission));
  dir.Write("keys.txt", keys);
}

// The keys of a station: past the title in fast waits, then in real time
// the main menu's NETWORK, the network setup's connect and back to the
// menu, then its GAME and the flight bay's Play Game; the rest of the
// script follows the launch key. The stations' scripts run on their own
// clocks, so the launch comes long after the connect: every station must
// have been heard by every other before one launches.
std::string Keys(const std::string& afterLaunch) {
  return "fast on\n@8 fast off\n+1 key Down\nkey Enter\n+1 key c\n+12 key q\n+1 key Up\nkey Enter\n+1 key Enter\n" +
         afterLaunch;
}

struct GameRun {
  std::vector<gxtest::TempDir> dirs;
  std::vector<gxtest::ProcResult> results;
  std::vector<std::string> logs;
};

GameRun RunGames(int stations, const std::vector<std::string>& missions, const std::vector<int>& advance,
                 const std::vector<std::string>& keys,
                 std::function<bool(int, int, const std::vector<std::uint8_t>&)> drop = nullptr) {
  GameRun g;
  g.dirs = std::vector<gxtest::TempDir>(static_cast<std::size_t>(stations));
  std::vector<std::string> paths;
  std::vector<std::vector<std::string>> args(static_cast<std::size_t>(stations));
  std::vector<std::map<std::string, std::string>> env(static_cast<std::size_t>(stations));
  for (int k = 0; k < stations; ++k) {
    GameStation(g.dirs[k], kNames[k], missions[k], advance[k], keys[k]);
    paths.push_back(g.dirs[k].path());
    env[k]["GX_KEYS"] = g.dirs[k].File("keys.txt");
  }
  gxtest::Relay relay(stations);
  relay.dropLine = std::move(drop);
  g.results = gxtest::RunOnRelay(relay, gxtest::ProgramPath("GXMAIN"), paths, args, 180000, env);
  for (int k = 0; k < stations; ++k) g.logs.push_back(g.dirs[k].Read("NET.LOG"));
  return g;
}

// The NET.LOG lines that begin with a prefix.
std::vector<std::string> LogLines(const std::string& log, const std::string& prefix) {
  std::vector<std::string> v;
  std::stringstream ss(log);
  for (std::string l; std::getline(ss, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.rfind(prefix, 0) == 0) v.push_back(l);
  }
  return v;
}

class NetGame : public ::testing::TestWithParam<int> {};

TEST_P(NetGame, StationsLaunchFightAndLand) {
  {
    const int stations = GetParam();
    // Every station launches at once, so each one may think itself the
    // first pilot; which do depends on how their scripts' clocks met.
    // Of those that do, the one whose name sorts first sends its mission,
    // and every station flies it. ALPHA ends the battle with Esc; the
    // others follow its quit signal.
    std::vector<std::string> keys, missions;
    for (int k = 0; k < stations; ++k) {
      keys.push_back(Keys(k == 0 ? "+20 down Esc\n+1 up Esc\n+15 close\n" : "+36 close\n"));
      missions.push_back(k == 0 ? "duel.gxb" : "barrage.gxb");
    }
    const GameRun g = RunGames(stations, missions, std::vector<int>(stations, 1), keys);
    int uploader = -1;
    for (int k = 0; k < stations && uploader < 0; ++k)
      if (Has(g.logs[k], "[LAUNCH: FBM: You're the first pilot ready... your mission is cleared...]")) uploader = k;
    ASSERT_GE(uploader, 0) << "no station was the first pilot";
    // The uploader's mission travels line by line; each station writes it
    // with DOS line ends.
    const auto withoutCR = [](std::string text) {
      std::erase(text, '\r');
      return text;
    };
    const std::string mission = withoutCR(gxtest::ReadFileText(kBattles + missions[uploader]));
    std::vector<std::string> reports;
    for (int k = 0; k < stations; ++k) {
      SCOPED_TRACE(kNames[k]);
      const gxtest::ProcResult& r = g.results[k];
      EXPECT_EQ(r.exitCode, 0) << r.err;
      const std::string& log = g.logs[k];
      EXPECT_TRUE(Has(log, k == uploader ? "[LAUNCH: ONCOMP: UPLOADING MISSION PARAMETERS...]"
                                         : "[LAUNCH: ONCOMP: DOWNLOAD MISSION PARAMETERS...]"));
      for (const char* stage : {"1 STANDING BY", "2 COMMIT", "4 SOFTWARE CHECK", "5 CONTROL RESPONSE CHECK",
                                "6 MISSION PARAMETER VERIFY", "7 SQUADRON COMM CHECK", "8 MISSION DIFFICULTY VERIFY",
                                "9 FINAL CHECK"})
        EXPECT_TRUE(Has(log, std::string("[LAUNCH: ONCOMP: STAGE ") + stage + "... PASSED]")) << stage;
      EXPECT_TRUE(Has(log, "[LAUNCH: FBM:  God speed and good hunting...]"));
      const std::string received = gxtest::ReadFileText(g.dirs[k].File("NET.GXB"));
      EXPECT_EQ(withoutCR(received), mission);
      EXPECT_EQ(std::count(received.begin(), received.end(), '\r'), std::count(received.begin(), received.end(), '\n'));
      const auto landing = LogLines(log, "[LANDING: REPORT ");
      ASSERT_EQ(landing.size(), 1u) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
      reports.push_back(landing[0]);
      EXPECT_TRUE(Has(landing[0], " DESYNC -1]")) << landing[0];
      if (stations > 1) {
        for (int j = 0; j < stations; ++j) {
          std::string line = std::string("[LANDING: ") + kNames[j];
          line.resize(10 + 21, ' ');
          EXPECT_TRUE(Has(log, line + "CONFIRMED]")) << kNames[j];
        }
      }
    }
    // The same battle on every station: the same results, frames and seed,
    // and the same after-battle reports but for their times (line 2 of
    // VICTORY.REP and SHIP-SUM.REP), which each station takes by its own
    // clock.
    for (int k = 1; k < stations; ++k) EXPECT_EQ(reports[k], reports[0]);
    for (const char* file : {"VICTORY.REP", "SHIP-SUM.REP", "SHIP-DAM.REP", "SHIP-WEP.REP"}) {
      auto lines = [&](int k) {
        std::vector<std::string> v = LogLines(g.dirs[k].Read(file), "");
        if (v.size() > 1 && v[1].rfind("Total Time: ", 0) == 0) v.erase(v.begin() + 1);
        return v;
      };
      const auto first = lines(0);
      EXPECT_GT(first.size(), 5u) << file;
      for (int k = 1; k < stations; ++k) EXPECT_EQ(lines(k), first) << file << " of " << kNames[k];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Net, NetGame, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return std::to_string(info.param) + "_stations"; });

// Stations whose input delays differ never pass the check of it; each
// station's player gives up with Esc.
TEST(NetGameLaunch, DifferentFrameAdvancesStopAtTheControlResponseCheck) {
  const std::string esc = "+25 key Esc\n+3 close\n";
  const GameRun g = RunGames(2, {"duel.gxb", "duel.gxb"}, {1, 2}, {Keys(esc), Keys(esc)});
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(kNames[k]);
    EXPECT_EQ(g.results[k].exitCode, 0) << g.results[k].err;
    EXPECT_TRUE(Has(g.logs[k], "[LAUNCH: ONCOMP: STAGE 4 SOFTWARE CHECK... PASSED]"));
    EXPECT_TRUE(Has(g.logs[k], "[LAUNCH: ONCOMP: STAGE 5 CONTROL RESPONSE CHECK...]"));
    EXPECT_FALSE(Has(g.logs[k], "CONTROL RESPONSE CHECK... PASSED"));
    EXPECT_FALSE(Has(g.logs[k], "[LANDING:"));
  }
}

// A station cut off during the launch, after the hosts are locked: every
// station reports the lost contact and abandons the launch, none waits for
// ever.
TEST(NetGameLaunch, AStationCutOffDuringTheLaunchIsReported) {
  bool cut = false;
  auto drop = [&](int from, int to, const std::vector<std::uint8_t>& line) {
    // CHARLIE is cut once it has published its stage 4.
    const std::string text(line.begin(), line.end());
    if (from == 2 && Has(text, "%STAGE4")) cut = true;
    return cut && (from == 2 || to == 2);
  };
  const std::string wait = "+60 close\n";
  const GameRun g = RunGames(3, {"duel.gxb", "duel.gxb", "duel.gxb"}, {1, 1, 1}, {Keys(wait), Keys(wait), Keys(wait)}, drop);
  EXPECT_TRUE(cut);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(kNames[k]);
    EXPECT_EQ(g.results[k].exitCode, 0) << g.results[k].err;
    EXPECT_FALSE(g.results[k].timedOut);
    EXPECT_TRUE(Has(g.logs[k], "[LAUNCH: ONCOMP: CONTACT LOST WITH ")) << kNames[k];
    EXPECT_FALSE(Has(g.logs[k], "[LAUNCH: FBM:  God speed and good hunting...]"));
  }
  EXPECT_TRUE(Has(g.logs[0], "CONTACT LOST WITH CHARLIE.  LAUNCH ABORTED."));
  EXPECT_TRUE(Has(g.logs[1], "CONTACT LOST WITH CHARLIE.  LAUNCH ABORTED."));
}

}  // namespace

namespace {

// The modem terminal over a pseudo-terminal that plays the modem: "at" and
// a carriage return go out first, typed keys follow, the modem's answer is
// shown with its escape sequences acted on, and F10 ends the terminal with
// its two lines, after which the initial contact's pings go out.
TEST(NetGameTerminal, TalksToTheModemThenStartsTheContact) {
  gxtest::TempDir dir;
  GameStation(dir, "ALPHA", "duel.gxb", 1,
              "fast on\n@8 fast off\n+1 key Down\nkey Enter\n+1 key m\n+2 type ATZ\nkey Enter\n+3 key F10\n+6 key q\n"
              "+1 key Down\nkey Down\nkey Enter\n");
  gxtest::PtyEnd modem = gxtest::OpenPtyEnd();
  std::string heard;
  std::atomic<bool> stop{false};
  std::thread line([&] {
    bool answered = false;
    while (!stop) {
      char buf[256];
      const ssize_t n = ::read(modem.master, buf, sizeof buf);
      if (n > 0) heard.append(buf, static_cast<std::size_t>(n));
      if (!answered && Has(heard, "ATZ\r")) {
        const std::string reply = "OK\r\n\x1b[5;10HHELLO\x1b[5z";
        if (::write(modem.master, reply.data(), reply.size()) > 0) answered = true;
      }
      if (n <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  gxtest::ProcOptions opt;
  opt.cwd = dir.path();
  opt.env = {{"GX_KEYS", dir.File("keys.txt")}, {"GX_COM1", modem.slavePath}};
  opt.timeoutMs = 60000;
  const auto r = gxtest::RunProc(gxtest::ProgramPath("GXMAIN"), {}, opt);
  stop = true;
  line.join();
  gxtest::ClosePtyEnd(modem);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(heard.rfind("at\r", 0), 0u) << heard;
  const auto typed = heard.find("ATZ\r");
  ASSERT_NE(typed, std::string::npos) << heard;
  // After the terminal: system packets from ALPHA, each a line.
  const auto ping = heard.find("%ALPHA", typed);
  EXPECT_NE(ping, std::string::npos) << heard;
  for (const char* shown : {"Entering modem terminal mode... (PRESS F10 TO EXIT)", "HELLO", "VT100[z]",
                            "TERMINAL MODE ENDED.  FLUSHING MODEM.", "INITIATING GXFPP CONNECTION...",
                            " hosts detected during initial contact."})
    EXPECT_TRUE(Has(r.out, shown)) << shown;
  EXPECT_LT(r.out.find("VT100[z]"), r.out.find("TERMINAL MODE ENDED."));
  EXPECT_TRUE(Has(dir.Read("NET.LOG"), "[TERMINAL MODE]"));
  EXPECT_TRUE(Has(dir.Read("NET.LOG"), "[END TERMINAL MODE]"));
}

}  // namespace
