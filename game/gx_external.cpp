#include "game/gx_external.h"

#include <string>

#include "game/gx_start.h"
#include "game/gxgxb.h"
#include "game/gxnet.h"
#include "platform/console.h"
#include "platform/process.h"

namespace gx {

namespace {

// The generators' scenario becomes the current one, whatever their exit
// code: a run that failed leaves the previous TEMPGXB.GXB to be loaded.
void LoadGeneratedScenario() {
  FileCopy("TEMPGXB.GXB", "RANDOM.GXB");
  GXBload("RANDOM.GXB");
}

}  // namespace

void DOSprompt() {
  platform::ConsoleWriteLn("Shelling to DOS...");
  platform::RunCommandInterpreter();
  platform::ConsoleWriteLn("DOS shell done!");
}

void RandomizeGXB() {
  platform::ConsoleWriteLn("Running randomizer...");
  platform::ExecDosProgram("GRXRND.EXE", "");
  LoadGeneratedScenario();
  platform::ConsoleWriteLn("Randomizer done!");
}

void ScenarioGXB(std::string_view name) {
  platform::ConsoleWriteLn("Running scenario generator...");
  // The line is on disk before the generator runs.
  log("GRXSCN.EXE external " + std::string(name));
  platform::ExecDosProgram("GRXSCN.EXE", " external " + std::string(name));
  LoadGeneratedScenario();
  platform::ConsoleWriteLn("Scenario generator done!");
}

}  // namespace gx
