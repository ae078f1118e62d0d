/*
 * Supplies a running clock, the time of day and waits that pump events. MonotonicSeconds adds the
 * time skipped by fast waits to the real or injected source, and with fast waits on, Delay and
 * IdleWait add to that skipped time instead of sleeping. The state is plain globals without a
 * lock, so calls from several threads need their own.
 */
#include "platform/clock.h"

#include <sys/time.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "platform/events.h"

namespace platform {
namespace {
std::function<double()> g_source;
std::function<TimeOfDay()> g_timeOfDay;
bool g_fast = false;
double g_skipped = 0;  // time the fast waits have moved the clock on
double g_last = 0;
}  // namespace

double MonotonicSeconds() {
  double t;
  if (g_source) {
    t = g_source();
  } else {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    t = duration<double>(steady_clock::now() - start).count();
  }
  t += g_skipped;
  // A time source that steps back does not take the clock with it.
  if (t < g_last) t = g_last;
  g_last = t;
  return t;
}

void SetTimeSource(std::function<double()> source) {
  g_source = std::move(source);
  // A new source may start lower; without this the clock would stand still until it caught up.
  g_last = 0;
  g_skipped = 0;
}

void SetTimeOfDaySource(std::function<TimeOfDay()> source) { g_timeOfDay = std::move(source); }

TimeOfDay GetTimeOfDay() {
  if (g_timeOfDay) return g_timeOfDay();
  timeval tv;
  gettimeofday(&tv, nullptr);
  std::tm lt{};
  const time_t t = tv.tv_sec;
  localtime_r(&t, &lt);
  return {lt.tm_hour, lt.tm_min, lt.tm_sec, static_cast<int>(tv.tv_usec / 10000)};
}

void SetFastWaits(bool on) { g_fast = on; }
bool FastWaits() { return g_fast; }

void IdleWait() {
  if (g_fast) {
    g_skipped += 0.001;
    return;
  }
  // An injected source has to advance by itself, or Delay does not end.
  if (!g_source) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Delay(int ms) {
  if (ms <= 0) {
    PumpEvents();
    return;
  }
  if (g_fast) {
    g_skipped += ms / 1000.0;
    PumpEvents();
    return;
  }
  double end = MonotonicSeconds() + ms / 1000.0;
  while (MonotonicSeconds() < end) {
    PumpEvents();
    IdleWait();
  }
}

}  // namespace platform
