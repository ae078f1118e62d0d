/*
 * Sound and CD entry points that return without doing anything.
 */
#include "game/gx_standins.h"

namespace gx {

// CDinit leaves this false.
Boolean CDaudioInitialized = false;

void ReInitMorvikUlvo(Boolean, Integer, Integer, Word, Integer, Integer) {}
void CDinit() {}

}  // namespace gx
