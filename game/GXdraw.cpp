#include "game/GXdraw.h"

#include <cmath>
#include <string>

#include "platform/console.h"
#include "platform/exitchain.h"
#include "platform/graph.h"
#include "platform/video.h"

namespace gx {

namespace bgi = platform::bgi;

namespace {

// Every screen of the game is drawn on the kernel: a mode that fails to
// start ends the program here rather than leaving it to draw on nothing.
void EndUnlessGraphStarted(int mode) {
  const int result = bgi::GraphResult();
  if (result == bgi::grOk) return;
  ErrText = "Graphics mode " + std::to_string(mode) + " could not be started (graphics error " +
            std::to_string(result) + ").";
  platform::Halt(ErrGeneral);
}

}  // namespace

int BGI256Detect() { return bgi::kMode640x480; }

void InitBGI256(int (*detect)(), int mode) {
  bgi::GraphResult();  // forget the error of any earlier drawing call
  int driver = bgi::InstallUserDriver("BGI256", detect);
  bgi::InitGraph(driver, mode, "");
  EndUnlessGraphStarted(mode);
}

void StartGraph(int mode) {
  if (mode == -1) {
    CurrentVideoResolution = -1;
    bgi::RestoreCrtMode();
    platform::ConsoleClrScr();
    return;
  }
  if (mode == CurrentVideoResolution) {
    bgi::ClearViewPort();
    bgi::SetViewPort(0, 0, bgi::GetMaxX(), bgi::GetMaxY(), true);
    bgi::ClearDevice();
    InitPalette(*DefaultColorBuffer);
    platform::VideoSetDisplayStart(0, 0);  // undoes any screen shake
    return;
  }
  if (CurrentVideoResolution == -2) {
    InitBGI256(BGI256Detect, mode);
    Font = -1;
    FontSize = -1;
    bgi::ClearDevice();
    SaveDefaultPalette();
  }
  bgi::GraphResult();
  bgi::SetGraphMode(mode);
  EndUnlessGraphStarted(mode);
  Font = -1;
  FontSize = -1;
  bgi::ClearDevice();
  CurrentVideoResolution = static_cast<Integer>(mode);
}

void InitPalette(const ColorBufferType& palette) {
  ColorBufferType work = palette;
  const Real gamma = gxini.Gamma;
  for (int i = 0; i < 768; ++i) {
    // Colour 0 is the background of every screen: always black.
    const Real x = i < 3 ? Real(0) : static_cast<Real>(palette[i]) / 63;
    const Real y = x == 0 ? Real(0) : std::exp(gamma * std::log(x));
    // Limited to the DAC's 0..63 before rounding, so that a huge or
    // undefined power (a gamma far out of range) gives 63 or 0.
    const Real scaled = y * 63;
    work[i] = static_cast<Byte>(!(scaled > 0) ? 0 : scaled >= 63 ? 63 : Round(scaled));
  }
  // Register 255 keeps its value.
  platform::DacWrite(0, 255, work.data());
}

void SaveDefaultPalette() { platform::DacRead(0, 255, DefaultColorBuffer->data()); }

void SetFont(int font, int size) {
  if (font == Font && size == FontSize) return;
  bgi::SetTextStyle(font, bgi::HorizDir, size);
  Font = static_cast<Integer>(font);
  FontSize = static_cast<Integer>(size);
}

}  // namespace gx
