// The screen-field machinery and the setup screens.
#pragma once

namespace gx {

// Sets the setup screens' defaults.
void InitSetup();

// Renumbers the designations of the scenario vessels: every group (same
// colour, subgroup and side) is numbered 1, 2, 3 ... in slot order. A
// designation without colour or subgroup, or with one outside the colour and
// subgroup tables, becomes colour 2, subgroup 1.
void RefreshDesignations();

}  // namespace gx
