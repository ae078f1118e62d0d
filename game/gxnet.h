// The network unit: the packet engine GXFPP (frame and system packets over
// every connection), the connection table, the host table with each host's
// input ring and network variables, the loopback connection, and the
// network start.
//
// Wire format. Every numeric field is a 6-bit value sent as the character
// v + 32; a packet is one line ended by a carriage return (13) and carries
// three check values S1, S2, N over the bytes before them.
//   frame packet:  number, sender's host index (1..63), values..., S1 S2 N, CR
//   system packet: number, 0, L1, sender name, L2, target name (L2 = 0: all),
//                  command, payload..., S1 S2 N, CR
// The frame packet number 1 from host 1 with the values 5 and 63 is the bytes
// 33 33 37 95 38 63 36 13.
//
// The unit's whole state (the engine, the host table and the chat ring) is
// one NetState object, reached through Net. The program has one; tests that
// run several machines in one process give each its own and switch with
// SelectNetEngine.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/gxnet_transport.h"
#include "game/gxtypes.h"

namespace platform {
class TextWriter;
}

namespace gx {

constexpr int MaxConnections = 5;
constexpr int MaxHosts = 64;
constexpr int MaxGameHosts = 16;  // rows of the input table
constexpr int HostVarSlots = 16;
constexpr int HostRingSize = 256;
constexpr int ResendHistory = 16;

// Transport types; slot k always carries type k.
constexpr int NetNone = 0;
constexpr int NetLoopback = 1;
constexpr int NetSerial = 2;
constexpr int NetNetBios = 3;
constexpr int NetIPX = 4;
constexpr int NetWinsock = 5;

// System packet commands.
constexpr int CmdPing = 1;
constexpr int CmdPong = 2;
constexpr int CmdSendMessage = 3;
constexpr int CmdSendAsciigram = 4;
constexpr int CmdSetvar = 5;
constexpr int CmdGetvar = 6;

// Resend timing of the frame packet wait (seconds).
constexpr int ResendToleranceTime = 10;
constexpr int ShortResendTime = 3;
constexpr int LongResendTime = 10;
constexpr int PacketRepeats = 3;
constexpr int GiveUpTime = 30;
constexpr int KeepAliveTime = 5;
constexpr int HostTimeoutTime = 30;

struct ConnectionRec {
  Boolean active = false;
  Boolean initialised = false;
  Integer type = 0;
  Integer port = 0;
  Word txWrite = 0, txRead = 0;
  Byte* txRing = nullptr;  // NetBufferSize bytes
  Word rxCursor = 0;
  Word rxWrite = 0;
  Word packetStart = 0;
  Byte* rxBuffer = nullptr;  // NetBufferSize bytes
  Arr<Word, 0, ResendHistory - 1> history{};
  Word head = 0;
  Real lastTransmit = 0;
  Longint S1 = 0, S2 = 0, N = 0;
  Longint bytesSent = 0, bytesReceived = 0;
  Longint framePacketsSent = 0, systemPacketsSent = 0;
  Longint framePacketsReceived = 0, systemPacketsReceived = 0;
  Longint badPacketsReceived = 0;
  Word packetNumber = 0;
  Longint lostPackets = 0;

  // Bookkeeping of the resend window: how many history entries hold a
  // packet, where each starts in the stream of all bytes ever written, and
  // whether frame packets went out in the running battle.
  Word historyValid = 0;
  std::uint64_t txTotal = 0;
  Arr<std::uint64_t, 0, ResendHistory - 1> historyOffset{};
  Boolean framesInFlight = false;
  Boolean rxOverflow = false;  // the line being assembled outgrew the buffer

  // The line this slot sends and receives on (none: the slot stays closed).
  std::unique_ptr<NetTransport> line;
};

struct HostRec {
  PStr<16> name;
  Boolean locked = false;
  PStr<80> downloadFileName;
  Boolean downloadOpen = false;
  Boolean downloadReady = false;
  std::unique_ptr<platform::TextWriter> downloadFile;
  Single pingTime = 0, pongTime = 0, pingRoundTrip = 0;
  Single lastHeard = 0;
  Arr<PStr<16>, 1, HostVarSlots> varName{};
  Arr<std::unique_ptr<PStr<255>>, 1, HostVarSlots> varValue{};
  Word ringRead = 0, ringWrite = 0;
  Arr<Integer, 0, HostRingSize - 1> ring{};
  Word lastPacket = 0;
  Longint lostPackets = 0;
  // The connection slot this host was first heard on (0: not yet heard).
  // Packets of this host on any other connection are refused.
  Integer boundSlot = 0;
  // Packets accepted from this host. A name heard in one packet only, and
  // never again, is no station (a damaged name that passed the check).
  Longint packetsHeard = 0;

  HostRec();
  ~HostRec();
  HostRec(HostRec&&) noexcept;
  HostRec& operator=(HostRec&&) noexcept;
};

constexpr int ChatLines = 256;   // the ring; the buffer has one line more
constexpr int ChatLineWidth = 79;  // characters a chat line holds

// The kick and the time-slice release of the line of every active slot
// (the clipboard bridge's KickWinsock and WinsockIdle; other lines do
// nothing).
void NetTransportKick();
void NetTransportIdle();

struct NetState {
  Arr<ConnectionRec, 1, MaxConnections> Connection{};
  Integer Connections = MaxConnections;
  std::vector<Byte> buffers;  // the slots' transmit and receive buffers

  Arr<HostRec, 1, MaxHosts> Host;
  Integer hostCount = 0;
  Integer currentHost = 0;
  Integer gameHostCount = 0;

  PStr<16> NetName;
  Boolean GameRunning = false;
  Boolean logOn = false;
  std::unique_ptr<platform::TextWriter> netLog;
  Boolean started = false;
  Boolean inContact = false;  // GXFPPconnect is running
  Boolean pumping = false;    // GXFPPserviceNet is running
  // Seconds spent waiting for frame packets since the last resend, over
  // every wait (see GXFPPopenpacket).
  Real waitedSinceResend = 0;
  // From the first frame packet of a battle to its last frame: this
  // station reads frame packets, so a system packet of a game host that
  // comes after a lost one is refused like a frame packet would be (it
  // would carry the numbering past the lost frame, which then could never
  // be taken again); the resend brings both in their order.
  Boolean awaitingFrames = false;
  // The game host whose frame packet did not come in time, which ended the
  // battle on this station (empty: the battle ended cleanly).
  PStr<16> gaveUpOn;
  // Text-file downloads are taken only while the launch's transfer runs,
  // and only from the host it names (empty: from nobody).
  Boolean downloadsOpen = false;
  PStr<16> downloadFrom;

  // The chat: a ring of ChatLines lines and the next line to write.
  Arr<PStr<80>, 0, ChatLines> ChatBuffer{};
  Word chatWrite = 0;

  NetState();
  ~NetState();
};

// The running machine's engine.
extern NetState* Net;
// Makes s the running engine (nullptr selects the program's own).
void SelectNetEngine(NetState* s);

// ---- unit initialisation and network start ----

// Clears the connection table (unit initialisation).
void GxnetInitialization();
// Network start: NET.LOG, loopback ring, host table, connection slots, own
// host, first pings and the variables STATUS and LOGIN.
void StartNet();
// Opens the clipboard bridge connection to the front end, then the initial
// contact.
void WINSOCKconnect();
// Opens a connection slot once, over the line of its type (loopback,
// serial) or over the line given. A line that cannot be opened, and a
// NetBIOS or clipboard-bridge slot without its driver, are reported on the
// console and in the logs; the slot then stays closed, as does one of a
// type that has no line at all (IPX).
void OpenConnection(int slot, std::unique_ptr<NetTransport> line = nullptr);

// Appends one line to NET.LOG while logging is on.
void NetLogLine(std::string_view text);

// ---- packet engine ----
void GXFPPnewpacket();
void GXFPPsendByte(Integer value);
void GXFPPsendpacket();
Boolean GXFPPopenpacket(Integer host);
Integer GXFPPrecvByte(Integer host);
void GXFPPclosepacket(Integer host);
void GXFPPsendMessage(std::string_view target, std::string_view text);
void GXFPPserviceNet();
void GXFPPconnect();
void GXFPPclearnet(Single seconds);
char GXFPPreadkey();
Boolean GXFPPkeypressed();

// System packets on one slot (only an active slot sends).
void SendPing(int slot, std::string_view target, std::string_view payload);
void SendPong(int slot, std::string_view target, std::string_view payload);
void SendMessagePacket(int slot, std::string_view target, std::string_view text);
void SendAsciigram(int slot, std::string_view target, std::string_view line);
void SendSetvar(int slot, std::string_view target, std::string_view name, std::string_view value);

// The payload of this engine's pings: the sending time by this machine's
// clock ("T" and milliseconds), which the pong echoes, so that the ping time
// shown is the real round trip.
std::string PingStamp();

// Resends, oldest first, every packet of the slot that is not known to have
// arrived: the whole resend window (at most 16 packets, the span in which a
// receiver can still tell a copy from a new packet).
void ResendPackets(int slot);

// Feeds one received byte of a slot to the parser.
void ParseByte(int slot, Byte b);

// ---- chat and network screens ----

// Appends a text to the chat ring in lines of ChatLineWidth characters and
// marks the chat box for redrawing.
void AddChatText(std::string_view text);
// The chat line of a received message: an action line "*sender text*" for
// a text that begins with a backslash, else "[sender] text"; a tone when
// the sender is another machine.
void ShowReceivedMessage(std::string_view sender, std::string_view text);
// The n-th newest chat line (0 the newest).
std::string ChatLine(int back);
// Draws the chat box on the graphics screen when it needs it.
void DisplayChat();
// Puts the chat box at (x, y), w by h pixels, in white, and turns it on.
void PlaceChatBox(Integer x, Integer y, Integer w, Integer h);
// Reads a chat line with the network pumped and sends each line to all.
void ChatEnterLine();
// The text-mode network setup screen, until Q.
void NetworkSetup();
// The talk screen with the line being typed, and the statistics screen of
// the connections and hosts (each drawn once).
void DrawTalkScreen(const std::string& typed);
void DrawNetInfo();
// Raw text as a packet carries it: a tab becomes a blank and any other
// byte outside 32..126 a '?'.
std::string LineText(std::string_view raw);
// Raw text of a packet field as a screen shows it: bytes the protocol never
// sends (control characters, bytes above 126) become '?'.
std::string ScreenText(std::string_view raw);

// Copies a file with its date; false when the source cannot be read or the
// destination cannot be written (nothing is then changed). A disk that
// fills up during the copy stops the program (exit code ErrDisk).
Boolean FileCopy(std::string_view source, std::string_view destination);
// The file checksum as the launch publishes it: the signed 32-bit sum
// (each byte added, then the sum rotated left by one bit) in decimal, or
// FileChksumMissing when the file cannot be read, which no sum equals.
std::string FileChksum(std::string_view fileName);
inline constexpr std::string_view FileChksumMissing = "NO FILE";

// ---- the modem terminal's screen ----

// The bytes from the modem as the terminal shows them on the text console:
// printable bytes and control characters through the console, escape
// sequences of a small VT100 subset acted on. Positions, rows and scroll
// regions are kept inside the 80 x 25 screen, and a sequence longer than
// MaxSequence bytes is passed over up to its letter and does nothing.
class TerminalScreen {
 public:
  static constexpr int MaxSequence = 32;
  // Shows one byte from the modem.
  void Put(Byte b);
  // Sequences of an unknown letter written as "VT100[" letter "]".
  int unknownSequences = 0;

 private:
  void Run(char letter);
  bool inEscape_ = false;
  bool overlong_ = false;
  std::string seq_;
};

// ---- hosts and network variables ----
Integer GXFPPhosts();
Integer GXFPPgamehosts();
std::string GXFPPhostname(Integer index);
Integer GXFPPwhoami();
// The host of that name, appended when new; 0 when it is new and the table
// is full (the name is then ignored).
Integer GetHost(std::string_view name);
void SetCurrentHost(std::string_view name);
void RemoveHost(std::string_view name);
// Locks a host into the battle, keeping the game hosts in byte order of
// their names at the front of the table. False when the battle already has
// MaxGameHosts game hosts (the host stays out; the launch must refuse).
Boolean GXFPPlockgamehost(std::string_view name);
void GXFPPunlockgamehost(std::string_view name);
// The message the launch shows when more than MaxGameHosts hosts would play.
std::string TooManyGameHostsMessage();
// Appends a value to the host's input ring; false when the ring is full.
Boolean HostWrite(Integer index, Integer value);
void SetHostVar(Integer index, std::string_view name, std::string_view value);
std::string GetHostVar(Integer index, std::string_view name);
void GXFPPsetvar(std::string_view name, std::string_view value);
std::string GXFPPgetvar(std::string_view host, std::string_view name);
void GXFPPclearVars(std::string_view name);
// Sends a text file line by line; false when the file cannot be opened
// (nothing is sent).
Boolean GXFPPsendasciifile(std::string_view fileName, std::string_view target);
Boolean GXFPPhostFileOpen();
Boolean GXFPPhostFileReady();
void GXFPPclearHostFileReady();
void CheckHostTimeouts();
// True for the own host and for a host heard in more than one packet. A
// name heard once and never again is no station: a damaged name that
// passed the check characters, which the launch leaves out.
Boolean HostAnswered(Integer index);
// Runs a received SENDASCIIGRAM line of host index into its download.
void ReceiveAsciigram(Integer index, std::string_view line);

}  // namespace gx
