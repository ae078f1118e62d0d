/*
 * Drives a tty as a raw serial line that does not block on reads and writes. Open saves the
 * settings and modem lines it finds, switches the line to raw mode and sets fd_ last, so a failed
 * Open leaves the line closed; Close puts the saved state back. SetSpeed and SetFraming each read
 * the current settings, change their own part and write them back, so after Open either may come
 * first.
 */
#include "platform/serial.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/environment.h"

namespace platform {
namespace {

// The class keeps the settings as 128 plain bytes, which spares its header termios.h; a larger
// termios would make the copy in Open run past them.
static_assert(sizeof(termios) <= 128, "saved line settings do not fit");

struct SpeedEntry {
  long bps;
  speed_t code;
};
const SpeedEntry kSpeeds[] = {
    {50, B50},       {75, B75},       {110, B110},     {134, B134},     {150, B150},
    {200, B200},     {300, B300},     {600, B600},     {1200, B1200},   {1800, B1800},
    {2400, B2400},   {4800, B4800},   {9600, B9600},   {19200, B19200}, {38400, B38400},
    {57600, B57600}, {115200, B115200},
};

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

std::string SerialDevicePath(int port) {
  if (port < 1 || port > 4) return {};
  std::string name = "GX_COM" + std::to_string(port);
  std::string v = GetEnv(name.c_str());
  if (!v.empty()) return v;
  return "/dev/ttyS" + std::to_string(port - 1);
}

SerialLine::~SerialLine() { Close(); }

bool SerialLine::Open(std::string_view path) {
  Close();
  path_ = std::string(path);
  error_.clear();
  // O_NOCTTY keeps the line from becoming the controlling terminal, O_NONBLOCK keeps the open from
  // waiting for a carrier, and O_CLOEXEC keeps the descriptor out of programs started later.
  int fd = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error_ = Errno(path_.c_str());
    return false;
  }
  termios t{};
  if (::tcgetattr(fd, &t) != 0) {
    error_ = Errno((path_ + " is not a serial line").c_str());
    ::close(fd);
    return false;
  }
  std::memcpy(saved_, &t, sizeof t);
  savedValid_ = true;
  int modem = 0;
  // Fails on a device without modem lines; Close then leaves them alone, and dtr_ and rts_ start
  // as false.
  savedModemValid_ = ::ioctl(fd, TIOCMGET, &modem) == 0;
  savedModem_ = modem;
  dtr_ = savedModemValid_ && (modem & TIOCM_DTR);
  rts_ = savedModemValid_ && (modem & TIOCM_RTS);

  ::cfmakeraw(&t);
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS | HUPCL);
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  // With both at 0 a read returns at once, even when no byte is waiting.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (::tcsetattr(fd, TCSANOW, &t) != 0) {
    error_ = Errno(path_.c_str());
    ::close(fd);
    savedValid_ = false;
    return false;
  }
  fd_ = fd;
  return true;
}

void SerialLine::Close() {
  if (fd_ < 0) return;
  if (savedModemValid_) ::ioctl(fd_, TIOCMSET, &savedModem_);
  if (savedValid_) {
    termios t{};
    std::memcpy(&t, saved_, sizeof t);
    ::tcsetattr(fd_, TCSANOW, &t);
  }
  ::close(fd_);
  fd_ = -1;
  savedValid_ = savedModemValid_ = false;
}

bool SerialLine::SetSpeed(long bps) {
  if (fd_ < 0) return false;
  const SpeedEntry* best = &kSpeeds[0];
  // The strict comparison keeps the slower speed on a tie: 14400 is 4800 away from both 9600 and
  // 19200 and gives 9600.
  for (const auto& e : kSpeeds)
    if (std::labs(e.bps - bps) < std::labs(best->bps - bps)) best = &e;
  termios t{};
  if (::tcgetattr(fd_, &t) != 0) return false;
  ::cfsetispeed(&t, best->code);
  ::cfsetospeed(&t, best->code);
  return ::tcsetattr(fd_, TCSANOW, &t) == 0;
}

bool SerialLine::SetFraming(int dataBits, SerialParity parity, int stopBits) {
  if (fd_ < 0) return false;
  termios t{};
  if (::tcgetattr(fd_, &t) != 0) return false;
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CMSPAR);
  switch (dataBits) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    default: t.c_cflag |= CS8; break;
  }
  switch (parity) {
    case SerialParity::None: break;
    case SerialParity::Even: t.c_cflag |= PARENB; break;
    case SerialParity::Odd: t.c_cflag |= PARENB | PARODD; break;
    // With CMSPAR the parity bit is constant, and PARODD then chooses mark (1) over space (0).
    case SerialParity::Mark: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case SerialParity::Space: t.c_cflag |= PARENB | CMSPAR; break;
  }
  if (stopBits == 2) t.c_cflag |= CSTOPB;
  return ::tcsetattr(fd_, TCSANOW, &t) == 0;
}

void SerialLine::SetDTR(bool on) {
  // Noted even while closed, but the next successful Open replaces it with the state of the
  // device.
  dtr_ = on;
  if (fd_ < 0) return;
  int bit = TIOCM_DTR;
  ::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bit);  // a pseudo-terminal has no modem lines
}

void SerialLine::SetRTS(bool on) {
  rts_ = on;
  if (fd_ < 0) return;
  int bit = TIOCM_RTS;
  ::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bit);
}

int SerialLine::Read(std::uint8_t* buf, int max) {
  if (fd_ < 0) return -1;
  if (max <= 0) return 0;
  ssize_t n = ::read(fd_, buf, static_cast<size_t>(max));
  if (n >= 0) return static_cast<int>(n);
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return 0;
  error_ = Errno(path_.c_str());
  return -1;
}

int SerialLine::Write(const std::uint8_t* buf, int n) {
  if (fd_ < 0) return -1;
  if (n <= 0) return 0;
  ssize_t w = ::write(fd_, buf, static_cast<size_t>(n));
  // May be less than n: if 100 of 300 bytes were taken, the caller has to offer the other 200
  // again.
  if (w >= 0) return static_cast<int>(w);
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return 0;
  error_ = Errno(path_.c_str());
  return -1;
}

bool SerialLine::OutputDrained() {
  if (fd_ < 0) return true;
  int pending = 0;
  // A device that cannot report its queue counts as drained, so a caller polling for the end does
  // not wait for ever.
  if (::ioctl(fd_, TIOCOUTQ, &pending) != 0) return true;
  return pending == 0;
}

}  // namespace platform
