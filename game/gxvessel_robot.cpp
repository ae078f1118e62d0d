#include "game/gxvessel.h"

namespace gx {

// The computer pilots; filled in with the computer pilot module.
void ChooseRobotCommand(Integer) {}
void ControlRobot(Integer) {}

}  // namespace gx
