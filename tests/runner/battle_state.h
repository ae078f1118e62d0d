// The headless battle runner's view of a battle: a hash of the whole
// logical state (what every station of a battle must hold alike), the
// keys scripted per frame, and a battle of n vessels built for benchmarks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gxrun {

// FNV-1a over the logical state: the frame count, the logical seed, the
// entity counts, the input table, every vessel with its payloads, every
// device and mission, and the battle's scores. The fields only this
// station's display keeps (sub-frame poses, the pose drawn last, screen
// placement, the colour a vessel or device is drawn in, the shield ring on
// the screen, the cockpit panels) and the visual objects are left out: the
// drawing writes them, so they may differ between stations, and between a
// battle drawn and one not drawn, without the battles differing.
std::uint64_t LogicalStateHash();

// Keys held over a range of frames: "FIRST LAST KEY..." per line, frames
// counted from 0 (the frame count at the start of the frame), keys by name
// (up, down, left, right, space, alt, ctrl, w, esc, a, f12 ...) or by scan
// code. Empty lines and lines starting with "#" are skipped.
struct KeySpan {
  long first = 0, last = 0;
  std::vector<int> scans;
};
// Parses a script; on a fault returns false with the line and the reason
// in error.
bool ParseKeyScript(std::string_view text, std::vector<KeySpan>& spans, std::string& error);
// The scan code of a key name or number, 0 for an unknown name.
int ScanOfKey(std::string_view name);
// Sets the key-down table for frame f: the fast key A always, the keys of
// every span that covers f.
void ApplyKeys(const std::vector<KeySpan>& spans, long frame);

// Starts the game's modules the way the program's start-up does, without
// a window or sound: records, angle tables, input table.
void StartHeadlessGame();
// Builds a battle of n vessels in the records (vessel 1 the player's): two
// fleets of mixed classes facing each other on a grid.
void MakeBattle(int n);

}  // namespace gxrun
