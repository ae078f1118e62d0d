// Fades, screen blanking and the title screen.
#pragma once

namespace gx {

void DoTitleScreen();
void ScreenOff();
void ScreenOn();
void FadeIn();
void FadeOut();

}  // namespace gx
