#include "game/gxCDRom.h"

namespace gx {

Boolean CDaudioEnable = false;

}  // namespace gx
