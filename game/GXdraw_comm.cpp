#include <string>

#include "game/GXdraw.h"
#include "game/MorvUlvo.h"
#include "game/gxsoundfiles.h"

namespace gx {

// The panels; filled in with the panels module.
void InitBar() {}

// A radio line is heard only on the screen vessel's side: it joins the
// comm ring and, with a sound, is spoken at the voices' level (drawing the
// comm panel comes with the panels module).
void Comm(Integer v, Integer sound, std::string_view text) {
  if (v < 1 || v > TrueVesselIndex || v > MaxVessels || !Vessel[v]) return;
  if (ScreenVessel < 1 || ScreenVessel > MaxVessels || !Vessel[ScreenVessel]) return;
  if (Vessel[v]->Side != Vessel[ScreenVessel]->Side) return;
  if (CommBuffer) {
    CommBuffer->Position = static_cast<Integer>(CommBuffer->Position + 1 > MaxCommBufferPosition ? 0 : CommBuffer->Position + 1);
    CommBuffer->Data[CommBuffer->Position] = Vessel[v]->ShortID.str() + ": " + std::string(text);
  }
  if (sound != SndNone) {
    if (VoiceLevel == 63) Growl(sound, 1);
    else Grumble(sound, VoiceLevel);
  }
}

}  // namespace gx
