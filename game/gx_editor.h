// The scenario editor of the flight bay.
#pragma once

namespace gx {

// Edits the scenario in the entity tables and writes it to CURRENT.GXB.
void EditGXB();

}  // namespace gx
