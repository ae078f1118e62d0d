// A null-modem cable between serial ports made of pseudo-terminals: each
// end is a pty whose slave path a program opens as its COM port, and a
// relay copies the bytes written on one end to every other end (two ends
// make a cable, more make a hub like a game server). The relay can drop,
// corrupt and delay bytes to make a bad line.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace gxtest {

struct PtyEnd {
  int master = -1;
  int slaveKeep = -1;  // held open so that the slave's raw settings stay
  std::string slavePath;
};

inline PtyEnd OpenPtyEnd() {
  PtyEnd e;
  e.master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (e.master < 0 || ::grantpt(e.master) != 0 || ::unlockpt(e.master) != 0)
    throw std::runtime_error("no pseudo-terminal");
  e.slavePath = ::ptsname(e.master);
  ::fcntl(e.master, F_SETFL, ::fcntl(e.master, F_GETFL) | O_NONBLOCK);
  e.slaveKeep = ::open(e.slavePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  termios t{};
  ::tcgetattr(e.slaveKeep, &t);
  ::cfmakeraw(&t);
  ::tcsetattr(e.slaveKeep, TCSANOW, &t);
  return e;
}

inline void ClosePtyEnd(PtyEnd& e) {
  if (e.slaveKeep >= 0) ::close(e.slaveKeep);
  if (e.master >= 0) ::close(e.master);
  e.slaveKeep = e.master = -1;
}

struct LineFaults {
  double drop = 0;      // chance that a byte is lost
  double corrupt = 0;   // chance that a byte arrives changed
  int maxDelayMs = 0;   // each chunk is held up to this long
};

class Relay {
 public:
  explicit Relay(int ends, std::uint32_t seed = 1) : rng_(seed) {
    for (int i = 0; i < ends; ++i) ends_.push_back(OpenPtyEnd());
    queues_.resize(ends);
    lines_.resize(ends);
  }
  ~Relay() {
    for (auto& e : ends_) ClosePtyEnd(e);
  }
  Relay(const Relay&) = delete;
  Relay& operator=(const Relay&) = delete;

  const std::string& SlavePath(int end) const { return ends_[end].slavePath; }
  void SetFaults(const LineFaults& f) { faults_ = f; }
  // Drops whole lines: (end it came from, end it goes to, its bytes up to
  // the carriage return) -> drop it. Set before the relay runs; the relay
  // then passes a cable's bytes line by line as well.
  std::function<bool(int from, int to, const std::vector<std::uint8_t>& line)> dropLine;
  long droppedLines = 0;

  // Moves what waits; returns the number of bytes read from the ends.
  int Pump() {
    int moved = 0;
    auto now = Clock::now();
    for (std::size_t i = 0; i < ends_.size(); ++i) {
      std::uint8_t buf[1024];
      for (;;) {
        ssize_t n = ::read(ends_[i].master, buf, sizeof buf);
        if (n <= 0) break;
        moved += static_cast<int>(n);
        readFrom[i] += n;
        auto release = now;
        if (faults_.maxDelayMs > 0)
          release += std::chrono::milliseconds(std::uniform_int_distribution<int>(0, faults_.maxDelayMs)(rng_));
        for (ssize_t k = 0; k < n; ++k) {
          // A hub passes each machine's bytes on line by line, as a game
          // server relays whole packets; a cable passes bytes as they come.
          auto& line = lines_[i];
          line.push_back(buf[k]);
          if ((ends_.size() > 2 || dropLine) && buf[k] != '\r' && line.size() < 4096) continue;
          for (std::size_t j = 0; j < ends_.size(); ++j) {
            if (j == i) continue;
            if (dropLine && dropLine(static_cast<int>(i), static_cast<int>(j), line)) {
              ++droppedLines;
              continue;
            }
            for (std::uint8_t b : line) {
              if (faults_.drop > 0 && Chance(faults_.drop)) {
                ++dropped;
                continue;
              }
              if (faults_.corrupt > 0 && Chance(faults_.corrupt)) {
                b = static_cast<std::uint8_t>(b ^ (1u << std::uniform_int_distribution<int>(0, 6)(rng_)));
                ++corrupted;
              }
              queues_[j].push_back(Held{b, release});
            }
          }
          line.clear();
        }
      }
    }
    for (std::size_t j = 0; j < ends_.size(); ++j) {
      auto& q = queues_[j];
      std::vector<std::uint8_t> out;
      while (!q.empty() && q.front().release <= now && out.size() < 4096) {
        out.push_back(q.front().b);
        q.pop_front();
      }
      if (out.empty()) continue;
      ssize_t w = ::write(ends_[j].master, out.data(), out.size());
      if (w < 0) w = 0;
      writtenTo[j] += w;
      // What the device did not take goes back to the front of the queue.
      for (std::size_t k = out.size(); k > static_cast<std::size_t>(w); --k) q.push_front(Held{out[k - 1], now});
    }
    return moved;
  }
  // Bytes read from an end and not yet passed on.
  bool Holding() const {
    for (auto& q : queues_)
      if (!q.empty()) return true;
    for (auto& l : lines_)
      if (!l.empty()) return true;
    return false;
  }

  long dropped = 0, corrupted = 0;
  long readFrom[16] = {}, writtenTo[16] = {};  // bytes per end

 private:
  using Clock = std::chrono::steady_clock;
  struct Held {
    std::uint8_t b;
    Clock::time_point release;
  };
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

  std::vector<PtyEnd> ends_;
  std::vector<std::deque<Held>> queues_;
  std::vector<std::vector<std::uint8_t>> lines_;
  LineFaults faults_;
  std::mt19937 rng_;
};

}  // namespace gxtest
