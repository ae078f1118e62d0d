// Start-up, exit procedure and start-up log of the game program.
#include "game/gx_start.h"

#include <unistd.h>

#include <string>

#include "game/GXSETP.h"
#include "game/GXTTLE.h"
#include "game/GXdraw.h"
#include "game/GXinit.h"
#include "game/GXvar.h"
#include "game/MorvMous.h"
#include "game/MorvStik.h"
#include "game/MorvUlvo.h"
#include "game/gxCDRom.h"
#include "game/gx_input.h"
#include "game/gx_menu.h"
#include "game/gx_random.h"
#include "game/gxnet.h"
#include "game/gxvessel.h"
#include "game/ibmcom.h"
#include "game/mvsprite.h"
#include "game/ini.h"
#include "game/xmkey.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dosfile.h"
#include "platform/exitchain.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "platform/video.h"

namespace gx {

namespace {
platform::TextWriter g_gxlog;
}  // namespace

Longint FreeMemory() {
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || size <= 0) return 0;
  long long bytes = static_cast<long long>(pages) * size;
  return bytes > 2147483647LL ? 2147483647 : static_cast<Longint>(bytes);
}

namespace {

const char* const kFarewell[25] = {
    "We now return you to your regularly scheduled program...",
    "Fine!  See if I ever talk to you again...",
    "Skuuuuuuuuuuuuuuuunk booooooooooooooomb!!!",
    "Don't touch that dial!  The Red fleet is still out there...",
    "Come back!  Come back!",
    "You'll be soooooorrrryyy...",
    "Shall... we... play... a... game?",
    "Better luck next time...",
    "NIE NIE NIE NIE NIE NIE!!!!",
    "Come back!  I think I love you!",
    "Big money!  Big prizes!  I like it!",
    "I'd buy that for a dollar!",
    "I'll be back...",
    "Give me a cookie.",
    "Feed me...",
    "You haven't escaped me yet...",
    "Come back and fight like a human!",
    "You only think you're so tough cuz you're on the other side of this screen...",
    "Type \"gx\" not to die.",
    "You're not in Kansas anymore...",
    "I used to think you liked me...",
    "Please come back!  I get so lonely!",
    "Now you did it...",
    "Windows 95: Transmitting directory structure... please wait...",
    "Bye! ",  // printed five times in a row
};

// Waits for a key of the sound test (the BIOS keyboard of the text phase).
bool SoundTestWaitKey() {
  int c = platform::ReadKey();
  if (c == 0) platform::ReadKey();  // an extended key sends 0, then its scan code
  return true;
}

}  // namespace

std::string_view FarewellLine(int index) {
  if (index < 0 || index > 24) return {};
  return kFarewell[index];
}

void OpenLog() {
  g_gxlog.Close();
  g_gxlog.Open("GX.LOG");
}

void log(std::string_view text) {
  if (!g_gxlog.IsOpen()) return;
  g_gxlog.WriteLine(text);
  g_gxlog.Flush();
}

void CloseLog() { g_gxlog.Close(); }

// The input exchange reads this station's keys and joystick through the
// keyboard and joystick units; the joystick screens wait on keys through
// the network's key reading, which keeps the connections served.
static void ConnectInputUnits() {
  InputKeyHeld = [](int scan) { return scan >= 0 && scan <= 127 && Key[scan]; };
  InputJoystickRead = [](JoystickReading& j) {
    Single x = 0, y = 0;
    Byte buttons = ReadButtonRaw();
    ReadJoystickPrecise(x, y, buttons);
    j.x = x;
    j.y = y;
    j.buttons = buttons;
    return true;
  };
  InputLoadCentering = [] { return LoadCenteringData(); };
  JoyKeyPressed = [] { return static_cast<bool>(GXFPPkeypressed()); };
  JoyReadKey = [] { return static_cast<int>(static_cast<unsigned char>(GXFPPreadkey())); };
}

void InitializeModules() {
  GXvarInitialization();        // 1 GXvar
  // 2, 3: the graphics kernel and the text console need no set-up here.
  mvspriteInitialization();     // 4 mvsprite
  InitMorvMous();               // 5 MorvMous
  IbmcomInitialization();       // 6 ibmcom
  // 7 PCX, 8 gxwsock, 9 MorvUlvo (its tables are static)
  IniInitialization();          // 10 ini
  gxCDRomInitialization();      // 11 gxCDRom
  GXTTLEInitialization();       // 12 GXTTLE
  // 13 GXSETP
  GXinitInitialization();       // 14 GXinit
  // 15 gxgxb, 16 GXnBios
  GxnetInitialization();        // 17 gxnet
  // 18 MorvStik
  GXdrawInitialization();       // 19 GXdraw
  // 20 gxdevice
  InitXmkey();                  // 21 xmkey
  gxvesselInitialization();     // 22 gxvessel
  // 23 gxpyload
  ConnectInputUnits();
}

void main_exit_procedure() {
  int code = platform::ExitCode();
  platform::bgi::CloseGraph();  // closes the graphics, back to the text mode
  // The text screen is cleared only after a normal end.
  if (code == 0) platform::ConsoleClrScr();
  NormalKeyboard();
  if (!ErrText.empty()) platform::ConsoleWriteLn(ErrText.view());
  if (code != 0) {
    platform::ConsoleWriteLn("Graxor Abnormally Terminated!");
    if (code > 999) platform::ConsoleWriteLn("Graxor Internal Error #" + std::to_string(code));
    CloseLog();
    return;
  }
  Randomize();
  int n = Random(25);
  if (n == 24) {
    std::string line;
    for (int i = 0; i < 5; ++i) line += kFarewell[24];
    platform::ConsoleWriteLn(line);
  } else {
    platform::ConsoleWriteLn(kFarewell[n]);
  }
  CloseLog();
}

void GameGraphicInit() {
  StartGraph(VideoResolution);
  platform::bgi::ClearDevice();
  SetFont(2, 4);
  InitPalette(*ColorBuffer);
  int x1 = 0, y1 = 0;
  int x2 = platform::VideoWidth() - 1, y2 = platform::VideoHeight() - 1;
  WidthX = x2 - x1 - 160;
  WidthY = y2 - y1;
  FieldX1 = static_cast<Integer>(x1);
  FieldY1 = static_cast<Integer>(y1);
  Fieldx2 = static_cast<Integer>(x2 - 161);
  Fieldy2 = static_cast<Integer>(y2);
  Barx1[0] = static_cast<Integer>(x2 - 160);
  Bary1[0] = static_cast<Integer>(y1);
  Barx2[0] = static_cast<Integer>(x2);
  Bary2[0] = static_cast<Integer>(y2);
  for (int k = 1; k <= 4; ++k) {
    Barx1[k] = Barx1[0];
    Barx2[k] = static_cast<Integer>(x2);
    Bary1[k] = static_cast<Integer>(y1 + 120 * (k - 1));
    Bary2[k] = static_cast<Integer>(y1 + 120 * (k - 1) + 119);
  }
  PreInitBar();
  MaxX = 2147483647;
  MaxY = 2147483647;
  MinX = -2147483647;
  MinY = -2147483647;
  if (ValidVessel(ScreenVessel)) {
    wx = Vessel[ScreenVessel]->x - Div(WidthX, 2);
    wy = Vessel[ScreenVessel]->y - Div(WidthY, 2);
  }
  owx = wx;
  owy = wy;
}

void PreInitBar() {
  VesselRec* sv = (ScreenVessel >= 1 && ScreenVessel <= MaxVessels) ? Vessel[ScreenVessel] : nullptr;
  for (int k = 1; k <= 4; ++k) {
    platform::bgi::SetViewPort(Barx1[k], Bary1[k], Barx2[k], Bary2[k], true);
    if (sv) sv->Display[k] = static_cast<Integer>(k);
    DisplayState[k] = static_cast<Integer>(-8 * k);  // the panels open one after another
  }
  // The battle draws in the field's viewport.
  platform::bgi::SetViewPort(FieldX1, FieldY1, Fieldx2, Fieldy2, true);
}

void MenuGraphicInit() {
  StartGraph(2);
  InitPalette(*ColorBuffer);
}

void InitPerformanceIndex() { platform::Delay(3000); }

void GameMain(int argc, char** argv) {
  InitializeModules();
  platform::AddExitProc(main_exit_procedure, "main");
  OpenLog();
  log("Starting Graxor");
  platform::ConsoleWriteLn(std::string("Graxor ") + VersionString);
  NormalKeyboard();  // the battle's keyboard handler is used only in battles
  BeforeEverythingHowMuchMemoryIsLeft = FreeMemory();
  Loadgxini();
  UserLevel = gxini.Difficulty;
  log("Initializing Sound");
  InitializeSound();
  log("Loading Graphics");
  InitializeBitMappedImages();
  BitMappedImages = true;
  log("Initializing Records");
  InitializeGeneralRecords();
  log("Initializing Calculations");
  InitCalculations();
  log("Initializing Setup");
  InitSetup();
  log("Initializing Console");
  InitializeInput();
  log("Initializing Network subsystem");
  StartNet();
  std::string arg = argc > 1 ? argv[1] : "";
  if (arg == "SOUNDTEST") {
    platform::VideoSetTextMode();
    platform::ConsoleWriteLn("Sound test!");
    for (int n = 1; n <= 100; ++n) {
      SoundTestWaitKey();
      platform::ConsoleWriteLn("Playing sound " + std::to_string(n));
      Growl(static_cast<Integer>(n), 0);
    }
    platform::Halt(ExitNormal);
  }
  if (arg == "WINSOCK") {
    platform::ConsoleWriteLn("Initiating WINSOCK linkage...");
    WINSOCKconnect();
    platform::ConsoleWriteLn("WINSOCK linkage active");
  }
  platform::Delay(500);
  log("Entering title screen");
  DoTitleScreen();
  ScreenOff();
  FadeIn();
  InitPerformanceIndex();
  FadeOut();
  ScreenOn();
  // The mouse cursor's picture: the tenth sprite of image set 82.
  {
    Integer block = static_cast<Integer>((*ImageSet)[82] + 9);
    const ImageBufferB* b = ImageB->InRange(block) ? (*ImageB)[block] : nullptr;
    RegisterSVGAmouseicon(0, 0, b ? b->Data.data() : nullptr);
  }
  MenuGraphicInit();
  MainMenu();
  platform::Halt(ExitNormal);
}

}  // namespace gx
