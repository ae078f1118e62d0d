// The golden battles: each is fought by the battle runner, by one station or
// by several over pseudo-terminal cables, and its state-hash lines are
// committed as tests/golden/streams/<name>.txt.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/proc.h"
#include "tests/support/tempdir.h"

namespace golden {

struct Battle {
  std::string name;               // the stream is streams/<name>.txt
  std::string scenario;           // a file of the source tree, or of the run folder's data set
  long frames, every;
  std::vector<std::string> keys;  // one key script per station ("": none)
  std::vector<std::string> options = {};  // further runner options
  int generated = 0;              // > 0: the generated battle of that many vessels instead
};

// gtest names a battle by its name, not by its bytes.
inline void PrintTo(const Battle& b, std::ostream* os) { *os << b.name; }

const std::vector<Battle>& Battles();
const Battle& Find(const std::string& name);

// The text of a file of the source tree (a path below it).
std::string SourceText(const std::string& path);

// Puts into dir what a station of the battle reads: its scenario and the
// ship names of the data set. Returns the scenario's file name.
std::string PutScenario(const Battle& b, const gxtest::TempDir& dir);

// The committed stream of a battle.
std::string StreamPath(const Battle& b);

// The host names of the stations, in their order.
extern const char* const StationNames[3];

// Fights a battle with the runner, each station in its folder of dirs (one
// per key script), a hash line every `every` frames; several stations meet
// over a relay of pseudo-terminals. Returns each station's result.
std::vector<gxtest::ProcResult> Fight(const Battle& b, std::vector<gxtest::TempDir>& dirs, long every);

}  // namespace golden
