#include "game/GXSETP.h"

#include "game/GXvar.h"

namespace gx {

void InitSetup() { VideoResolution = 2; }

}  // namespace gx
