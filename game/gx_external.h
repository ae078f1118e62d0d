// The programs the flight bay runs and waits for: the command interpreter,
// the formation randomizer GRXRND and the scenario generator GRXSCN. The
// generators hand their scenario back as TEMPGXB.GXB, which is copied to
// RANDOM.GXB and loaded; the game never deletes it, so a run that fails
// loads the previous result again. Each writes its lines to the text
// console.
#pragma once

#include <string_view>

namespace gx {

void DOSprompt();
void RandomizeGXB();
// Runs the generator on a groupings file of the flight bay's list.
void ScenarioGXB(std::string_view name);

}  // namespace gx
