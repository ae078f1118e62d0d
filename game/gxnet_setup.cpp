// The network setup screen of the text phase: the connect commands, talk
// mode, the connection and host statistics, the network test and the modem
// terminal.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/GXvar.h"
#include "game/gxnet.h"
#include "game/ibmcom.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace gx {

namespace {

// Key codes as ReadKey hands them over. The kScan values below are compared only after a read has
// returned 0, which announces an extended key.
constexpr char kEnter = 13, kEsc = 27, kBackspace = 8;
constexpr int kScanF10 = 68;
constexpr int kScanAltX = 45;  // Alt+X types no character, only this scan code
constexpr double kTerminalSpell = 0.1;  // seconds of modem output between two looks at the keys

// The host names the network test speaks under.
constexpr std::string_view kTestHost = "NETTEST";
constexpr std::string_view kTestTarget = "NETTEST-TARGET";

void Line(std::string_view text = {}) { platform::ConsoleWriteLn(text); }

// Right-justified in a field of the given width, as a Pascal write does.
std::string Wide(std::string s, std::size_t width) {
  // The check must come first: width - s.size() is unsigned and would wrap for a longer text. Such
  // a text is kept whole and widens its column.
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

// The width comes before the decimals in the format, against the order of the parameters:
// Fixed(3.14159, 2, 5) gives " 3.14".
std::string Fixed(double v, int decimals, int width) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, v);
  return buf;
}

// Counts anew on each call, over the host numbers from 1. Only an exact "STANDBY" counts, so a
// host that is "ONLINE" is not ready.
int ReadyHosts() {
  int n = 0;
  for (int i = 1; i <= GXFPPhosts(); ++i)
    if (GetHostVar(static_cast<Integer>(i), "STATUS") == "STANDBY") ++n;
  return n;
}

void DiscardKeys() {
  while (platform::KeyPressed()) platform::ReadKey();
}

std::string KindOf(const ConnectionRec& c) {
  switch (c.type) {
    case NetNone: return "Null";
    case NetLoopback: return "Local Loopback";
    case NetSerial: return "Serial (COM" + std::to_string(c.port) + ")";
    case NetNetBios: return "NETBIOS";
    case NetIPX: return "IPX";
    case NetWinsock: return "WINSOCK";
    default: return "";
  }
}

// The slot is given as a Net constant, because StartNet gives slot k the type k.
void Connect(int slot) {
  OpenConnection(slot);
  GXFPPconnect();
}

}  // namespace

// ---- talk mode ----

void DrawTalkScreen(const std::string& typed) {
  platform::ConsoleGotoXY(1, 1);
  platform::ConsoleWrite("---------------------------------- TALK MODE -------------------------------");
  // The chat is drawn from the top down with falling indices: ChatLine(18) on row 2, ChatLine(0)
  // on row 20 just above the status line.
  for (int row = 0; row < 19; ++row) {
    platform::ConsoleGotoXY(1, row + 2);
    std::string s = ScreenText(ChatLine(18 - row));
    // Padding wipes what a longer line left on this row, as the screen is not cleared between
    // drawings; a text over 79 characters is cut.
    s.resize(79, ' ');
    platform::ConsoleWrite(s);
  }
  platform::ConsoleGotoXY(1, 21);
  std::string mode = GXFPPhosts() == 1 ? "[Single Player Mode (Feel like talking to yourself?) ]"
                                       : "[Multiplayer Mode " + std::to_string(ReadyHosts()) + " out of " +
                                             std::to_string(GXFPPhosts()) + " on standby]";
  platform::ConsoleWrite("--" + mode + "--Press ESC to quit--");
  platform::ConsoleGotoXY(1, 22);
  std::string line = ScreenText(typed);
  line.resize(79, ' ');
  platform::ConsoleWrite(line);
  // Uses the length of typed, not of the padded line. TalkMode stops at 78 characters, so the
  // cursor gets no further than column 79.
  platform::ConsoleGotoXY(static_cast<int>(typed.size()) + 1, 22);
}

namespace {

// What the talk screen shows; it is drawn again only when this changes, so
// that a waiting screen does not write the console over and over.
std::string TalkState(const std::string& typed) {
  // The typed text is part of the state, so each accepted key causes a redraw. Two hosts with one
  // ready and "hi" typed end the text in "/2/1/hi".
  return std::to_string(Net->chatWrite) + "/" + ChatLine(0) + "/" + std::to_string(GXFPPhosts()) + "/" +
         std::to_string(ReadyHosts()) + "/" + typed;
}

void TalkMode() {
  platform::ConsoleClrScr();
  std::string typed;
  // A TalkState contains slashes and so can't equal "-", which forces a drawing in the next round.
  std::string shown = "-";
  for (;;) {
    while (!platform::KeyPressed()) {
      // The net is served while no key waits, so that chat lines and host changes show up without
      // typing.
      GXFPPserviceNet();
      const std::string now = TalkState(typed);
      if (now != shown) {
        DrawTalkScreen(typed);
        shown = now;
      }
      // Leaves the wait for the ReadKey below, which ends the program when no key can come;
      // otherwise this loop would run forever.
      if (!platform::KeyInputCanArrive()) break;
      platform::IdleWait();
    }
    int k = platform::ReadKey();
    if (k == 0) {
      // The second read takes the scan code away. Left in place it would be typed as text: F10's
      // 68 is the letter D.
      if (platform::ReadKey() == kScanF10) break;
      continue;
    }
    if (k == kEnter) {
      GXFPPsendMessage("", typed);
      typed.clear();
    } else if (k == kEsc) {
      break;
    } else if (k == kBackspace) {
      // pop_back on an empty string is undefined, hence the check.
      if (!typed.empty()) typed.pop_back();
      platform::ConsoleClrScr();
      // The screen was just cleared. With nothing typed the state is unchanged, and without this
      // reset the screen would stay blank.
      shown = "-";
    } else if (typed.size() < 78) {
      typed += static_cast<char>(k);
    }
  }
  // Keys still waiting would otherwise be taken as commands by the setup menu.
  DiscardKeys();
}

// ---- net info ----

void NetInfo() {
  // Any key leaves this display, so one left over from before would close it at once.
  DiscardKeys();
  for (;;) {
    DrawNetInfo();
    // The figures are redrawn about every quarter second, while the inner loop keeps looking for a
    // key.
    const double until = platform::MonotonicSeconds() + 0.25;
    while (platform::MonotonicSeconds() < until) {
      if (GXFPPkeypressed()) {
        GXFPPreadkey();
        return;
      }
      if (!platform::KeyInputCanArrive()) {
        GXFPPreadkey();  // says that no key comes and ends the program
        return;
      }
      platform::IdleWait();
    }
  }
}

// ---- network test ----

void NetworkTest() {
  // The ping and the status are issued under the borrowed name. The own name must be back before
  // GXFPPserviceNet runs, since the engine knows its own packets by the name they carry.
  const std::string own = Net->NetName.str();
  Net->NetName = kTestHost;
  Integer t = GetHost(kTestTarget);
  // Hosts are numbered from 1, so only a positive result is used as an index. The stamp lets the
  // idle time in the net info start near zero.
  if (t > 0) Net->Host[t].lastHeard = static_cast<Single>(platform::MonotonicSeconds());
  SendPing(NetLoopback, kTestTarget, PingStamp());
  GXFPPsetvar("STATUS", "DEAD");
  Net->NetName = own;
  GXFPPserviceNet();
}

// Clears the counters only; type, line and active flag stay, so an open connection is not
// disturbed.
void ResetStatistics() {
  for (int k = 1; k <= MaxConnections; ++k) {
    ConnectionRec& c = Net->Connection[k];
    c.bytesSent = c.bytesReceived = 0;
    c.framePacketsSent = c.systemPacketsSent = 0;
    c.framePacketsReceived = c.systemPacketsReceived = 0;
    c.badPacketsReceived = 0;
    c.lostPackets = 0;
  }
}

// ---- modem terminal ----

void ModemTerminal() {
  // The slot must be open before the Com_ calls below, which work on the same serial port as the
  // slot's line.
  OpenConnection(NetSerial);
  if (!Net->Connection[NetSerial].active) return;  // the port was reported
  Line();
  Line("Entering modem terminal mode... (PRESS F10 TO EXIT)");
  Line();
  NetLogLine("[TERMINAL MODE]");
  // The modem's attention command, completed by the carriage return; the reply is shown by the
  // loop below.
  Com_Tx_string("at");
  Com_Tx(13);
  // One object serves the whole session, because an escape sequence may arrive spread over several
  // rounds of the loop.
  TerminalScreen screen;
  platform::ConsoleTextColor(15);
  for (bool done = false; !done;) {
    // What the modem sends is shown as it comes, but the keys are looked
    // at between short spells of it: a modem that never stops sending, or
    // sends sequences that each pause the terminal, cannot keep F10 out.
    const double spell = platform::MonotonicSeconds() + kTerminalSpell;
    // A negative result means that no byte waits. The clock is checked after Put, so each round
    // shows at least one waiting byte.
    for (Integer b = Com_Rx(); b >= 0; b = Com_Rx()) {
      screen.Put(static_cast<Byte>(b));
      if (platform::MonotonicSeconds() >= spell) break;
    }
    if (platform::KeyPressed()) {
      int k = platform::ReadKey();
      if (k == 0) {
        int scan = platform::ReadKey();
        if (scan == kScanAltX) {
          // Alt+X goes straight back to the menu, without the flush and the connect that follow
          // F10. Both ways restore the full window, which an 'r' sequence may have narrowed.
          platform::ConsoleWindow(1, 1, platform::kConsoleCols, platform::kConsoleRows);
          return;
        }
        done = scan == kScanF10;
      } else {
        // Typed characters are not shown here; they appear only if the other end echoes them.
        Com_Tx(static_cast<Byte>(k));
      }
    } else if (!platform::KeyInputCanArrive()) {
      platform::ReadKey();  // says that no key comes and ends the program
    } else {
      platform::IdleWait();
    }
  }
  platform::ConsoleWindow(1, 1, platform::kConsoleCols, platform::kConsoleRows);
  platform::ConsoleGotoXY(1, platform::kConsoleRows);
  Line();
  Line("TERMINAL MODE ENDED.  FLUSHING MODEM.");
  // Gives bytes still on their way a second to arrive, so that the flush removes them before the
  // session starts.
  platform::Delay(1000);
  Com_Flush_Rx();
  Com_Flush_Tx();
  NetLogLine("[END TERMINAL MODE]");
  Line("INITIATING GXFPP CONNECTION...");
  GXFPPconnect();
}

// Reads a number of an escape sequence's parameters, capped so that no
// value can overflow.
int Param(const std::vector<int>& p, std::size_t i) { return i < p.size() ? p[i] : 0; }

}  // namespace

void DrawNetInfo() {
  platform::ConsoleClrScr();
  Line("-- Connection List --");
  for (int k = 1; k <= MaxConnections; ++k) {
    const ConnectionRec& c = Net->Connection[k];
    if (!c.active) continue;
    Line("Connection #" + std::to_string(k) + " " + KindOf(c));
    Line("Bytes sent:          " + std::to_string(c.bytesSent) + "  " + "Bytes recvd:             " +
         std::to_string(c.bytesReceived));
    Line("Frame Packets Sent:  " + std::to_string(c.framePacketsSent) + "  " + "Frame Packets Received:  " +
         std::to_string(c.framePacketsReceived));
    Line("System Packets Sent: " + std::to_string(c.systemPacketsSent) + "  " + "System Packets Received: " +
         std::to_string(c.systemPacketsReceived));
    Line("Lost Packets:        " + std::to_string(c.lostPackets) + "  " + "Bad Packets Received:    " +
         std::to_string(c.badPacketsReceived));
  }
  Line();
  Line("-- Host List --");
  // One clock reading for the whole list keeps the idle times comparable.
  const double now = platform::MonotonicSeconds();
  for (int i = 1; i <= GXFPPhosts(); ++i) {
    const HostRec& H = Net->Host[i];
    Line("#" + std::to_string(i) + " " + ScreenText(H.name.view()) + "  " +
         Wide(ScreenText(GetHostVar(static_cast<Integer>(i), "STATUS")), 8) + "  " + "Ping Time: " +
         Fixed(H.pingRoundTrip * 1000.0, 0, 5) + "ms  " + "Idle: " + Fixed(now - H.lastHeard, 2, 5) + " seconds");
  }
}

void WINSOCKconnect() { Connect(NetWinsock); }

void NetworkSetup() {
  for (;;) {
    // Set again on every pass, so that both variables are restored after a command has changed
    // them, as NetworkTest does with STATUS.
    GXFPPsetvar("STATUS", "ONLINE");
    GXFPPsetvar("LOGIN", "OPEN");
    platform::ConsoleClrScr();
    platform::ConsoleTextColor(9);
    Line("Graxor Network Setup");
    Line();
    if (GXFPPhosts() > 1) {
      Line("[Multiplayer Mode " + std::to_string(ReadyHosts()) + " out of " + std::to_string(GXFPPhosts()) +
           " players ready on standby]");
      Line();
    }
    for (const char* s : {"- Primary Functions -", "[W] WINSOCK connect", "[N] NETBIOS connect",
                          "[M] Modem Terminal Mode/Begin GXFPP session", "[T] Talk", "[I] Net Info", "",
                          "- Test Functions -", "[C] Connect (Start GXFPP session when line is already open)",
                          "[X] Test Function (Don't touch!)", "[Q] Quit", ""})
      Line(s);
    char k = GXFPPreadkey();
    if (k == 0) {
      GXFPPreadkey();  // an extended key's scan code: no command
      continue;
    }
    // Folds small letters to capitals, so 'w' and 'W' choose the same command.
    switch (k >= 'a' && k <= 'z' ? static_cast<char>(k - 'a' + 'A') : k) {
      case 'W': WINSOCKconnect(); break;
      case 'N': Connect(NetNetBios); break;
      case 'M': ModemTerminal(); break;
      case 'C': Connect(NetSerial); break;
      case 'T': TalkMode(); break;
      case 'I': NetInfo(); break;
      case 'X': NetworkTest(); break;
      // Works although the printed menu does not list it.
      case 'Z': ResetStatistics(); break;
      case 'Q': return;
      default: break;
    }
  }
}

// ---- the terminal's screen ----

void TerminalScreen::Put(Byte b) {
  if (!inEscape_) {
    if (b == 27) {
      inEscape_ = true;
      seq_.clear();
      return;
    }
    platform::ConsoleWrite(std::string(1, static_cast<char>(b)));
    return;
  }
  // Any letter ends a sequence; all else is collected. ESC [ 1 2 ; 4 0 H leaves "[12;40" in seq_
  // and calls Run with 'H'.
  const bool letter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
  if (!letter) {
    // No sequence of the subset is this long: the rest of it is passed
    // over up to its letter, and nothing is done.
    if (seq_.size() >= MaxSequence) overlong_ = true;
    if (!overlong_) seq_ += static_cast<char>(b);
    return;
  }
  inEscape_ = false;
  if (overlong_) {
    overlong_ = false;
    return;
  }
  Run(static_cast<char>(b));
}

void TerminalScreen::Run(char letter) {
  namespace pc = platform;
  int wx1 = 1, wy1 = 1, wx2 = pc::kConsoleCols, wy2 = pc::kConsoleRows;
  pc::ConsoleGetWindow(wx1, wy1, wx2, wy2);
  const int cols = wx2 - wx1 + 1, rows = wy2 - wy1 + 1;
  const int x = pc::ConsoleWhereX(), y = pc::ConsoleWhereY();
  const bool bracket = !seq_.empty() && seq_[0] == '[';
  // The numbers between the bracket and the letter, separated by ';'.
  std::vector<int> p;
  if (bracket) {
    // Starting with a zero makes an omitted number read as 0: "[" gives {0} and "[;5" gives {0,
    // 5}.
    p.push_back(0);
    for (std::size_t i = 1; i < seq_.size(); ++i) {
      char c = seq_[i];
      if (c == ';') {
        p.push_back(0);
      } else if (c >= '0' && c <= '9') {
        // Capped at every digit, so the product stays below 100000 however many digits come. Other
        // characters are skipped.
        p.back() = std::min(p.back() * 10 + (c - '0'), 9999);
      }
    }
  }
  // A full row is cleared with ConsoleClrEol, since writing its last column could move the cursor
  // on and scroll the window. The cursor is left on the blanked row.
  auto blankRow = [&](int row, int upTo) {
    pc::ConsoleGotoXY(1, row);
    if (upTo >= cols) {
      pc::ConsoleClrEol();
    } else {
      pc::ConsoleWrite(std::string(static_cast<std::size_t>(upTo), ' '));
    }
  };
  switch (letter) {
    case 'H':
      if (bracket) {
        // The sequence names the row first, ConsoleGotoXY the column: "[5;10H" goes to column 10
        // of row 5. Missing or zero values become 1.
        int r = std::clamp(Param(p, 0), 1, rows), c = std::clamp(Param(p, 1), 1, cols);
        pc::ConsoleGotoXY(c, r);
      }
      return;
    case 'A':
      // A missing or zero count moves one row, and the cursor stops at the window's top: from row
      // 3, a count of 5 ends on row 1.
      if (bracket) pc::ConsoleGotoXY(x, std::max(1, y - std::max(1, Param(p, 0))));
      return;
    case 'D':
      if (bracket) {
        pc::ConsoleGotoXY(std::max(1, x - std::max(1, Param(p, 0))), y);
      } else if (y < rows) {
        pc::ConsoleGotoXY(x, y + 1);
      } else {
        // On the bottom row the text scrolls instead: deleting the top row moves the others up,
        // then the cursor returns to its column.
        pc::ConsoleGotoXY(1, 1);
        pc::ConsoleDelLine();
        pc::ConsoleGotoXY(x, rows);
      }
      return;
    case 'r':
      if (bracket) {
        // Taken before the window changes, because x and y count from the old window's corner.
        const int sx = wx1 + x - 1, sy = wy1 + y - 1;  // the cursor on the screen
        int top = std::clamp(Param(p, 0), 1, pc::kConsoleRows);
        // Without a second number the region reaches the last screen row, so a plain "[r" restores
        // the full screen.
        int bottom = p.size() > 1 ? std::clamp(Param(p, 1), 1, pc::kConsoleRows) : pc::kConsoleRows;
        if (top > bottom) return;
        pc::ConsoleWindow(1, top, pc::kConsoleCols, bottom);
        // Converts the screen row to the new window: row 10 in a region 5 to 20 becomes 6, and row
        // 2 is first raised to 5 and becomes 1.
        pc::ConsoleGotoXY(sx, std::clamp(sy, top, bottom) - top + 1);
      }
      return;
    case 'K':
    case 'J':
      if (bracket) {
        switch (Param(p, 0)) {
          case 0: pc::ConsoleClrEol(); break;
          case 1:
            for (int r = 1; r < y; ++r) blankRow(r, cols);
            blankRow(y, x);
            break;
          case 2: blankRow(y, cols); break;
          default: break;
        }
        // Erasing must not move the cursor, but blankRow does, so it is put back.
        pc::ConsoleGotoXY(x, y);
      }
      return;
    case 'm':
      // Attribute sequences are swallowed without effect; an 'm' without the bracket is reported
      // as unknown.
      if (bracket) return;
      break;
    default:
      break;
  }
  // Reached by letters not handled above. The report holds up the caller for over a second, which
  // is why ModemTerminal limits its spells by the clock.
  ++unknownSequences;
  pc::ConsoleWrite(std::string("VT100[") + letter + "]");
  pc::SpeakerSound(1000);
  pc::Delay(25);
  pc::SpeakerNoSound();
  pc::Delay(1000);
}

}  // namespace gx
