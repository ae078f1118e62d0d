#include "platform/clock.h"

#include <chrono>
#include <thread>

#include "platform/events.h"

namespace platform {
namespace {
std::function<double()> g_source;
}

double MonotonicSeconds() {
  if (g_source) return g_source();
  using namespace std::chrono;
  static const auto start = steady_clock::now();
  return duration<double>(steady_clock::now() - start).count();
}

void SetTimeSource(std::function<double()> source) { g_source = std::move(source); }

void Delay(int ms) {
  double end = MonotonicSeconds() + ms / 1000.0;
  while (MonotonicSeconds() < end) {
    PumpEvents();
    if (!g_source) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace platform
