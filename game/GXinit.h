// Start-up loading: the entity records, the angle tables, the image sets,
// the sounds and the default formation.
#pragma once

namespace gx {

// The module's own initialisation: no vessels yet.
void GXinitInitialization();

// Loads the random names, allocates and zero-fills every entity record,
// builds the default formation and sets the camera defaults.
void InitializeGeneralRecords();

// Starts the sound system and CD audio and loads the sounds.
void InitializeSound();
// Installs the graphics driver, loads the image sets and reads the palette.
void InitializeBitMappedImages();
// Builds the angle tables.
void InitCalculations();
// Fills the default formation.
void InitFormation();

}  // namespace gx
