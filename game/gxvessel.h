// The vessel catalogue (classes, loadouts, weapon types, names) and vessel
// control.
#pragma once

namespace gx {

// Reads the random vessel names from NAMES.DAT.
void LoadRandomNames();

}  // namespace gx
