#include "game/gxnet.h"

namespace gx {

void StartNet() {}
void WINSOCKconnect() {}

}  // namespace gx
