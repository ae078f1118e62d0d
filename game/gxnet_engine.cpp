// The packet engine: writing packets into the connections' transmit rings,
// the pump, the parser of received lines, resending and the frame packet
// wait.
#include <cstdio>
#include <string>

#include "game/GXvar.h"
#include "game/gx_start.h"
#include "game/gxnet.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dosfile.h"
#include "platform/events.h"
#include "platform/exitchain.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace gx {

namespace {

NetState g_ownNet;

constexpr Byte CR = 13;
// A resend copies its window to the end of the same ring; the window stays
// within half the ring so that the copy never overwrites what it copies.
constexpr std::uint64_t kResendSpan = NetBufferSize / 2;
// Bytes one pump takes from one driver at most, so that a flooding line
// cannot keep the program inside the pump.
constexpr int kMaxReceivePerPump = 4 * NetBufferSize;

Byte Enc(int v) { return static_cast<Byte>((v & 63) + 32); }
int Dec(Byte c) { return (static_cast<int>(c) - 32) & 63; }

double Now() { return platform::MonotonicSeconds(); }

void Tone(int hz, int ms) {
  platform::SpeakerSound(hz);
  platform::Delay(ms);
  platform::SpeakerNoSound();
}

std::string ByteLog(char dir, int slot, Byte b) {
  std::string s(1, dir);
  s += std::to_string(slot);
  s += ' ';
  s += std::to_string(b);
  s += " (";
  s += static_cast<char>(b);
  s += ')';
  return s;
}

std::string SlotText(int slot) { return "<" + std::to_string(slot) + " "; }

bool ReadPingStamp(std::string_view payload, double& seconds) {
  if (payload.size() < 2 || payload.size() > 16 || payload[0] != 'T') return false;
  long long ms = 0;
  for (char c : payload.substr(1)) {
    if (c < '0' || c > '9') return false;
    ms = ms * 10 + (c - '0');
  }
  seconds = static_cast<double>(ms) / 1000.0;
  return true;
}

// Hands the oldest unsent byte of a slot to its driver.
void TransmitOne(int slot, ConnectionRec& c) {
  Byte b = c.txRing[c.txRead];
  c.txRead = static_cast<Word>((c.txRead + 1) % NetBufferSize);
  if (Net->logOn) NetLogLine(ByteLog('>', slot, b));
  if (b == CR) c.lastTransmit = Now();
  ++c.bytesSent;
  if (c.line) c.line->Put(b);
}

// Stores a byte at the end of the transmit ring. A full ring hands its
// oldest byte to the driver first, so nothing unsent is overwritten.
void RingPut(int slot, ConnectionRec& c, Byte b) {
  if ((c.txWrite + 1) % NetBufferSize == c.txRead) TransmitOne(slot, c);
  c.txRing[c.txWrite] = b;
  c.txWrite = static_cast<Word>((c.txWrite + 1) % NetBufferSize);
  ++c.txTotal;
}

void ConnPutByte(int slot, Byte b) {
  ConnectionRec& c = Net->Connection[slot];
  if (!c.active || !c.txRing) return;
  // The check values are kept modulo 64 throughout: the same result, and no
  // overflow of the doubling S2 on long lines.
  c.S1 = (c.S1 + b) & 63;
  c.S2 = (c.S2 + (b ^ c.S2)) & 63;
  c.N = (c.N + 1) & 63;
  RingPut(slot, c, b);
}

// Raw text travels as printable bytes only: a tab becomes a blank and any
// other byte outside 32..126 a '?'. A carriage return would end the line
// early, and receivers refuse fields with bytes the protocol never sends.
Byte RawByte(char ch) {
  Byte b = static_cast<Byte>(ch);
  if (b == '\t') return ' ';
  return (b < 32 || b > 126) ? '?' : b;
}

void ConnPutRaw(int slot, std::string_view s, std::size_t max) {
  if (s.size() > max) s = s.substr(0, max);
  for (char ch : s) ConnPutByte(slot, RawByte(ch));
}

bool PrintableText(std::string_view s) {
  for (char ch : s) {
    Byte b = static_cast<Byte>(ch);
    if (b < 32 || b > 126) return false;
  }
  return true;
}

void RecordPacketStart(ConnectionRec& c) {
  c.S1 = c.S2 = c.N = 0;
  c.packetNumber = static_cast<Word>((c.packetNumber + 1) % 64);
  c.head = static_cast<Word>((c.head + 1) % ResendHistory);
  c.history[c.head] = c.txWrite;
  c.historyOffset[c.head] = c.txTotal;
  if (c.historyValid < ResendHistory) ++c.historyValid;
}

void EndPacket(int slot) {
  ConnectionRec& c = Net->Connection[slot];
  if (!c.active) return;
  // Captured before they are sent: writing them moves the running values.
  int s1 = c.S1, s2 = c.S2, n = c.N;
  ConnPutByte(slot, Enc(s1));
  ConnPutByte(slot, Enc(s2));
  ConnPutByte(slot, Enc(n));
  ConnPutByte(slot, CR);
}

// Starts a system packet on one slot (only an active one); false when the
// slot does not send.
bool StartSystemPacket(int slot, std::string_view target, int command) {
  ConnectionRec& c = Net->Connection[slot];
  if (!c.active || !c.txRing) return false;
  ++c.systemPacketsSent;
  RecordPacketStart(c);
  ConnPutByte(slot, Enc(c.packetNumber));
  ConnPutByte(slot, Enc(0));
  std::string_view name = Net->NetName.view();
  if (target.size() > 63) target = target.substr(0, 63);
  ConnPutByte(slot, Enc(static_cast<int>(name.size())));
  ConnPutRaw(slot, name, 63);
  ConnPutByte(slot, Enc(static_cast<int>(target.size())));
  ConnPutRaw(slot, target, 63);
  ConnPutByte(slot, Enc(command));
  return true;
}

void PutStringField(int slot, std::string_view s) {
  if (s.size() > 63) s = s.substr(0, 63);
  ConnPutByte(slot, Enc(static_cast<int>(s.size())));
  ConnPutRaw(slot, s, 63);
}

void PutPayload(int slot, std::string_view s) { ConnPutRaw(slot, s, 255); }

// ---- parsing ----

void Reject(int slot, ConnectionRec& c, const char* what) {
  ++c.badPacketsReceived;
  NetLogLine(SlotText(slot) + what);
}

struct SystemFields {
  int number = 0;
  std::string_view sender, target;
  int command = 0;
  int payloadStart = 0, payloadEnd = 0;  // [start, end) in the line
};

// Reads the fields of a system packet within the line's body (the bytes
// before the check characters); false when a field runs past it.
bool ReadSystemFields(const Byte* line, int bodyEnd, SystemFields& f) {
  int p = 0;
  auto take = [&](int& v) {
    if (p >= bodyEnd) return false;
    v = Dec(line[p++]);
    return true;
  };
  auto takeString = [&](std::string_view& s) {
    int len = 0;
    if (!take(len)) return false;
    if (len > bodyEnd - p) return false;
    s = std::string_view(reinterpret_cast<const char*>(line + p), static_cast<std::size_t>(len));
    p += len;
    return true;
  };
  int zero = 0;
  if (!take(f.number) || !take(zero) || !takeString(f.sender) || !takeString(f.target) || !take(f.command))
    return false;
  f.payloadStart = p;
  f.payloadEnd = bodyEnd;
  if (f.command == CmdSetvar || f.command == CmdGetvar) {
    std::string_view name;
    if (!takeString(name)) return false;
  }
  return true;
}

// True when every raw field of a system packet holds only bytes the
// protocol sends. The check characters are taken modulo 64, so a flip of a
// byte's bit 6 or 7 passes them; such a flip in a name would bring a host
// that does not exist.
bool RawFieldsPrintable(const Byte* line, const SystemFields& f) {
  if (!PrintableText(f.sender) || !PrintableText(f.target)) return false;
  int p = f.payloadStart;
  if (f.command == CmdSetvar || f.command == CmdGetvar) ++p;  // the name's length is encoded
  return PrintableText(std::string_view(reinterpret_cast<const char*>(line + p),
                                        static_cast<std::size_t>(f.payloadEnd - p)));
}

std::string_view PayloadText(const Byte* line, const SystemFields& f) {
  return std::string_view(reinterpret_cast<const char*>(line + f.payloadStart),
                          static_cast<std::size_t>(f.payloadEnd - f.payloadStart));
}

void HandleSystemPacket(int slot, const Byte* line, const SystemFields& f) {
  std::string sender(f.sender);
  std::string target(f.target);
  SetCurrentHost(sender);
  Integer h = Net->currentHost;
  if (h < 1) return;
  Net->Host[h].lastHeard = static_cast<Single>(Now());
  if (target.empty()) target = Net->NetName.str();
  if (target != Net->NetName.view()) return;
  NetLogLine("[SYSTEM PACKET FROM " + sender + " TO " + target + " COMMAND " + std::to_string(f.command) + "]");
  std::string_view payload = PayloadText(line, f);
  switch (f.command) {
    case CmdPing:
      SendPong(slot, sender, payload);
      break;
    case CmdPong: {
      HostRec& H = Net->Host[h];
      double now = Now();
      double sent = 0;
      H.pongTime = static_cast<Single>(now);
      if (ReadPingStamp(payload, sent) && sent <= now) {
        H.pingTime = static_cast<Single>(sent);
        H.pingRoundTrip = static_cast<Single>(now - sent);
      } else {
        H.pingRoundTrip = static_cast<Single>(now - H.pingTime);
      }
      break;
    }
    case CmdSendMessage:
      ShowReceivedMessage(sender, payload);
      break;
    case CmdSendAsciigram:
      ReceiveAsciigram(h, payload);
      break;
    case CmdSetvar: {
      int len = Dec(line[f.payloadStart]);
      std::string name(reinterpret_cast<const char*>(line + f.payloadStart + 1), static_cast<std::size_t>(len));
      std::string value(reinterpret_cast<const char*>(line + f.payloadStart + 1 + len),
                        static_cast<std::size_t>(f.payloadEnd - f.payloadStart - 1 - len));
      SetHostVar(h, name, value);
      break;
    }
    case CmdGetvar: {
      int len = Dec(line[f.payloadStart]);
      std::string name(reinterpret_cast<const char*>(line + f.payloadStart + 1), static_cast<std::size_t>(len));
      SendSetvar(slot, sender, name, GetHostVar(GXFPPwhoami(), name));
      break;
    }
    default:
      break;
  }
}

// Binds a host to the slot it is first heard on; false when it was first
// heard on another one (someone speaks for it).
bool BoundHere(int slot, HostRec& H) {
  if (H.boundSlot == 0) H.boundSlot = static_cast<Integer>(slot);
  return H.boundSlot == slot;
}

void HandleFramePacket(int slot, ConnectionRec& c, const Byte* line, int bodyEnd, int h) {
  if (slot != NetLoopback && h == GXFPPwhoami()) {
    NetLogLine(SlotText(slot) + "<<ECHO IGNORED>>");
    return;
  }
  int n = Dec(line[0]);
  if (Net->logOn) NetLogLine("< PACKET NUMBER " + std::to_string(n));
  if (h > Net->hostCount) {
    Reject(slot, c, "**UNKNOWN HOST, PACKET REJECTED!**");
    return;
  }
  HostRec& H = Net->Host[h];
  if (!BoundHere(slot, H)) {
    Reject(slot, c, "**HOST OF ANOTHER CONNECTION, PACKET REJECTED!**");
    return;
  }
  if (n == (H.lastPacket + 1) % 64) {
    int values = bodyEnd - 2;
    int used = (H.ringWrite - H.ringRead + HostRingSize) % HostRingSize;
    if (values + 1 > HostRingSize - 1 - used) {
      // No room for the whole packet: it is not taken, so it comes again
      // with the sender's next resend, when the ring has been read.
      NetLogLine(SlotText(slot) + "<<INPUT RING FULL, PACKET REFUSED>>");
      return;
    }
    H.lastPacket = static_cast<Word>(n);
    ++c.framePacketsReceived;
    NetLogLine("< <<Frame Packet>>");
    for (int i = 2; i < bodyEnd; ++i) HostWrite(static_cast<Integer>(h), static_cast<Integer>(Dec(line[i])));
    HostWrite(static_cast<Integer>(h), -1);
    H.lastHeard = static_cast<Single>(Now());
    ++H.packetsHeard;
    return;
  }
  int missed = ((n - H.lastPacket - 1) % 64 + 64) % 64;
  if (missed >= 48) {
    NetLogLine("< DUPLICATE REJECTED");
    return;
  }
  c.lostPackets += missed;
  H.lostPackets += missed;
  NetLogLine("< OUT OF SEQUENCE PACKET REJECTED");
  for (int i = 0; i < 2; ++i) {
    Tone(200, 25);
    platform::Delay(25);
  }
}

void HandleLine(int slot, ConnectionRec& c) {
  const Byte* line = c.rxBuffer;
  int len = c.rxWrite - 1;  // bytes before the carriage return
  if (Net->logOn)
    NetLogLine("I = " + std::to_string(c.packetStart) + " IEND = " + std::to_string(static_cast<int>(c.rxWrite) - 4));
  if (len == 0 && !c.rxOverflow) {
    NetLogLine(SlotText(slot) + "<<PACKET SYNC>>");
    return;
  }
  bool ok = !c.rxOverflow && len > 3;
  if (ok) {
    int s1 = 0, s2 = 0, n = 0;
    for (int i = 0; i < len - 3; ++i) {
      int b = line[i];
      s1 = (s1 + b) & 63;
      s2 = (s2 + (b ^ s2)) & 63;
      n = (n + 1) & 63;
    }
    ok = s1 == Dec(line[len - 3]) && s2 == Dec(line[len - 2]) && n == Dec(line[len - 1]);
  }
  if (!ok) {
    Reject(slot, c, "**CRC FAILED!  PACKET REJECTED!**");
    if (Net->GameRunning) Tone(300, 10);
    return;
  }
  NetLogLine(SlotText(slot) + "<<CRC PASSED>>");
  int bodyEnd = len - 3;
  if (bodyEnd < 2) {
    Reject(slot, c, "**SHORT PACKET REJECTED!**");
    return;
  }
  int h = Dec(line[1]);
  if (h > 0) {
    HandleFramePacket(slot, c, line, bodyEnd, h);
    return;
  }
  SystemFields f;
  if (!ReadSystemFields(line, bodyEnd, f)) {
    Reject(slot, c, "**FIELDS PAST THE LINE, PACKET REJECTED!**");
    return;
  }
  if (!RawFieldsPrintable(line, f)) {
    Reject(slot, c, "**BAD TEXT, PACKET REJECTED!**");
    return;
  }
  if (slot != NetLoopback && f.sender == Net->NetName.view()) {
    NetLogLine(SlotText(slot) + "<<ECHO IGNORED>>");
    return;
  }
  Integer hi = GetHost(f.sender);
  if (hi < 1) {
    NetLogLine(SlotText(slot) + "<<HOST TABLE FULL, PACKET IGNORED>>");
    return;
  }
  HostRec& H = Net->Host[hi];
  if (!BoundHere(slot, H)) {
    Reject(slot, c, "**HOST OF ANOTHER CONNECTION, PACKET REJECTED!**");
    return;
  }
  int n = f.number;
  if (Net->logOn) NetLogLine("< PACKET NUMBER " + std::to_string(n));
  if (n != (H.lastPacket + 1) % 64) {
    if (n == H.lastPacket) {
      NetLogLine("< DUPLICATE REJECTED");
      return;
    }
    int missed = ((n - H.lastPacket - 1) % 64 + 64) % 64;
    if (missed >= 48) {
      NetLogLine("< DUPLICATE REJECTED");
      return;
    }
    if (Net->awaitingFrames && H.locked && slot != NetLoopback) {
      // The missing packet may be a frame packet this station still needs.
      NetLogLine("< OUT OF SEQUENCE PACKET REJECTED");
      return;
    }
    NetLogLine("< OUT OF SEQUENCE PACKET (ACCEPTED)");
    c.lostPackets += missed;
    if (H.lastHeard != 0) H.lostPackets += missed;
  }
  H.lastPacket = static_cast<Word>(n);
  ++H.packetsHeard;
  NetLogLine("< <<System Packet>>");
  ++c.systemPacketsReceived;
  c.rxCursor = c.packetStart;
  HandleSystemPacket(slot, line, f);
}

template <class F>
void EveryActiveSlot(F f) {
  for (int s = 1; s <= Net->Connections && s <= MaxConnections; ++s)
    if (Net->Connection[s].active) f(s);
}

void KickBridge() { NetTransportKick(); }

void PumpFor(double seconds) {
  double start = Now();
  do {
    GXFPPserviceNet();
    platform::PumpEvents();
  } while (Now() <= start + seconds);
}

}  // namespace

// ---- engine objects ----

NetState* Net = &g_ownNet;

void SelectNetEngine(NetState* s) { Net = s ? s : &g_ownNet; }

NetState::NetState() = default;
NetState::~NetState() = default;

HostRec::HostRec() = default;
HostRec::~HostRec() = default;
HostRec::HostRec(HostRec&&) noexcept = default;
HostRec& HostRec::operator=(HostRec&&) noexcept = default;

std::string LineText(std::string_view raw) {
  std::string s;
  for (char ch : raw) s += static_cast<char>(RawByte(ch));
  return s;
}

std::string PingStamp() {
  long long ms = static_cast<long long>(Now() * 1000.0);
  if (ms < 0) ms = 0;
  return "T" + std::to_string(ms);
}

void NetTransportKick() {
  EveryActiveSlot([](int s) {
    if (Net->Connection[s].line) Net->Connection[s].line->Kick();
  });
}

void NetTransportIdle() {
  EveryActiveSlot([](int s) {
    if (Net->Connection[s].line) Net->Connection[s].line->Idle();
  });
}

void NetLogLine(std::string_view text) {
  if (!Net->logOn || !Net->netLog || !Net->netLog->IsOpen()) return;
  Net->netLog->WriteLine(text);
  Net->netLog->Flush();
}

// ---- packets ----

void GXFPPnewpacket() {
  Integer own = GXFPPwhoami();
  EveryActiveSlot([own](int s) {
    ConnectionRec& c = Net->Connection[s];
    if (!c.txRing) return;
    ++c.framePacketsSent;
    RecordPacketStart(c);
    c.framesInFlight = true;
    ConnPutByte(s, Enc(c.packetNumber));
    ConnPutByte(s, Enc(own));
  });
}

void GXFPPsendByte(Integer value) {
  EveryActiveSlot([value](int s) { ConnPutByte(s, Enc(value)); });
}

void GXFPPsendpacket() {
  EveryActiveSlot([](int s) { EndPacket(s); });
}

void SendPing(int slot, std::string_view target, std::string_view payload) {
  if (!StartSystemPacket(slot, target, CmdPing)) return;
  PutPayload(slot, payload);
  EndPacket(slot);
}

void SendPong(int slot, std::string_view target, std::string_view payload) {
  if (!StartSystemPacket(slot, target, CmdPong)) return;
  PutPayload(slot, payload);
  EndPacket(slot);
}

void SendMessagePacket(int slot, std::string_view target, std::string_view text) {
  if (!StartSystemPacket(slot, target, CmdSendMessage)) return;
  NetLogLine("[SYSTEM SENDMESSAGE]");
  PutPayload(slot, text);
  EndPacket(slot);
}

void SendAsciigram(int slot, std::string_view target, std::string_view line) {
  if (!StartSystemPacket(slot, target, CmdSendAsciigram)) return;
  NetLogLine("[SYSTEM SENDASCIIGRAM]");
  PutPayload(slot, line);
  EndPacket(slot);
}

void SendSetvar(int slot, std::string_view target, std::string_view name, std::string_view value) {
  if (!StartSystemPacket(slot, target, CmdSetvar)) return;
  NetLogLine("[SYSTEM SETVAR]");
  PutStringField(slot, name);
  PutPayload(slot, value);
  EndPacket(slot);
}

void GXFPPsendMessage(std::string_view target, std::string_view text) {
  EveryActiveSlot([&](int s) { SendMessagePacket(s, target, text); });
}

void ResendPackets(int slot) {
  ConnectionRec& c = Net->Connection[slot];
  if (!c.active || !c.txRing || c.historyValid == 0) return;
  // The window: the newest packets, oldest first, as far back as the
  // history holds them and their bytes are still whole in the ring.
  int head0 = c.head;
  Word write0 = c.txWrite;
  std::uint64_t total0 = c.txTotal;
  int count = 0;
  for (int i = 1; i <= c.historyValid; ++i) {
    int idx = ((head0 - i + 1) % ResendHistory + ResendHistory) % ResendHistory;
    if (total0 - c.historyOffset[idx] > kResendSpan) break;
    count = i;
  }
  Arr<Word, 0, ResendHistory - 1> from = c.history;
  for (int i = 0; i < ResendHistory; ++i)
    if (from[i] >= NetBufferSize) {
      ErrText = "Ooooo... bad resend trip, man..";
      platform::Halt(ErrNet);
    }
  for (int i = count; i >= 1; --i) {
    int idx = ((head0 - i + 1) % ResendHistory + ResendHistory) % ResendHistory;
    Word start = from[idx];
    Word end = (i == 1) ? write0 : from[(idx + 1) % ResendHistory];
    c.head = static_cast<Word>((c.head + 1) % ResendHistory);
    c.history[c.head] = c.txWrite;
    c.historyOffset[c.head] = c.txTotal;
    for (Word p = start; p != end; p = static_cast<Word>((p + 1) % NetBufferSize)) RingPut(slot, c, c.txRing[p]);
  }
}

void ParseByte(int slot, Byte b) {
  if (slot < 1 || slot > MaxConnections) return;
  ConnectionRec& c = Net->Connection[slot];
  if (!c.rxBuffer) return;
  if (Net->logOn) NetLogLine(ByteLog('<', slot, b));
  if (b != CR) {
    // One place is always kept for the carriage return; a longer line is
    // marked and refused when it ends.
    if (c.rxWrite >= NetBufferSize - 1) {
      c.rxOverflow = true;
      return;
    }
    c.rxBuffer[c.rxWrite] = b;
    c.rxWrite = static_cast<Word>(c.rxWrite + 1);
    return;
  }
  c.rxBuffer[c.rxWrite] = b;
  c.rxWrite = static_cast<Word>(c.rxWrite + 1);
  HandleLine(slot, c);
  c.rxWrite = 0;
  c.rxCursor = 0;
  c.rxOverflow = false;
}

void GXFPPserviceNet() {
  NetState& s = *Net;
  if (!s.started || s.pumping) return;
  // A tone inside the parser waits, and a wait pumps events; the pump must
  // not run again inside itself.
  struct Busy {
    Boolean& b;
    explicit Busy(Boolean& f) : b(f) { b = true; }
    ~Busy() { b = false; }
  } busy(s.pumping);
  for (int k = 1; k <= s.Connections && k <= MaxConnections; ++k) {
    ConnectionRec& c = s.Connection[k];
    if (!c.active || !c.txRing) continue;
    // Frame packets are in flight from the battle's first one to its end;
    // no keep-alive goes out meanwhile, because a system packet that
    // arrives after a lost frame packet would carry the receiver's
    // numbering past it and make the lost one unrecoverable.
    if (!s.GameRunning) c.framesInFlight = false;
    while (c.txRead != c.txWrite) TransmitOne(k, c);
    if (!c.framesInFlight && Now() - c.lastTransmit > KeepAliveTime) {
      c.lastTransmit = Now();
      SendPing(k, "", PingStamp());
    }
  }
  for (int k = 1; k <= s.Connections && k <= MaxConnections; ++k) {
    if (!Net->Connection[k].active || !Net->Connection[k].line) continue;
    for (int got = 0; got < kMaxReceivePerPump; ++got) {
      int b = Net->Connection[k].line->Get();
      if (b < 0) break;
      ++Net->Connection[k].bytesReceived;
      ParseByte(k, static_cast<Byte>(b));
    }
  }
  CheckHostTimeouts();
}

Boolean GXFPPopenpacket(Integer host) {
  double start = Now();
  double next = start + 7;
  double prev = start;
  int count = 0;
  auto resend = [] {
    EveryActiveSlot([](int s) { ResendPackets(s); });
    Net->waitedSinceResend = 0;
  };
  do {
    GXFPPserviceNet();
    if (host >= 1 && host <= MaxHosts && Net->Host[host].ringRead != Net->Host[host].ringWrite) return true;
    double now = Now();
    Net->waitedSinceResend += now - prev;
    prev = now;
    if ((now > next + ShortResendTime && count <= 3) || (now > next + LongResendTime && count > 3)) {
      ++count;
      resend();
      next = now;
    } else if (Net->waitedSinceResend > ResendToleranceTime) {
      // Waits that each end in time can still add up while a peer waits on
      // a packet of ours that it lost: resend after as much waiting in all.
      resend();
    }
    KickBridge();
    platform::PumpEvents();
  } while (Now() <= start + GiveUpTime);
  std::string name = GXFPPhostname(host);
  if (Net->gaveUpOn.empty()) Net->gaveUpOn = name;
  NetLogLine("[GAVE UP WAITING FOR " + name + "]");
  return false;
}

Integer GXFPPrecvByte(Integer host) {
  if (host < 1 || host > MaxHosts) return -1;
  HostRec& H = Net->Host[host];
  if (H.ringRead == H.ringWrite) return -1;
  Integer v = H.ring[H.ringRead];
  H.ringRead = static_cast<Word>((H.ringRead + 1) % HostRingSize);
  return v;
}

void GXFPPclosepacket(Integer) {}

void GXFPPconnect() {
  Net->inContact = true;
  const double rounds[3] = {0.25, 0.25, 1.0};
  for (double t : rounds) {
    EveryActiveSlot([](int s) { SendPing(s, "", PingStamp()); });
    PumpFor(t);
  }
  platform::ConsoleWriteLn(std::to_string(Net->hostCount) + " hosts detected during initial contact.");
  PumpFor(1.0);
  Net->inContact = false;
}

void GXFPPclearnet(Single seconds) {
  double start = Now();
  do {
    GXFPPserviceNet();
    for (int i = 1; i <= MaxHosts; ++i) Net->Host[i].ringRead = Net->Host[i].ringWrite;
    platform::PumpEvents();
  } while (Now() <= start + seconds);
}

char GXFPPreadkey() {
  for (;;) {
    KickBridge();
    GXFPPserviceNet();
    DisplayChat();
    // KeyPressed pumps the events. When no key can come any more (a used
    // up key script), ReadKey says so and ends the program.
    if (platform::KeyPressed() || !platform::KeyInputCanArrive())
      return static_cast<char>(platform::ReadKey());
    platform::IdleWait();
  }
}

Boolean GXFPPkeypressed() {
  KickBridge();
  GXFPPserviceNet();
  DisplayChat();
  return platform::KeyPressed();
}

void OpenConnection(int slot, std::unique_ptr<NetTransport> line) {
  if (slot < 1 || slot > MaxConnections) return;
  ConnectionRec& c = Net->Connection[slot];
  if (c.initialised) return;
  auto report = [](const std::string& why) {
    std::string text = "ERROR!  " + why;
    platform::ConsoleWriteLn(text);
    log(text);
    NetLogLine("[" + text + "]");
  };
  if (!line) {
    switch (c.type) {
      case NetLoopback: line = NewLoopbackLine(); break;
      case NetSerial: line = NewSerialLine(gxini.NetworkModemPort, gxini.NetworkModemSpeed); break;
      case NetNetBios: report("NETBIOS connection is not available."); return;
      case NetWinsock: report("WINSOCK connection is not available."); return;
      default: return;  // no driver exists for IPX
    }
  }
  std::string failure;
  if (!line->Open(failure)) {
    report(failure);
    return;
  }
  c.line = std::move(line);
  if (c.type == NetSerial) c.port = gxini.NetworkModemPort;
  c.initialised = true;
  c.active = true;
}

}  // namespace gx
