#include "game/gxvessel.h"

namespace gx {

// The class routines come with the vessel catalogue.
bool RunClassRoutine(Integer, Integer, Integer) { return false; }
void NumberPayloadGroups(Integer) {}

}  // namespace gx
