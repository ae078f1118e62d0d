/*
 * Builds inputs for the battle runner, starts it, and picks the hash lines out of what it prints.
 * For several stations, each RunProc call blocks in a thread of its own while one more thread
 * pumps the relay that joins them. The pump has to outlive the stations, since their bytes move
 * only while it runs.
 */
#include "tests/support/stations.h"

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include "tests/support/nullmodem.h"

namespace gxtest {

std::vector<std::string> HashLines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream ss(text);
  for (std::string line; std::getline(ss, line);)
    if (line.rfind("frame ", 0) == 0) out.push_back(line);
  return out;
}

// Vessels come in pairs, one a side, sharing row and type. For i = 25: side 2, row 12, type 12 % 8
// = 4 (graxor), x = 2000 + 2 * 250 = 2500, y = 250 - 2000 = -1750. The late arrivals, i = 49, 99
// and so on, are odd and so all on side 2.
std::string GeneratedBattle(int n) {
  static const char* types[] = {"hornet", "typhoon", "archer", "phoenix", "graxor", "frigate", "destroyer",
                                "cruiser"};
  std::ostringstream s;
  s << "# " << n << " vessels\n";
  for (int i = 0; i < n; ++i) {
    const int side = 1 + (i & 1);
    const int row = i / 2;
    const int x = (side == 1 ? -2000 : 2000) + (row % 10) * 250 * (side == 1 ? -1 : 1);
    const int y = (row / 10) * 250 - 2000;
    s << "*ves +type " << types[(i / 2) % 8] << " +var 0 +AI " << (i % 8) << " +pos " << x << " " << y
      << " +dir " << (side == 1 ? 0 : 192) << " +side " << side << " +eta " << (i % 50 == 49 ? 200 : 0)
      << " -end\n";
  }
  return s.str();
}

ProcResult RunStation(const std::string& dir, const std::vector<std::string>& args, int timeoutMs,
                      const std::map<std::string, std::string>& env) {
  ProcOptions opt;
  opt.cwd = dir;
  opt.env = env;
  opt.timeoutMs = timeoutMs;
  return RunProc(ProgramPath("gxrunner"), args, opt);
}

std::vector<ProcResult> RunOnRelay(Relay& relay, const std::string& program, const std::vector<std::string>& dirs,
                                   const std::vector<std::vector<std::string>>& args, int timeoutMs,
                                   const std::vector<std::map<std::string, std::string>>& env) {
  const int stations = static_cast<int>(dirs.size());
  // Sized before the threads start, so each thread writes its own element and nothing moves.
  std::vector<ProcResult> results(dirs.size());
  std::vector<std::thread> threads;
  for (int k = 0; k < stations; ++k)
    threads.emplace_back([&, k] {
      ProcOptions opt;
      opt.cwd = dirs[k];
      // env may be shorter than dirs; the stations past its end get GX_COM1 alone. That is set
      // last and replaces an entry of the same name.
      if (k < static_cast<int>(env.size())) opt.env = env[k];
      opt.env["GX_COM1"] = relay.SlavePath(k);
      opt.timeoutMs = timeoutMs;
      results[k] = RunProc(program, args[k], opt);
    });
  std::atomic<bool> done{false};
  std::thread pump([&] {
    while (!done)
      if (relay.Pump() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  // The order counts: join the stations, then set done, then join the pump, so that bytes keep
  // moving until the last station ends.
  for (auto& t : threads) t.join();
  done = true;
  pump.join();
  return results;
}

std::vector<ProcResult> RunStationsOnRelay(const std::vector<std::string>& dirs,
                                           const std::vector<std::vector<std::string>>& args, int timeoutMs,
                                           std::uint32_t relaySeed) {
  Relay relay(static_cast<int>(dirs.size()), relaySeed);
  return RunOnRelay(relay, ProgramPath("gxrunner"), dirs, args, timeoutMs);
}

}  // namespace gxtest
