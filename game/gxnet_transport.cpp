// The loopback line and the serial modem line under the connection slots.
#include "game/gxnet_transport.h"

#include <vector>

#include "game/GXvar.h"
#include "game/ibmcom.h"
#include "platform/console.h"
#include "platform/exitchain.h"

namespace gx {

namespace {

class LoopbackLine final : public NetTransport {
 public:
  bool Open(std::string&) override { return true; }
  void Put(Byte b) override {
    if ((write_ + 1) % NetBufferSize == read_) return;  // full: never overwrite unread bytes
    LoopbackRing[write_] = b;
    write_ = static_cast<Word>((write_ + 1) % NetBufferSize);
  }
  int Get() override {
    if (read_ == write_) return -1;
    Byte b = LoopbackRing[read_];
    read_ = static_cast<Word>((read_ + 1) % NetBufferSize);
    return b;
  }

 private:
  std::vector<Byte> LoopbackRing = std::vector<Byte>(NetBufferSize, 0);
  Word write_ = 0, read_ = 0;
};

// Works on the serial unit's selected state, as every other caller of the
// unit does (the modem terminal shares the port with this line).
class SerialModemLine final : public NetTransport {
 public:
  SerialModemLine(int port, Longint speed) : port_(port), speed_(speed) {}

  bool Open(std::string& failure) override {
    if (port_ == 0) {
      platform::ConsoleWriteLn("ERROR!  No modem device in configuration!");
      platform::Halt(ErrNet);
    }
    Integer err = 0;
    Com_Install(port_, err);
    // Error 3, already installed (by the modem terminal), keeps the port.
    if (err == 1 || err == 2) {
      failure = "Cannot open serial port " +
                (err == 1 ? "COM" + std::to_string(port_) + " is not a serial port (1 to 4)" : Com_ErrorText());
      return false;
    }
    Com_Set_Speed(speed_);
    Com_Flush_Rx();
    Com_Flush_Tx();
    Com_Raise_DTR();
    Com_Raise_RTS();
    Com_Set_Parity(Com_none, 1);
    return true;
  }
  void Close() override { Com_Deinstall(); }
  void Put(Byte b) override { Com_Tx(b); }
  int Get() override { return Com_Rx(); }

 private:
  int port_;
  Longint speed_;
};

}  // namespace

std::unique_ptr<NetTransport> NewLoopbackLine() { return std::make_unique<LoopbackLine>(); }

std::unique_ptr<NetTransport> NewSerialLine(int port, Longint speed) {
  return std::make_unique<SerialModemLine>(port, speed);
}

}  // namespace gx
