// The host table: every machine this one has heard of, its input ring, its
// packet numbering and timing, its cached network variables and the text
// file it sends.
#include <string>

#include "game/GXvar.h"
#include "game/gxnet.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dosfile.h"
#include "platform/events.h"
#include "platform/exitchain.h"
#include "platform/speaker.h"

namespace gx {
namespace {

// Keeps the known machines in a dense table from 1 to hostCount, with the locked battle hosts in
// front, sorted by name, and the others behind them. Looking up a name that is not listed adds it
// at the end. Locking, unlocking and removing take a record out and close the gap, so an index
// holds only until the next such call. The packet parser fills each record's ring, variables and
// download file through these functions, and the pump runs the timeout check at the end of every
// pass.
constexpr std::string_view kEof = "!!!EOF!!!";

// Names are kept at 16 characters; a longer name on the line is the same
// host as its first 16 characters, so it is looked up that way.
std::string_view HostKey(std::string_view name) { return name.substr(0, 16); }

void Chat(std::string_view text) { AddChatText(text); }

void Tone(int hz, int ms) {
  platform::SpeakerSound(hz);
  platform::Delay(ms);
  platform::SpeakerNoSound();
}

bool ValidIndex(Integer i) { return i >= 1 && i <= Net->hostCount; }

// Takes the record at position i out of the table; the later ones move down.
HostRec TakeOut(Integer i) {
  // With four hosts and i = 2, records 3 and 4 move to 2 and 3, position 4 becomes a fresh record
  // and hostCount falls to 3.
  NetState& s = *Net;
  HostRec rec = std::move(s.Host[i]);
  // The returned record keeps its locked flag although it no longer counts, so a caller that puts
  // it back as locked must raise gameHostCount again.
  if (rec.locked) --s.gameHostCount;
  for (int j = i; j < s.hostCount; ++j) s.Host[j] = std::move(s.Host[j + 1]);
  s.Host[s.hostCount] = HostRec{};
  --s.hostCount;
  return rec;
}

// Puts a record at position p; the records from p on move up by one.
void PutIn(Integer p, HostRec rec) {
  NetState& s = *Net;
  // Runs from the top down so that no record is overwritten before it has moved. With p =
  // hostCount + 1 nothing moves and the record is appended. The caller must have left room in the
  // table.
  for (int j = s.hostCount; j >= p; --j) s.Host[j + 1] = std::move(s.Host[j]);
  s.Host[p] = std::move(rec);
  ++s.hostCount;
}

}  // namespace

Integer GXFPPhosts() { return Net->hostCount; }
Integer GXFPPgamehosts() { return Net->gameHostCount; }

std::string GXFPPhostname(Integer index) {
  if (!ValidIndex(index)) return {};
  return Net->Host[index].name.str();
}

// Frame packets carry this index as their sender number, so it must not change while a battle
// runs.
Integer GXFPPwhoami() { return GetHost(Net->NetName.view()); }

// Finds a host or creates it; 0 means that the table is full, and callers must test for it before
// they use the index.
Integer GetHost(std::string_view name) {
  NetState& s = *Net;
  std::string_view key = HostKey(name);
  for (int i = 1; i <= s.hostCount; ++i)
    if (s.Host[i].name.view() == key) return static_cast<Integer>(i);
  if (s.hostCount >= MaxHosts) {
    NetLogLine("[GETHOST: " + std::string(key) + " (TABLE FULL, IGNORED)]");
    return 0;
  }
  ++s.hostCount;
  s.Host[s.hostCount] = HostRec{};
  s.Host[s.hostCount].name = key;
  Chat("*" + std::string(key) + " has connected*");
  NetLogLine("[GETHOST: " + std::string(key) + " (NEW)]");
  if (s.inContact) platform::ConsoleWrite("CONTACT!...");
  return s.hostCount;
}

void SetCurrentHost(std::string_view name) {
  Net->currentHost = GetHost(name);
  NetLogLine("[SETCURRENTHOST: " + std::string(name) + "]");
}

void RemoveHost(std::string_view name) {
  Integer i = GetHost(name);
  if (i < 1) return;
  TakeOut(i);
}

Boolean GXFPPlockgamehost(std::string_view name) {
  Chat("*" + std::string(HostKey(name)) + " has entered combat*");
  Integer i = GetHost(name);
  if (i < 1) return false;
  NetState& s = *Net;
  if (s.Host[i].locked) return true;
  // Tested before the record is taken out, so a refusal leaves the table as it was.
  if (s.gameHostCount >= MaxGameHosts) {
    NetLogLine("[LOCKGAMEHOST REFUSED: " + std::string(HostKey(name)) + "]");
    return false;
  }
  HostRec rec = TakeOut(i);
  // Stays at the end when every remaining host is locked and has a smaller name.
  Integer p = static_cast<Integer>(s.hostCount + 1);
  // With A and C locked, B stops at C and gets position 2. Sorting by name gives stations that
  // lock the same names the same indices, which frame packets need because they name their sender
  // by index alone.
  for (int j = 1; j <= s.hostCount; ++j)
    if (!s.Host[j].locked || s.Host[j].name.view() >= rec.name.view()) {
      p = static_cast<Integer>(j);
      break;
    }
  rec.locked = true;
  PutIn(p, std::move(rec));
  ++s.gameHostCount;
  NetLogLine("[LOCKGAMEHOST: " + std::string(HostKey(name)) + "]");
  return true;
}

void GXFPPunlockgamehost(std::string_view name) {
  Chat("*" + std::string(HostKey(name)) + " has left combat*");
  Integer i = GetHost(name);
  if (i < 1) return;
  NetState& s = *Net;
  if (!s.Host[i].locked) return;
  HostRec rec = TakeOut(i);
  // The host goes directly behind the last locked one, which keeps the battle hosts together at
  // the front. TakeOut has already lowered gameHostCount.
  Integer p = static_cast<Integer>(s.hostCount + 1);
  for (int j = 1; j <= s.hostCount; ++j)
    if (!s.Host[j].locked) {
      p = static_cast<Integer>(j);
      break;
    }
  rec.locked = false;
  PutIn(p, std::move(rec));
  NetLogLine("[UNLOCKGAMEHOST: " + std::string(HostKey(name)) + "]");
}

std::string TooManyGameHostsMessage() {
  return "Too many players: a battle takes at most " + std::to_string(MaxGameHosts) + ".";
}

// One place in the ring stays unused, because equal read and write positions mean empty. The frame
// parser checks the room for a whole packet and its closing -1 first, so a packet is not stored in
// part.
Boolean HostWrite(Integer index, Integer value) {
  if (index < 1 || index > MaxHosts) return false;
  HostRec& H = Net->Host[index];
  if (Net->logOn) NetLogLine("{{HOST WRITE " + std::to_string(value) + "}}");
  if ((H.ringWrite + 1) % HostRingSize == H.ringRead) return false;  // full: never overwrite unread values
  H.ring[H.ringWrite] = value;
  H.ringWrite = static_cast<Word>((H.ringWrite + 1) % HostRingSize);
  return true;
}

// Replaces a variable in its own slot or takes the first free one; an empty value deletes it. When
// the name is new and no slot is free, a tone sounds and the value is dropped.
void SetHostVar(Integer index, std::string_view name, std::string_view value) {
  if (index < 1 || index > MaxHosts) return;
  HostRec& H = Net->Host[index];
  std::string_view key = HostKey(name);
  int named = 0, free = 0;
  for (int k = 1; k <= HostVarSlots; ++k) {
    if (!named && !H.varName[k].empty() && H.varName[k].view() == key) named = k;
    if (!free && H.varName[k].empty()) free = k;
  }
  if (!named && !free) {
    Tone(900, 250);
    return;
  }
  int k = named ? named : free;
  H.varName[k] = "";
  if (H.varValue[k]) {
    // The old value must be compared before it is released below.
    if (key == "STATUS" && H.varValue[k]->view() == "ONLINE" && value == "STANDBY") {
      // A player has become ready.
      Tone(1100, 50);
      platform::Delay(50);
      Tone(1100, 50);
    }
    H.varValue[k].reset();
  }
  if (!value.empty()) {
    H.varName[k] = key;
    H.varValue[k] = std::make_unique<PStr<255>>(value);
  }
}

std::string GetHostVar(Integer index, std::string_view name) {
  if (index < 1 || index > MaxHosts) return {};
  HostRec& H = Net->Host[index];
  std::string_view key = HostKey(name);
  for (int k = 1; k <= HostVarSlots; ++k)
    if (!H.varName[k].empty() && H.varName[k].view() == key && H.varValue[k]) return H.varValue[k]->str();
  return {};
}

// Sends to everybody, since receivers take an empty target as themselves. This station's own entry
// is not written here; it changes only when the packet comes back on the loopback slot.
void GXFPPsetvar(std::string_view name, std::string_view value) {
  for (int s = 1; s <= Net->Connections && s <= MaxConnections; ++s)
    if (Net->Connection[s].active) SendSetvar(s, "", name, value);
}

// Answers from the cached values and sends no request.
std::string GXFPPgetvar(std::string_view host, std::string_view name) {
  Integer i = GetHost(host);
  if (i < 1) return {};
  return GetHostVar(i, name);
}

void GXFPPclearVars(std::string_view name) {
  for (int i = 1; i <= Net->hostCount; ++i) SetHostVar(static_cast<Integer>(i), name, "XXX");
}

Boolean GXFPPsendasciifile(std::string_view fileName, std::string_view target) {
  platform::TextReader in;
  if (in.Open(fileName) != 0) {
    NetLogLine("[SENDASCIIFILE: " + std::string(fileName) + " CANNOT BE OPENED]");
    return false;
  }
  auto idle = [] { NetTransportIdle(); };
  std::string line;
  while (in.ReadLine(line)) {
    if (line.empty()) line = " ";
    for (int s = 1; s <= Net->Connections && s <= MaxConnections; ++s)
      if (Net->Connection[s].active) SendAsciigram(s, target, line);
    // Pumping after each line empties the transmit rings before the next one is queued.
    GXFPPserviceNet();
    platform::Delay(10);
    idle();
  }
  // The end mark goes out three times in separately numbered packets, so losing one does not leave
  // the receiver's file open. Inactive slots are skipped inside SendAsciigram.
  for (int s = 1; s <= MaxConnections; ++s)
    for (int r = 0; r < 3; ++r) {
      SendAsciigram(s, target, kEof);
      GXFPPserviceNet();
      platform::Delay(50);
      idle();
    }
  GXFPPserviceNet();
  in.Close();
  return true;
}

void ReceiveAsciigram(Integer index, std::string_view line) {
  if (index < 1 || index > MaxHosts) return;
  HostRec& H = Net->Host[index];
  // Text files are taken only during the launch's transfer and only from
  // the host whose mission it is: two senders never write into one file.
  if (!Net->downloadsOpen || H.name.view() != Net->downloadFrom.view()) {
    NetLogLine("[ASCIIGRAM FROM " + H.name.str() + " IGNORED]");
    return;
  }
  if (!H.downloadOpen) {
    // A repeated end mark arrives after the file is closed and must not open a new one.
    if (line == kEof) return;
    H.downloadFileName = "NET.GXB";
    H.downloadFile = std::make_unique<platform::TextWriter>();
    int err = H.downloadFile->Open(H.downloadFileName.view());
    if (err != 0) {
      ErrText = "DOS error creating file for ascii download - DOS error #" + std::to_string(err);
      platform::Halt(ErrFile);
    }
    H.downloadOpen = true;
    H.downloadReady = false;
  }
  if (line != kEof) {
    H.downloadFile->WriteLine(line);
    return;
  }
  // The file is closed before it is reported ready, so whoever waits for that flag finds all lines
  // written.
  H.downloadFile->Close();
  H.downloadOpen = false;
  H.downloadReady = true;
}

Boolean GXFPPhostFileOpen() {
  for (int i = 1; i <= Net->hostCount; ++i)
    if (Net->Host[i].downloadOpen) return true;
  return false;
}

Boolean GXFPPhostFileReady() {
  for (int i = 1; i <= Net->hostCount; ++i)
    if (Net->Host[i].downloadReady) return true;
  return false;
}

void GXFPPclearHostFileReady() {
  for (int i = 1; i <= MaxHosts; ++i) Net->Host[i].downloadReady = false;
}

// This station counts as answered at once; another host needs at least two accepted packets.
Boolean HostAnswered(Integer index) {
  if (!ValidIndex(index)) return false;
  const HostRec& H = Net->Host[index];
  return H.name.view() == Net->NetName.view() || H.packetsHeard > 1;
}

void CheckHostTimeouts() {
  NetState& s = *Net;
  double now = platform::MonotonicSeconds();
  // Runs downwards because a removal moves the later records down, and those have been checked
  // already.
  for (int i = s.hostCount; i >= 1; --i) {
    if (i > s.hostCount) continue;
    HostRec& H = s.Host[i];
    // Locked hosts stay even when silent, since removing one would shift the indices that frame
    // packets use.
    if (H.locked) continue;
    // Copied because the removal overwrites the record that H refers to.
    std::string name = H.name.str();
    if (GetHostVar(static_cast<Integer>(i), "STATUS") == "DEAD") {
      Chat("*" + name + " has disconnected*");
      RemoveHost(name);
    } else if (now - H.lastHeard > HostTimeoutTime) {
      Chat("*" + name + " lost connection*");
      RemoveHost(name);
    }
  }
}

}  // namespace gx
