#include "game/gx_report.h"

namespace gx {

// The after-battle reports; filled in with the reports module.
void Report() {}

}  // namespace gx
