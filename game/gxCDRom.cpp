#include "game/gxCDRom.h"

namespace gx {

Boolean CDaudioEnable = false;

// The music requests; filled in with the CD audio module.
void gxCDaudio(std::string_view) {}
Boolean CDStop() { return true; }

}  // namespace gx
