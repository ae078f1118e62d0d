// PlayGame: one battle from the launch to the reports. Every frame exchanges
// the inputs of all players, draws the battle on the graphic random stream
// and then advances the simulation one step on the logical stream; the
// stations of a battle run the same steps with the same inputs and the same
// numbers, so their battles stay the same whatever each one draws.
#include "game/gx_play.h"

#include <string>

#include "game/GXTTLE.h"
#include "game/GXdraw.h"
#include "game/GXvar.h"
#include "game/PCX.h"
#include "game/gxCDRom.h"
#include "game/gx_frame.h"
#include "game/gx_global.h"
#include "game/gx_input.h"
#include "game/gx_launch.h"
#include "game/gx_random.h"
#include "game/gx_report.h"
#include "game/gx_start.h"
#include "game/gxdevice.h"
#include "game/gxnet.h"
#include "game/gxsoundfiles.h"
#include "game/gxvessel.h"
#include "game/xmkey.h"
#include "platform/graph.h"
#include "platform/keyboard.h"

namespace gx {

namespace bgi = platform::bgi;

std::function<void()> BattleFrameHook;
bool BattleDrawn = true;
std::function<void()> BattleEndHook;

namespace {

// One sub-frame: the overview, or the field with its stars, devices,
// vessels and objects in this order.
void DrawSubframe() {
  if (TacticalDisplay) {
    TacticalUpdateDisplay();
    return;
  }
  DoStars();
  UpdateDevices();
  UpdateVessels();
  UpdateObjects();
}

// The drawing of a frame: one to five sub-frames interpolated between the
// last two logical states, on this station's own random stream.
void DrawFrame() {
  RandSeed = GraphicSeed;
  UpdateConsole();
  AdjustWindow();
  const int n = Subframes;
  if (n > 1) SubframesStart();
  for (int i = 1; i <= n; ++i) {
    if (n > 1) ReadySubframe(i, n);
    if (BattleDrawn) DrawSubframe();
    owm = wm;
    owx = wx;
    owy = wy;
    if (n > 1) StopSubTime(i);
    SubFrameCount = ToLongint(static_cast<long long>(SubFrameCount) + 1);
  }
  if (n > 1) SubframesStop();
  GraphicSeed = RandSeed;
  RandSeed = LogicalSeed;
}

}  // namespace

void PlayGame() {
  // ---- launch ----
  MenuGraphicInit();
  bgi::SetColor(xWhite);
  ScreenOn();
  DesyncFrame = -1;
  FrameCount = 0;
  SubFrameCount = 0;
  LastZoomFrame = 0;
  Net->GameRunning = true;
  if (CommBuffer) *CommBuffer = CommBufferType{};
  CountMissionUnits();
  if (!LoginSequence()) {
    GXFPPsendMessage("", "\\has aborted launch sequence.");
    Net->GameRunning = false;
    return;
  }
  Randomize();
  gxCDaudio("BATTLE");
  SetUserLevel(UserLevel, GXFPPhosts());
  PreDockVessels();
  PreHandleETAs();
  ScreenKnockX = ScreenKnockY = ScreenKnockDX = ScreenKnockDY = 0;
  DesyncFrame = -1;
  FrameCount = 0;
  // The two streams start alike on every station, whatever the clock said.
  RandSeed = 69;
  LogicalSeed = 69;
  GraphicSeed = 6969;
  ConditionGreen = 0;
  LastBitch = -100;
  Net->GameRunning = true;
  Net->awaitingFrames = true;
  AdvanceFrames(gxini.FrameAdvance);
  ScreenOff();
  GameGraphicInit();
  ScreenOff();
  BGI_ShowPCX("GXPLAY.PCX");
  InitPalette(*ColorBuffer);
  ScreenOff();
  Subframes = gxini.Subframes >= 1 ? gxini.Subframes : 1;
  InitBar();
  StarScape();
  OldStartTime();
  FadeIn();
  const Longint freeNow = FreeMemory();
  log("Memory check");
  log("Mem available at program start = " + std::to_string(BeforeEverythingHowMuchMemoryIsLeft));
  log("Mem available now = " + std::to_string(freeNow));
  log("Memory Usage = " + std::to_string(static_cast<long long>(BeforeEverythingHowMuchMemoryIsLeft) - freeNow));
  BeginningOfTimeAsWeKnowIt = LastTime - 1;
  log("Entering Multikeyboard mode");
  MultiKeyboard();
  bitch(SndOperable);

  // ---- the frames ----
  do {
    if (BattleFrameHook) BattleFrameHook();
    StartTime();
    NetTransmit();
    NetReceive();
    DrawFrame();
    LogicalFrame();
    StopTime();
    AdoptSubframeEstimate();
  } while (!quit);
  if (BattleEndHook) BattleEndHook();

  // ---- landing ----
  Net->GameRunning = false;
  Net->awaitingFrames = false;
  NormalKeyboard();
  FadeOut();
  bgi::ClearDevice();
  ScreenOn();
  while (platform::KeyPressed()) platform::ReadKey();
  LogoutSequence();
  GameGraphicInit();
  InitPalette(*ColorBuffer);
  if (CDaudioEnable) CDStop();
  gxCDaudio("SETUP");
  Report();
  Net->GameRunning = false;
}

}  // namespace gx
