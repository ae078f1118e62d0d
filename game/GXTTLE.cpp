/*
 * Fades the screen by reading the DAC palette into FadePalette and writing scaled copies, built in
 * FadeWork, back step by step. FadeOut leaves the screen blanked and FadeIn starts from that
 * state, so the next picture is loaded between them, as DoTitleScreen does.
 */
#include "game/GXTTLE.h"

#include "game/GXdraw.h"
#include "game/PCX.h"
#include "game/gxCDRom.h"
#include "platform/clock.h"
#include "platform/video.h"

namespace gx {

FadeBufferType FadePalette{}, FadeWork{};

namespace {
constexpr int kFadeSteps = 16;  // steps 0..16: 17 palettes
constexpr int kFadeStepMs = 5;
}  // namespace

void GXTTLEInitialization() {
  FadePalette.fill(0);
  FadeWork.fill(0);
}

void ReadPalette(int n) { platform::DacRead(0, 256, (n == 0 ? FadePalette : FadeWork).data()); }

void WritePalette(const FadeBufferType& p) { platform::DacWriteAfterRetrace(p.data()); }

void ScreenOff() { platform::VideoBlank(true); }
void ScreenOn() { platform::VideoBlank(false); }

void FadeOut() {
  ReadPalette(0);
  for (int i = 0; i <= kFadeSteps; ++i) {
    for (std::size_t j = 0; j < FadeWork.size(); ++j) {
      const int p = FadePalette[j];
      // Step 16 subtracts all of p and reaches exactly 0; halfway, at step 8, 63 becomes 63 - 504
      // / 16 = 32.
      FadeWork[j] = static_cast<Byte>(p - (i * p) / kFadeSteps);
    }
    WritePalette(FadeWork);
    platform::Delay(kFadeStepMs);
  }
  ScreenOff();
}

void FadeIn() {
  ReadPalette(0);
  FadeWork.fill(0);
  // Black must be loaded before unblanking, or the full palette would flash up first.
  WritePalette(FadeWork);
  ScreenOn();
  for (int i = 0; i <= kFadeSteps; ++i) {
    for (std::size_t j = 0; j < FadeWork.size(); ++j) FadeWork[j] = static_cast<Byte>((i * FadePalette[j]) / kFadeSteps);
    WritePalette(FadeWork);
    platform::Delay(kFadeStepMs);
  }
}

void DoTitleScreen() {
  StartGraph(2);
  ScreenOff();
  gxCDaudio("TITLE");
  BGI_ShowPCX("GXTITLE.PCX");
}

}  // namespace gx
