// The screen-field machinery and the setup screens.
#pragma once

namespace gx {

// Sets the setup screens' defaults.
void InitSetup();

}  // namespace gx
