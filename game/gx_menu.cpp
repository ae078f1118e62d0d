// The main menu and the flight bay.
#include "game/gx_menu.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "game/GXTTLE.h"
#include "game/GXdraw.h"
#include "game/GXvar.h"
#include "game/MorvMous.h"
#include "game/MorvUlvo.h"
#include "game/PCX.h"
#include "game/gxCDRom.h"
#include "game/gx_config.h"
#include "game/gx_editor.h"
#include "game/gx_external.h"
#include "game/gx_launch.h"
#include "game/gx_play.h"
#include "game/gx_start.h"
#include "game/gxgxb.h"
#include "game/gxnet.h"
#include "game/gxvessel.h"
#include "game/ini.h"
#include "platform/clock.h"
#include "platform/dosfile.h"
#include "platform/exitchain.h"
#include "platform/graph.h"
#include "platform/speaker.h"

namespace gx {

namespace bgi = platform::bgi;

namespace {

// A field of the menus: a button in white, font 2 size 4 unless a screen
// says otherwise.
void SetField(FieldType& f, std::string_view name, std::string_view label, int x1, int y1, int x2, int y2,
              int color = xWhite) {
  f.FieldType = FieldButton;
  f.FieldName = name;
  f.Text = label;
  // The cast narrows the int colour to the field's type. The main menu passes 0 here, and the
  // flight bay keeps the white default.
  f.TextColor = static_cast<Integer>(color);
  f.TextFont = 2;
  f.TextFontSize = 4;
  f.Data = nullptr;
  f.MinX = static_cast<Integer>(x1);
  f.MinY = static_cast<Integer>(y1);
  f.MaxX = static_cast<Integer>(x2);
  f.MaxY = static_cast<Integer>(y2);
}

// A chat action line to everybody.
void Announce(std::string_view text) { GXFPPsendMessage("", "\\" + std::string(text)); }

// The name must be longer than the extension, so a bare ".GXB" does not match, and short results
// such as "QUIT" never reach substr with a negative start. Case is ignored: "a.gxb" has 5
// characters, its last 4 are compared, and it matches ".GXB".
bool HasExtension(std::string_view name, std::string_view ext) {
  return name.size() > ext.size() && platform::EqualNoCase(name.substr(name.size() - ext.size()), ext);
}

// Indexed by difficulty + 5, so the levels -5..5 map to entries 0..10 and level 0 is "Average".
// ChooseLevel and LevelLabel both rely on this offset.
constexpr const char* kLevelNames[11] = {"Training Drones", "Pathetic", "Whimpy",     "Easy",       "Below Average",
                                         "Average",         "Hard",     "Very Hard", "Incredible", "Impossible",
                                         "Terror!"};

// The main menu's screen lives as long as the program, so the highlighted
// entry stays between visits.
std::unique_ptr<ScreenFieldsType> g_mainMenu;

// The flight bay while it is open.
struct FlightBay {
  std::unique_ptr<ScreenFieldsType> screen = std::make_unique<ScreenFieldsType>();
  std::unique_ptr<SelectionListType> list = std::make_unique<SelectionListType>();
  std::vector<std::string> files;
  // Number of files above the first visible row: row k shows file scroll + k, counted from 1.
  int scroll = 0;

  void Draw() { DrawFlightBay(*screen, files, scroll); }
  // Refills the fields without painting; the caller follows it with UpdateFields. Draw repaints
  // the whole bay.
  void Rebuild() { BuildFlightBayFields(*screen, files, scroll); }

  // Runs a program of its own in text mode between two announcements, then
  // reads the directory again and restarts the sound system.
  void RunExternal(std::string_view entering, std::string_view leaving, const std::function<void()>& program) {
    ChatEnable = false;
    Announce(entering);
    FadeOut();
    ScreenOn();
    StartGraph(-1);
    program();
    MenuGraphicInit();
    ScreenOff();
    // Read again before Draw, which builds the file rows from this list; the program may have
    // added or removed scenarios.
    files = ListScenarioFiles();
    Announce(leaving);
    Draw();
    FadeIn();
    ReInitMorvikUlvo(gxini.Sound, gxini.SoundDriver, gxini.SoundVoices, static_cast<Word>(gxini.SoundPort),
                     gxini.SoundIRQ, gxini.SoundDMA);
  }

  void ChooseLevel() {
    // Column 0 holds the level as text and column 1 its name. Row 7 becomes "2" and "Very Hard";
    // choosing it gives "2", which sets UserLevel to 2, and 2 + 5 finds row 7 again for the
    // announcement.
    for (int k = 0; k < 11; ++k) {
      (*list)[k][0] = std::to_string(k - 5);
      (*list)[k][1] = kLevelNames[k];
    }
    const std::string s = SelectionList("Difficulty Level", *list, UserLevel + 5, 11, xYellow, xWhite);
    // A key that is no choice leaves the difficulty as it was.
    if (s.empty() || s[0] == '~') return;
    UserLevel = static_cast<Integer>(ReadNumber(s));
    Announce("has set difficulty to " + (*list)[UserLevel + 5][1].str());
    SetIniString("Difficulty", s);
  }
};

}  // namespace

// ---------------------------------------------------------------------------
// Main menu

void BuildMainMenuFields(ScreenFieldsType& s) {
  struct Row {
    const char* name;
    int y1, y2;
  };
  // Bands over the full width of the screen, in the order of Field[1] to Field[4]. The names are
  // what MainMenu compares the event with, so both must change together.
  static constexpr Row kRows[4] = {{"GAME", 170, 208}, {"NETWORK", 220, 260}, {"CONFIGURATION", 270, 310}, {"QUIT", 325, 360}};
  s.HiliteColor = xYellow;
  s.Fields = 4;
  for (int i = 1; i <= 4; ++i) SetField(s.Field[i], kRows[i - 1].name, "", 0, kRows[i - 1].y1, 639, kRows[i - 1].y2, 0);
}

// Shows the menu, runs the chosen screen and starts over. The loop has no break or return: QUIT
// ends it through Halt. Each submenu is entered with the picture faded out, and the next pass
// draws the menu afresh.
void MainMenu() {
  if (!g_mainMenu) {
    g_mainMenu = std::make_unique<ScreenFieldsType>();
    BuildMainMenuFields(*g_mainMenu);
    g_mainMenu->CurrentSelection = 1;
  }
  ScreenFieldsType& s = *g_mainMenu;
  for (;;) {
    // Every pass puts the station back to idle, whatever the last screen left behind: no game
    // running, status ONLINE, login open and no game host locked.
    Net->GameRunning = false;
    GXFPPsetvar("STATUS", "ONLINE");
    GXFPPsetvar("LOGIN", "OPEN");
    UnlockGameHosts();
    bgi::ClearDevice();
    ScreenOff();
    BGI_ShowPCX("MAINMENU.PCX");
    FadeIn();
    UpdateFields(s, 0, 0);
    const std::string r = GetFieldEvent(s);
    if (r == "GAME") {
      FadeOut();
      GameMenu();
    } else if (r == "NETWORK") {
      FadeOut();
      StartGraph(-1);
      ScreenOn();
      NetworkSetup();
      MenuGraphicInit();
    } else if (r == "CONFIGURATION") {
      FadeOut();
      ConfigurationMenu();
    } else if (r == "QUIT") {
      FadeOut();
      if (CDaudioEnable) CDStop();
      bgi::ClearDevice();
      platform::Delay(250);
      ScreenOn();
      // The reference s dangles from here on, so nothing may touch the fields between this reset
      // and Halt.
      g_mainMenu.reset();
      platform::Halt(ExitNormal);
    }
  }
}

// ---------------------------------------------------------------------------
// Flight bay

std::vector<std::string> ListScenarioFiles() {
  std::vector<std::string> files;
  for (const char* pattern : {"*.GXB", "*.SCN"})
    for (const std::string& name : platform::FindFiles(pattern)) {
      // GXB files come first, so when the list fills up it is SCN files that are dropped first.
      // Names skipped below do not count towards the limit.
      if (static_cast<int>(files.size()) >= MaxScenarioFiles) return files;
      // A choice returns the field's name: a name cut to fit it could name
      // another file. The generator takes its file name as one word of its
      // command tail, which blanks and tabs split, and a control character
      // cannot be shown in a field.
      const bool plain = std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, a byte above 127 is negative and would pass as a control
        // character; 0xE9 would be -23. The unsigned value keeps such names in the list.
        const unsigned char b = static_cast<unsigned char>(c);
        return b <= ' ' || b == 127;
      });
      if (name.size() > static_cast<std::size_t>(decltype(FieldType::FieldName)::capacity()) || !plain) continue;
      files.push_back(name);
    }
  return files;
}

std::string LevelLabel(int level) {
  // Keeps the index below within the 11 names; a level outside the range gives an empty label.
  if (level < -5 || level > 5) return {};
  return std::string("Difficulty: ") + kLevelNames[level + 5];
}

// Field numbers are fixed: 1 and 7 are the arrows, the file rows lie between them, and 8 to 12 are
// the commands. GameMenu uses these numbers, and more than five visible rows would run into field
// 7.
void BuildFlightBayFields(ScreenFieldsType& s, const std::vector<std::string>& files, int scroll) {
  const int count = static_cast<int>(files.size());
  s.HiliteColor = xYellow;
  s.Fields = 12;
  SetField(s.Field[1], "GXBUP", scroll > 0 ? "[UP]" : " ", 520, 10, 599, 25);
  for (int k = 1; k <= VisibleFiles; ++k) {
    const int at = scroll + k;  // 1-based in the list
    // Rows past the end of the list get an empty name, which matches none of GameMenu's tests.
    const std::string name = at >= 1 && at <= count ? files[static_cast<std::size_t>(at - 1)] : std::string();
    SetField(s.Field[1 + k], name, name, 480, 15 * k + 15, 639, 15 * k + 27);
  }
  // With 8 files and five rows, "[DOWN]" shows while scroll is below 3. A blank arrow keeps its
  // name and can still be returned, so GameMenu clamps the scroll itself.
  SetField(s.Field[7], "GXBDOWN", scroll < count - VisibleFiles ? "[DOWN]" : " ", 520, 105, 599, 118);
  SetField(s.Field[8], "GAME", "Play Game", 480, 330, 639, 350);
  SetField(s.Field[9], "EDIT", "Edit Forces", 480, 360, 639, 380);
  SetField(s.Field[10], "RANDOM", "Randomize Forces", 480, 390, 639, 410);
  SetField(s.Field[11], "LEVEL", LevelLabel(UserLevel), 480, 420, 639, 440);
  SetField(s.Field[12], "QUIT", "Back to Main Menu", 480, 450, 639, 470);
}

// Groups the vessels by name and side, in the order each group first appears. OnScreen is borrowed
// as the mark, so its former values are lost and all are false on return.
std::vector<std::string> ForceListLines() {
  std::vector<std::string> lines{"--#-Vessel Type"};
  const int n = TrueVesselIndex;
  std::vector<std::string> names(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) {
    names[static_cast<std::size_t>(i)] = GetVesselName(static_cast<Integer>(i));
    Vessel[i]->OnScreen = false;  // the mark of a vessel already counted
  }
  for (int i = 1; i <= n; ++i) {
    if (Vessel[i]->OnScreen) continue;
    const std::string& name = names[static_cast<std::size_t>(i)];
    const Byte side = Vessel[i]->Side;
    int count = 0;
    // Starting at 1 is harmless: an earlier vessel of the same group would have marked vessel i,
    // which would then have been skipped. The count includes i itself.
    for (int j = 1; j <= n; ++j)
      if (names[static_cast<std::size_t>(j)] == name && Vessel[j]->Side == side) {
        ++count;
        Vessel[j]->OnScreen = true;
      }
    std::string line = std::to_string(count);
    // Right-aligns the count in three columns: three vessels of side 1 give "  3xBlue " before the
    // name.
    if (line.size() < 3) line.insert(0, 3 - line.size(), ' ');
    line += side == 1 ? "xBlue " : side == 2 ? "xRed  " : "";
    lines.push_back(line + name);
  }
  for (int i = 1; i <= n; ++i) Vessel[i]->OnScreen = false;
  return lines;
}

void ShowForceList() {
  int y = 20;
  for (const std::string& line : ForceListLines()) {
    bgi::OutTextXY(10, y, line);
    y += 10;
  }
}

void DrawFlightBay(ScreenFieldsType& s, const std::vector<std::string>& files, int scroll) {
  PlaceChatBox(0, 400, 470, 80);
  // The bar below wipes the area of the chat box, so the chat has to be drawn again.
  ChatNeedUpdate = true;
  bgi::SetFillStyle(bgi::SolidFill, 0);
  bgi::Bar(0, 0, 479, 479);
  BuildFlightBayFields(s, files, scroll);
  UpdateFields(s, 0, 0);
  showmouseSVGA();
  TacticalUpdateDisplay();
  hidemouseSVGA();
  SetFont(2, 4);
  bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
  bgi::SetColor(xWhite);
  // Title and force list come last, over the area the bar cleared and after the tactical display
  // is updated.
  bgi::OutTextXY(10, 10, GXBprettyname.view());
  ShowForceList();
}

void GameMenu() {
  FlightBay bay;
  Announce("has entered the flight bay");
  GXBreload();
  // Must match the number BuildFlightBayFields gives "GAME".
  bay.screen->CurrentSelection = 8;  // "GAME"
  bay.scroll = 0;
  bgi::ClearDevice();
  InitPalette(*ColorBuffer);
  bay.files = ListScenarioFiles();
  bay.Draw();
  FadeIn();
  std::string r;
  while (r != "QUIT") {
    r = GetFieldEvent(*bay.screen);
    // Every test is made, not only the first that matches.
    if (r == "GAME") {
      FadeOut();
      PlayGame();
      // Reloaded before Draw, because the force list is read from the vessels in memory.
      GXBreload();
      MenuGraphicInit();
      ScreenOff();
      bay.Draw();
      FadeIn();
    }
    if (r == "EDIT") {
      Announce("has entered the GXB editor");
      ChatEnable = false;
      GXBreload();
      FadeOut();
      GameGraphicInit();
      EditGXB();
      FadeOut();
      bgi::ClearDevice();
      Announce("has left the GXB editor");
      InitPalette(*ColorBuffer);
      bay.files = ListScenarioFiles();
      bay.Draw();
      FadeIn();
    }
    if (r == "RANDOM") bay.RunExternal("has entered the randomizer", "has left the randomizer", RandomizeGXB);
    if (r == "GXBUP") {
      bay.scroll = std::max(bay.scroll - 1, 0);
      bay.Rebuild();
      UpdateFields(*bay.screen, 1, 7);
    }
    if (r == "GXBDOWN") {
      // The inner min stops at the last full page and the outer max handles short lists: with 2
      // files and five rows, min gives -3 and max makes it 0.
      bay.scroll = std::max(std::min(bay.scroll + 1, static_cast<int>(bay.files.size()) - VisibleFiles), 0);
      bay.Rebuild();
      // Only the arrows and file rows, fields 1 to 7, change with a scroll.
      UpdateFields(*bay.screen, 1, 7);
    }
    if (HasExtension(r, ".GXB")) {
      platform::SpeakerSound(1000);
      platform::Delay(25);
      platform::SpeakerNoSound();
      GXBload(r);
      // A full redraw, since the title and the force list belong to the scenario just loaded.
      bay.Draw();
    }
    if (r == "~d") bay.RunExternal("shells to DOS (shhhhh)", "returns from DOS", DOSprompt);
    if (HasExtension(r, ".SCN"))
      bay.RunExternal("activates the scenario generator", "gets out of the scenario generator",
                      [&r] { ScenarioGXB(r); });
    if (r == "LEVEL") {
      bay.ChooseLevel();
      bay.Draw();
    }
  }
  Announce("has left the flight bay");
  ChatEnable = false;
  FadeOut();
  WriteSettingsFile();
}

}  // namespace gx
