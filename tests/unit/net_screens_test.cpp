// The chat ring and box, the network setup screen driven by keys, the
// modem terminal's escape sequences and the file utilities of the launch.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "game/GXdraw.h"
#include "game/GXvar.h"
#include "game/gxnet.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/video.h"
#include "tests/support/nullmodem.h"
#include "tests/support/tempdir.h"
#include "tests/unit/net_harness.h"

namespace {

using namespace nettest;
namespace bgi = platform::bgi;

class NetScreens : public ::testing::Test {
 protected:
  gxtest::TempDir dir;
  gxtest::ChangeDir cd{dir.path()};
  FakeClock clock{100, 0.001};
  Machine m;
  void SetUp() override {
    platform::KeyboardReset();
    platform::ConsoleReset();
    Start(m, "ALPHA");
    Pump(2);
  }
  // Types keys into the BIOS queue: characters, or {0, scan} for an
  // extended key.
  static void Keys(const std::vector<std::pair<int, int>>& keys) {
    for (auto [ascii, scan] : keys) platform::BiosPushKey(static_cast<std::uint8_t>(ascii), static_cast<std::uint8_t>(scan));
  }
  static void Type(const std::string& s) {
    for (char c : s) platform::BiosPushKey(static_cast<std::uint8_t>(c), 0);
  }
  static std::string Screen() {
    std::string s;
    for (int r = 0; r < platform::kConsoleRows; ++r) s += std::string(platform::ConsoleRowText(r)) + "\n";
    return s;
  }
};

TEST_F(NetScreens, ChatRingCutsLinesAndGoesRound) {
  const std::string text(200, 'x');
  const gx::Word before = gx::Net->chatWrite;
  gx::AddChatText(text);
  EXPECT_EQ(gx::Net->chatWrite, before + 3);
  EXPECT_EQ(gx::ChatLine(2).size(), 79u);
  EXPECT_EQ(gx::ChatLine(1).size(), 79u);
  EXPECT_EQ(gx::ChatLine(0).size(), 42u);
  // The 256th line after line 0 writes line 0 again.
  while (gx::Net->chatWrite != 0) gx::AddChatText("filler");
  gx::AddChatText("first again");
  EXPECT_EQ(gx::Net->ChatBuffer[0].view(), "first again");
  EXPECT_EQ(gx::Net->chatWrite, 1);
  EXPECT_TRUE(gx::Net->ChatBuffer[gx::ChatLines].empty());  // the spare line is never written
}

TEST_F(NetScreens, ReceivedMessagesAreActionOrSpeechLinesAndOthersBeep) {
  platform::SpeakerClearLog();
  gx::ShowReceivedMessage("ALPHA", "\\has started launch sequence!");
  EXPECT_EQ(gx::ChatLine(0), "*ALPHA has started launch sequence!*");
  EXPECT_TRUE(platform::SpeakerLog().empty());  // our own message
  gx::ShowReceivedMessage("BRAVO", "hello");
  EXPECT_EQ(gx::ChatLine(0), "[BRAVO] hello");
  ASSERT_FALSE(platform::SpeakerLog().empty());
  EXPECT_EQ(platform::SpeakerLog()[0].hz, 100);
}

TEST_F(NetScreens, ChatBoxIsDrawnOnlyWhenSomethingCanBeSaid) {
  gx::StartGraph(2);
  gx::ChatX = 0;
  gx::ChatY = 400;
  gx::ChatSizeX = 470;
  gx::ChatSizeY = 80;
  gx::ChatColor = gx::xWhite;
  gx::ChatEnable = true;
  auto boxDrawn = [] { return bgi::GetPixel(0, 400) == gx::xWhite; };
  // One host, one connection and nothing typed: no box.
  gx::ChatNeedUpdate = true;
  gx::DisplayChat();
  EXPECT_FALSE(boxDrawn());
  EXPECT_FALSE(gx::ChatNeedUpdate);
  // Something typed: the box, its frame, and text inside it only.
  gx::ChatInputString = "->hi";
  gx::ChatNeedUpdate = true;
  bgi::SetColor(5);
  gx::DisplayChat();
  EXPECT_TRUE(boxDrawn());
  EXPECT_EQ(bgi::GetPixel(469, 479), gx::xWhite);
  EXPECT_EQ(bgi::GetPixel(470, 479), 0);
  EXPECT_EQ(bgi::GetColor(), 5);  // the screen's own settings come back
  bool text = false;
  for (int y = 465; y < 478 && !text; ++y)
    for (int x = 10; x < 40 && !text; ++x) text = bgi::GetPixel(x, y) == gx::xWhite;
  EXPECT_TRUE(text) << "the input line is shown at the box's foot";
  // Nothing marked: nothing drawn.
  bgi::ClearDevice();
  gx::DisplayChat();
  EXPECT_FALSE(boxDrawn());
}

TEST_F(NetScreens, ChatLineEditsSendsAndLeaves) {
  Type("hx");
  Keys({{8, 14}});  // backspace
  Type("i");
  Keys({{13, 28}});  // Enter sends "hi"
  Keys({{8, 14}, {8, 14}, {8, 14}});  // never past the "->"
  Keys({{0, 59}});  // F1: an extended key types nothing
  Keys({{13, 28}, {27, 1}});  // an empty line is sent too, then Esc
  gx::ChatEnterLine();
  Pump(2);
  const auto chat = ChatOf(m);
  EXPECT_TRUE(InChat(m, "[ALPHA] hi"));
  EXPECT_EQ(chat.back(), "[ALPHA] ");
  EXPECT_TRUE(gx::ChatInputString.empty());
  EXPECT_FALSE(gx::ChatTalkMode);
}

TEST_F(NetScreens, SetupScreenKeysReachTalkInfoTestAndStatistics) {
  // Each key is typed when the screen shows the text before it: T and
  // "hi" Enter in talk mode, left with F10; I, the statistics, left with a
  // key; Z resets the statistics; X the network test; Q leaves.
  struct Step {
    std::string shown;
    std::vector<std::pair<int, int>> keys;
  };
  const std::vector<Step> steps = {
      {"[Q] Quit", {{'t', 0}}},
      {"TALK MODE", {{'h', 0}, {'i', 0}, {13, 28}}},
      {"[ALPHA] hi", {{0, 68}}},
      {"[Q] Quit", {{'i', 0}}},
      {"-- Host List --", {{' ', 57}}},
      {"[Q] Quit", {{'z', 0}}},
      {"[Q] Quit", {{'X', 0}}},
      {"[Q] Quit", {{'q', 0}}},
  };
  std::size_t next = 0;
  std::string info;
  gx::Net->Connection[1].badPacketsReceived = 7;
  int hook = platform::AddPumpHook([&] {
    const std::string s = Screen();
    if (s.find("-- Host List --") != std::string::npos) info = s;
    if (next < steps.size() && platform::BiosQueueLength() == 0 && s.find(steps[next].shown) != std::string::npos)
      Keys(steps[next++].keys);
  });
  gx::NetworkSetup();
  platform::RemovePumpHook(hook);
  EXPECT_EQ(next, steps.size());
  EXPECT_TRUE(InChat(m, "[ALPHA] hi"));
  EXPECT_NE(info.find("Connection #1 Local Loopback"), std::string::npos) << info;
  EXPECT_NE(info.find("Bad Packets Received:    7"), std::string::npos) << info;
  EXPECT_NE(info.find("#1 ALPHA    ONLINE  Ping Time:"), std::string::npos) << info;
  EXPECT_EQ(gx::Net->Connection[1].badPacketsReceived, 0);  // Z
  EXPECT_EQ(gx::GXFPPgetvar("ALPHA", "STATUS"), "ONLINE");
  // X: the test host is dead and gone, the test target waits for its
  // time-out; the own name is back.
  EXPECT_EQ(gx::GXFPPhosts(), 2);
  EXPECT_EQ(gx::GXFPPhostname(2), "NETTEST-TARGET");
  EXPECT_EQ(gx::Net->NetName.view(), "ALPHA");
  for (int s = 0; s < 31; ++s) {
    clock.Advance(1);
    Pump();
  }
  EXPECT_EQ(gx::GXFPPhosts(), 1);
}

// ---- the modem terminal's screen ----

struct EscapeCase {
  const char* name;
  std::string bytes;      // what the modem sends, after the cursor is put at column 10, row 5
  int col, row;           // the cursor afterwards (screen, 1-based)
  int unknown = 0;        // sequences shown as "VT100[...]"
  int top = 1, bottom = 25;  // the text window afterwards
};

TEST_F(NetScreens, TerminalActsOnItsSequencesWithinTheScreen) {
  platform::SetFastWaits(true);  // the pause after an unknown sequence
  const std::string E = "\x1b";
  const std::vector<EscapeCase> cases = {
      {"position", E + "[3;7H", 7, 3},
      {"position clamped", E + "[99;999H", 80, 25},
      {"position of nothing", E + "[H", 1, 1},
      {"up", E + "[2A", 10, 3},
      {"up at least one", E + "[A", 10, 4},
      {"up not past the top", E + "[40A", 10, 1},
      {"left", E + "[3D", 7, 5},
      {"left not past column 1", E + "[99D", 1, 5},
      {"down", E + "D", 10, 6},
      {"no bracket: nothing", E + "H" + E + "A", 10, 5},
      {"colours ignored", E + "[1;32m", 10, 5},
      {"unknown letter", E + "[5z", 18, 5, 1},
      {"region", E + "[3;20r", 10, 5, 0, 3, 20},
      {"region clamped", E + "[0;99r", 10, 5, 0, 1, 25},
      {"region upside down ignored", E + "[20;3r", 10, 5},
      {"huge numbers", E + "[99999999999999999999;5H", 5, 25},
      {"overlong sequence dropped", E + "[" + std::string(40, '1') + "Hx", 11, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ConsoleReset();
    platform::ConsoleGotoXY(10, 5);
    gx::TerminalScreen t;
    for (unsigned char b : c.bytes) t.Put(b);
    int x1, y1, x2, y2, col, row;
    platform::ConsoleGetWindow(x1, y1, x2, y2);
    platform::ConsoleCursor(col, row);
    EXPECT_EQ(col + 1, c.col);
    EXPECT_EQ(row + 1, c.row);
    EXPECT_EQ(t.unknownSequences, c.unknown);
    EXPECT_EQ(y1, c.top);
    EXPECT_EQ(y2, c.bottom);
    EXPECT_EQ(x1, 1);
    EXPECT_EQ(x2, 80);
  }
  platform::SetFastWaits(false);
}

TEST_F(NetScreens, TerminalBlanksAndScrolls) {
  const std::string E = "\x1b";
  auto run = [](const std::string& bytes) {
    gx::TerminalScreen t;
    for (unsigned char b : bytes) t.Put(b);
  };
  auto fill = [] {
    platform::ConsoleReset();
    for (int r = 1; r <= 25; ++r) {
      platform::ConsoleGotoXY(1, r);
      platform::ConsoleWrite(std::string(79, static_cast<char>('a' + (r - 1) % 26)));
    }
  };
  fill();
  platform::ConsoleGotoXY(5, 3);
  run(E + "[0K");
  EXPECT_EQ(platform::ConsoleRowText(2), "cccc");
  EXPECT_EQ(platform::ConsoleWhereX(), 5);
  fill();
  platform::ConsoleGotoXY(5, 3);
  run(E + "[1J");
  EXPECT_EQ(platform::ConsoleRowText(0), "");
  EXPECT_EQ(platform::ConsoleRowText(1), "");
  EXPECT_EQ(platform::ConsoleRowText(2), "     " + std::string(74, 'c'));
  EXPECT_EQ(platform::ConsoleRowText(3), std::string(79, 'd'));
  fill();
  platform::ConsoleGotoXY(5, 3);
  run(E + "[2K");
  EXPECT_EQ(platform::ConsoleRowText(2), "");
  EXPECT_EQ(platform::ConsoleRowText(1), std::string(79, 'b'));
  // In a region of rows 3..5, a cursor on its last row scrolls the region
  // up one line; the rows outside stay.
  fill();
  platform::ConsoleGotoXY(1, 5);
  run(E + "[3;5r" + E + "D");
  EXPECT_EQ(platform::ConsoleRowText(1), std::string(79, 'b'));
  EXPECT_EQ(platform::ConsoleRowText(2), std::string(79, 'd'));
  EXPECT_EQ(platform::ConsoleRowText(4), "");
  EXPECT_EQ(platform::ConsoleRowText(5), std::string(79, 'f'));
}

// A modem that never stops sending, here sequences that each pause the
// terminal for a second, cannot keep F10 from being read.
TEST_F(NetScreens, TerminalReadsItsKeysWhileTheModemFloods) {
  gxtest::PtyEnd modem = gxtest::OpenPtyEnd();
  ::setenv("GX_COM1", modem.slavePath.c_str(), 1);
  gx::gxini.NetworkModemPort = 1;
  gx::gxini.NetworkModemSpeed = 9600;
  bool flooding = true, started = false, quitTyped = false;
  double f10At = -1, endedAt = -1;
  int hook = platform::AddPumpHook([&] {
    if (flooding) {
      const char flood[] = "\x1b[z\x1b[z";
      const ssize_t put = ::write(modem.master, flood, sizeof flood - 1);  // a full line takes none
      (void)put;
    }
    const std::string s = Screen();
    if (!started && s.find("[Q] Quit") != std::string::npos) {
      started = true;
      Keys({{'m', 0}});
    }
    if (f10At < 0 && gx::Net->Connection[gx::NetSerial].active) {
      Keys({{0, 68}});
      f10At = clock.now();
    }
    if (f10At >= 0 && clock.now() > f10At + 120) flooding = false;  // the terminal never looked at its keys
    if (endedAt < 0 && s.find("TERMINAL MODE ENDED.") != std::string::npos) {
      endedAt = clock.now();
      flooding = false;
    }
    if (endedAt >= 0 && !quitTyped && s.find("[Q] Quit") != std::string::npos) {
      quitTyped = true;
      Keys({{'q', 0}});
    }
  });
  gx::NetworkSetup();
  platform::RemovePumpHook(hook);
  ::unsetenv("GX_COM1");
  gxtest::ClosePtyEnd(modem);
  ASSERT_GE(f10At, 0);
  ASSERT_GE(endedAt, 0);
  EXPECT_LT(endedAt - f10At, 5.0);
}

// ---- files ----

TEST_F(NetScreens, FileChecksumsAndCopies) {
  struct Sum {
    std::string bytes, sum;
  };
  for (const Sum& s : std::vector<Sum>{{std::string("\x01", 1), "2"},
                                       {std::string("\x01\x01", 2), "6"},
                                       {"", "0"},
                                       {std::string(4, '\xff'), "7650"},
                                       {std::string(32, '\xff'), "-1"}}) {
    dir.Write("F.BIN", s.bytes);
    EXPECT_EQ(gx::FileChksum("f.bin"), s.sum);
  }
  EXPECT_EQ(gx::FileChksum("NONE.GXB"), gx::FileChksumMissing);

  dir.Write("DEST.GXB", "old");
  EXPECT_FALSE(gx::FileCopy("NONE.GXB", "DEST.GXB"));
  EXPECT_EQ(dir.Read("DEST.GXB"), "old");
  dir.Write("SRC.GXB", "new mission\r\n");
  EXPECT_TRUE(gx::FileCopy("src.gxb", "DEST.GXB"));
  EXPECT_EQ(dir.Read("DEST.GXB"), "new mission\r\n");
  EXPECT_EQ(gx::FileChksum("DEST.GXB"), gx::FileChksum("SRC.GXB"));
}

}  // namespace
