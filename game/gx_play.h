// One battle from the launch to the reports.
#pragma once

#include <functional>

namespace gx {

// Runs one battle: the launch, the logical frames until quit, the landing
// and the reports; returns at once when the launch fails.
void PlayGame();
// Called at the start of every logical frame of PlayGame when set; the
// headless battle runner scripts its keys and stops its battles with it.
extern std::function<void()> BattleFrameHook;
// Whether the sub-frames draw the field or the overview; the game always
// draws. The headless battle runner turns it off unless asked to draw: the
// battle is the same either way, drawn or not.
extern bool BattleDrawn;
// Called once after the last logical frame, before the landing and the
// reports (which compute the scores); the battle runner takes its end state
// there.
extern std::function<void()> BattleEndHook;

}  // namespace gx
