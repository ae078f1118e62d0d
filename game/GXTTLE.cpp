#include "game/GXTTLE.h"

#include "platform/video.h"

namespace gx {

void DoTitleScreen() {}
void ScreenOff() { platform::VideoBlank(true); }
void ScreenOn() { platform::VideoBlank(false); }
void FadeIn() {}
void FadeOut() {}

}  // namespace gx
