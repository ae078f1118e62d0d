// Runs the headless battle runner (gxrunner) the way the end-to-end and
// golden tests use it: one station alone, or several stations at once,
// each in its own folder, joined on COM1 by a relay of pseudo-terminals.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/proc.h"

namespace gxtest {

// The state-hash lines ("frame F hash H seed S ...") of a runner's output:
// the game's own console lines go to the same output.
std::vector<std::string> HashLines(const std::string& text);

// A scenario of n vessels: two fleets of mixed classes on a grid, the blue
// one facing the red one, every 50th vessel arriving at frame 200.
std::string GeneratedBattle(int n);

// One station in dir with the runner's arguments.
ProcResult RunStation(const std::string& dir, const std::vector<std::string>& args, int timeoutMs,
                      const std::map<std::string, std::string>& env = {});

// Station k runs in dirs[k] with args[k], its GX_COM1 one end of a relay
// that passes every station's bytes to all the others (two ends make a
// cable, more a hub); relaySeed seeds the relay's own draws. Returns when
// every station has ended.
std::vector<ProcResult> RunStationsOnRelay(const std::vector<std::string>& dirs,
                                           const std::vector<std::vector<std::string>>& args, int timeoutMs,
                                           std::uint32_t relaySeed = 7);

class Relay;
// The same with any program of the run folder and a relay the caller has
// prepared (its line filter set): station k runs program with args[k] in
// dirs[k] and env[k], its GX_COM1 end k of the relay.
std::vector<ProcResult> RunOnRelay(Relay& relay, const std::string& program, const std::vector<std::string>& dirs,
                                   const std::vector<std::vector<std::string>>& args, int timeoutMs,
                                   const std::vector<std::map<std::string, std::string>>& env = {});

}  // namespace gxtest
