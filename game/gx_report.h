// The after-battle reports.
#pragma once

namespace gx {

// Writes and shows the after-battle reports.
void Report();

}  // namespace gx
