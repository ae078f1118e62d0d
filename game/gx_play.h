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

}  // namespace gx
