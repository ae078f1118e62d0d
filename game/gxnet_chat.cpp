// The chat: a ring of text lines fed by received messages and host events,
// the chat box that the graphics screens show, and the chat input line.
#include <string>

#include "game/GXvar.h"
#include "game/gxnet.h"
#include "platform/clock.h"
#include "platform/graph.h"
#include "platform/speaker.h"

namespace gx {

namespace bgi = platform::bgi;

namespace {

// Counts the open connection slots, the loopback included, so a result of 1 can still mean that no
// other machine is connected.
int ActiveSlots() {
  int n = 0;
  for (int k = 1; k <= MaxConnections; ++k)
    if (Net->Connection[k].active) ++n;
  return n;
}

// Hosts whose STATUS is STANDBY: players ready to launch.
int ReadyHosts() {
  int n = 0;
  for (int i = 1; i <= GXFPPhosts(); ++i)
    if (GetHostVar(static_cast<Integer>(i), "STATUS") == "STANDBY") ++n;
  return n;
}

}  // namespace

std::string ScreenText(std::string_view raw) {
  std::string s(raw);
  for (char& ch : s) {
    unsigned char b = static_cast<unsigned char>(ch);
    if (b < 32 || b > 126) ch = '?';
  }
  return s;
}

void AddChatText(std::string_view text) {
  ChatNeedUpdate = true;
  NetState& s = *Net;
  // Cut into lines of ChatLineWidth characters; an empty text is one empty
  // line.
  std::size_t at = 0;
  do {
    s.ChatBuffer[s.chatWrite] = text.substr(at, ChatLineWidth);
    // The index wraps from 255 to 0, so a new line overwrites the oldest; the extra last element
    // of the buffer is not written here.
    s.chatWrite = static_cast<Word>((s.chatWrite + 1) % ChatLines);
    at += ChatLineWidth;
  } while (at < text.size());
}

void ShowReceivedMessage(std::string_view sender, std::string_view text) {
  if (!text.empty() && text[0] == '\\')
    AddChatText("*" + std::string(sender) + " " + std::string(text.substr(1)) + "*");
  else
    AddChatText("[" + std::string(sender) + "] " + std::string(text));
  // Only messages from other hosts beep; this station's own name stays silent.
  if (sender != Net->NetName.view()) {
    platform::SpeakerSound(100);
    platform::Delay(10);
    platform::SpeakerNoSound();
  }
}

std::string ChatLine(int back) {
  if (back < 0 || back >= ChatLines) return {};
  // chatWrite is the next line to fill, so the newest is one before it. Adding ChatLines keeps the
  // index positive: with chatWrite 0 and back 0, -1 becomes 255.
  int i = ((Net->chatWrite - 1 - back) % ChatLines + ChatLines) % ChatLines;
  return Net->ChatBuffer[i].str();
}

void PlaceChatBox(Integer x, Integer y, Integer w, Integer h) {
  ChatX = x;
  ChatY = y;
  ChatSizeX = w;
  ChatSizeY = h;
  ChatColor = static_cast<Byte>(xWhite);
  ChatEnable = true;
}

void DisplayChat() {
  // While the box is disabled the flag stays set, so the pending redraw happens once the box is
  // enabled.
  if (!ChatNeedUpdate || !ChatEnable) return;
  ChatNeedUpdate = false;
  if (ChatInputString.empty() && ActiveSlots() <= 1) return;
  bgi::ViewPortType old;
  bgi::GetViewSettings(old);
  const int oldColor = bgi::GetColor();
  const int x2 = ChatX + ChatSizeX - 1, y2 = ChatY + ChatSizeY - 1;
  // From here coordinates are relative to the box and clipped to it; the caller's viewport and
  // colour are put back at the end.
  bgi::SetViewPort(ChatX, ChatY, x2, y2, true);
  bgi::SetFillStyle(bgi::SolidFill, 0);
  bgi::Bar(0, 0, ChatSizeX - 1, ChatSizeY - 1);
  bgi::SetColor(ChatColor);
  bgi::Rectangle(0, 0, ChatSizeX - 1, ChatSizeY - 1);
  std::string head = "- Comm Display - ";
  if (GXFPPhosts() == 1)
    head += "[Single Player Mode]";
  else
    head += "[Multiplayer Mode (" + std::to_string(ReadyHosts()) + "/" + std::to_string(GXFPPhosts()) + ")]";
  head += ChatTalkMode ? "      PRESS [ESC] TO STOP TALKING" : "      PRESS ['] TO TALK";
  bgi::OutTextXY(10, 5, head);
  if (ChatSizeY >= 40) {
    // Rows are 10 pixels high, with three kept for heading, input line and margin. A height of 100
    // gives 7 chat lines at y 15 to 75, oldest on top, and the input at 85.
    const int lines = ChatSizeY / 10 - 3;
    int y = 15;
    for (int k = lines - 1; k >= 0; --k, y += 10) bgi::OutTextXY(10, y, ScreenText(ChatLine(k)));
    bgi::OutTextXY(10, y, ScreenText(ChatInputString.view()));
  }
  bgi::SetColor(oldColor);
  bgi::SetViewPort(old.x1, old.y1, old.x2, old.y2, old.clip);
}

void ChatEnterLine() {
  constexpr char kEnter = 13, kEsc = 27, kBackspace = 8;
  ChatTalkMode = true;
  ChatInputString = "->";
  for (;;) {
    // DisplayChat clears the flag when it draws, so each pass sets it again to show the changed
    // line.
    ChatNeedUpdate = true;
    char k = GXFPPreadkey();
    if (k == 0) {
      GXFPPreadkey();  // the scan code of an extended key: not typed
      continue;
    }
    if (k == kEnter) {
      // The empty target addresses all hosts; substr(2) drops the "->" prompt, which is part of
      // the string.
      GXFPPsendMessage("", ChatInputString.view().substr(2));
      ChatInputString = "->";
    } else if (k == kEsc) {
      break;
    } else if (k == kBackspace) {
      // Length 2 is the bare prompt, which must survive because sending cuts two characters.
      if (ChatInputString.size() > 2) ChatInputString = ChatInputString.view().substr(0, ChatInputString.size() - 1);
    } else if (ChatInputString.size() <= 78) {
      ChatInputString = ChatInputString.str() + k;
    }
  }
  // A non-empty input string makes DisplayChat draw even without other connections, so it is
  // emptied on leaving.
  ChatInputString = "";
  ChatNeedUpdate = true;
  ChatTalkMode = false;
}

}  // namespace gx
