// The comm panel: the radio lines of the player's side in a ring of 50,
// the newest nine shown from the bottom up, each line spoken through the
// sound system when it comes with a voice.
#include "game/GXdraw.h"
#include "game/GXdraw_field.h"
#include "game/MorvUlvo.h"
#include "game/gxsoundfiles.h"

namespace gx {

using namespace panel;

void Comm(Integer v, Integer sound, std::string_view text) {
  // Only the player's own side is heard.
  const VesselRec* sv = ScreenVesselRec();
  if (!sv || v < 1 || v > TrueVesselIndex || !ValidVessel(v) || Vessel[v]->Side != sv->Side) return;
  if (CommBuffer) {
    CommBufferType& ring = *CommBuffer;
    ring.Position = static_cast<Integer>(ring.Position + 1);
    if (ring.Position < 0 || ring.Position > MaxCommBufferPosition) ring.Position = 0;
    ring.Data[ring.Position] = Vessel[v]->ShortID.str() + ": " + std::string(text);
    UpdateCommDisplay(CommDisplay);
  }
  if (sound == SndNone) return;
  if (VoiceLevel == 63) Growl(sound, 1);
  else Grumble(sound, VoiceLevel);
}

void UpdateCommDisplay(Integer slot) {
  if (!CommBuffer || !FullyOpen(slot)) return;
  if (SetPanelViewport(slot, 0, 0, 6, 0)) {
    field::Box(7, 6, 154, 113, xRadarGreen);
    Text(50, 5, "Comm Active", xWhite);
    const CommBufferType& ring = *CommBuffer;
    int at = ring.Position;
    for (int row = 0; row < 9; ++row) {
      if (at < 0 || at > MaxCommBufferPosition) at = 0;
      const auto& line = ring.Data[at];
      if (!line.empty()) Text(10, 100 - 10 * row, line.view(), xWhite);
      at = at == 0 ? MaxCommBufferPosition : at - 1;
    }
  }
  SetFieldViewport();
}

}  // namespace gx
