// A serial line device (a COM port of the DOS programs): a Linux tty opened
// raw, with the speed, character size, parity and stop bits of an 8250 line
// control register and the DTR and RTS modem lines. Reads and writes never
// block; the caller keeps its own rings and polls.
//
// Which device a COM port is comes from the environment: GX_COM1 .. GX_COM4
// name the device paths, by default /dev/ttyS0 .. /dev/ttyS3. A
// pseudo-terminal path may take a real line's place (tests, two programs on
// one machine). Headless runs use the same back end: a serial line has no
// screen or sound to leave out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class SerialParity { None, Even, Odd, Mark, Space };

// The device path of COM port 1..4 (GX_COMn or its default); empty outside
// 1..4.
std::string SerialDevicePath(int port);

class SerialLine {
 public:
  SerialLine() = default;
  ~SerialLine();
  SerialLine(const SerialLine&) = delete;
  SerialLine& operator=(const SerialLine&) = delete;

  // Opens the device raw (no echo, no character translation, no flow
  // control, modem status ignored). On failure returns false and error()
  // tells why.
  bool Open(std::string_view path);
  // Restores the line settings and modem lines found at Open, then closes.
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }

  // The nearest speed the device offers to bits per second.
  bool SetSpeed(long bitsPerSecond);
  // Character size 5..8, parity, 1 or 2 stop bits.
  bool SetFraming(int dataBits, SerialParity parity, int stopBits);
  // Sets or clears DTR / RTS. A device without modem lines (a
  // pseudo-terminal) takes this as done.
  void SetDTR(bool on);
  void SetRTS(bool on);
  bool DTR() const { return dtr_; }
  bool RTS() const { return rts_; }

  // Reads up to max waiting bytes; 0 when none, -1 when the device failed
  // (error() tells why).
  int Read(std::uint8_t* buf, int max);
  // Writes as many of n bytes as the device takes now; -1 on failure.
  int Write(const std::uint8_t* buf, int n);
  // True when every written byte has left the device.
  bool OutputDrained();

 private:
  int fd_ = -1;
  std::string error_;
  std::string path_;
  bool dtr_ = false, rts_ = false;
  bool savedValid_ = false;
  unsigned char saved_[128] = {};  // the termios found at Open
  int savedModem_ = 0;
  bool savedModemValid_ = false;
};

}  // namespace platform
