/*
 * Shows the settings menu, turns each pick into an entry of the settings table and applies the
 * result on leaving. ConfigurationMenu loops over a page of buttons; the name of the pressed
 * button is matched against kGroups, and RunGroup shows that group's entries. An entry either
 * points to a ValueList, which ChooseValue shows and stores, or is handled in RunGroup according
 * to its position. Labels are read from the table afresh on each round, so a new value shows once
 * its list closes. The game's own record gxini takes up the new values only after the loop.
 */
#include "game/gx_config.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "game/GXTTLE.h"
#include "game/GXdraw.h"
#include "game/GXvar.h"
#include "game/MorvStik.h"
#include "game/MorvUlvo.h"
#include "game/gxCDRom.h"
#include "game/gx_input.h"
#include "game/gx_start.h"
#include "game/ini.h"
#include "platform/graph.h"

namespace gx {

namespace bgi = platform::bgi;

namespace {

// Holds plain pointers, so the characters must outlive the entry: literals in the tables below,
// the names vector in RunGroup.
struct Entry {
  const char* name;
  const char* text;  // nullptr: the same as the name
};

// A list of values: its title, entries, the entry highlighted first and
// the key that receives the chosen name.
struct ValueList {
  const char* title;
  std::vector<Entry> entries;
  // Compared by content with the entry names in ChooseValue; a text that matches none highlights
  // entry 0.
  const char* first;
  const char* key;
};

// The stored value is the number of sub-frames per logical frame and the text is that number times
// 12.8: "3" gives 38.4fps. "0" stands for automatic mode, where AdoptSubframeEstimate picks a
// number from the same span of 1 to 5.
const ValueList kFrameRate{"Frame Rate",
                           {{"0", "AUTO"}, {"1", "12.8fps"}, {"2", "25.6fps"}, {"3", "38.4fps"}, {"4", "51.2fps"}, {"5", "64.0fps"}},
                           "0",
                           "SubFrames"};
const ValueList kGamma{"Gamma",
                       {{"0.3", "0.3 (Brightest)"}, {"0.4", nullptr}, {"0.5", nullptr}, {"0.6", nullptr}, {"0.7", nullptr},
                        {"0.8", nullptr}, {"0.9", nullptr}, {"1.0", "1.0 (Normal)"}, {"1.1", nullptr}, {"1.2", nullptr},
                        {"1.3", nullptr}, {"1.4", nullptr}, {"1.5", "1.5 (Darkest)"}},
                       "1.0",
                       "Gamma"};
const ValueList kSoundEnable{"Sound Enable",
                             {{"On", "Sound Enabled (may need restart)"}, {"Off", "Sound Disabled"}},
                             "On",
                             "Sound"};
const ValueList kCDaudio{"CD Audio Enable", {{"On", "CD Audio Enabled"}, {"Off", "CD Audio Disabled"}}, "On", "CDaudio"};
const ValueList kVoices{"Voices",
                        {{"1", nullptr}, {"2", nullptr}, {"4", nullptr}, {"8", nullptr}, {"12", nullptr}, {"16", "16 (Default)"},
                         {"24", nullptr}, {"32", nullptr}, {"64", nullptr}, {"96", nullptr}, {"128", nullptr}, {"256", nullptr}},
                        "16",
                        "Voices"};
const ValueList kSoundDriver{"Sound Driver",
                             {{"SB", "Sound Blaster (New)"}, {"SBalt", "Sound Blaster (Old style DMA)"}},
                             "SB",
                             "SoundDriver"};
// The h belongs to the text only; the setting receives the bare digits, such as "220".
const ValueList kPort{"Sound Port Address", {{"220", "220h (Default)"}, {"240", "240h"}}, "220", "Port"};
const ValueList kIRQ{"Sound IRQ",
                     {{"0", nullptr}, {"1", nullptr}, {"2", nullptr}, {"3", nullptr}, {"4", nullptr}, {"5", "5 (Default)"},
                      {"6", nullptr}, {"7", "7 (Common)"}, {"8", nullptr}, {"9", "9 (Common)"}, {"10", nullptr},
                      {"11", nullptr}, {"12", nullptr}, {"13", nullptr}, {"14", nullptr}, {"15", nullptr}},
                     "5",
                     "IRQ"};
const ValueList kDMA{"Sound DMA", {{"0", nullptr}, {"1", "1 (Default)"}, {"2", nullptr}, {"3", nullptr}}, "1", "DMA"};
const ValueList kFrameAdvance{"Frame Advance (Lag Tolerance)",
                              {{"1", "1 (Crisp) <250ms ping"},
                               {"2", "2 (Functional) <425ms ping"},
                               {"3", "3 (Delayed) <575ms ping"},
                               {"4", "4 (Poor) <725ms ping"},
                               {"5", "5 (Terrible) <900ms ping"},
                               {"6", "6 (Unplayable) >950ms ping"}},
                              "1",
                              "FrameAdvance"};
const ValueList kModemPort{"Modem Port", {{"1", "COM1"}, {"2", "COM2"}, {"3", "COM3"}, {"4", "COM4"}}, "1", "ModemPort"};
const ValueList kModemSpeed{"ModemSpeed",
                            {{"1200", "1200 baud"}, {"2400", "2400 baud"}, {"9600", "9600 baud"}, {"14400", "14400 baud"},
                             {"19200", "19200 baud"}, {"38400", "38400 baud"}, {"57600", "57600 baud"},
                             {"115200", "115200 baud"}},
                            "9600",
                            "ModemSpeed"};

// A group list: its title and, per entry, its text and the value list it
// opens (nullptr: the entry is handled on its own).
struct GroupList {
  // Must equal the field name given in BuildConfigurationFields, because ConfigurationMenu finds
  // the group by comparing the two.
  const char* field;
  const char* title;
  std::vector<std::pair<const char*, const ValueList*>> entries;
};

// RunGroup picks an entry by a single digit, so a group can hold at most ten. Entries with nullptr
// are told apart by position there: moving one in CONTROLS or NETWORK means changing the tests on
// k as well.
const GroupList kGroups[] = {
    {"CONTROLS", "Control Type", {{"Joystick", nullptr}, {"Test Joystick", nullptr}, {"Center Joystick", nullptr}, {"Keyboard", nullptr}}},
    {"DISPLAY", "Display Settings", {{"Frame Rate", &kFrameRate}, {"Gamma", &kGamma}}},
    {"SOUND", "Sound Settings", {{"Sound Enable", &kSoundEnable}, {"CD audio", &kCDaudio}, {"Voices", &kVoices}}},
    {"SOUNDHARDWARE", "Sound Settings", {{"Sound Driver", &kSoundDriver}, {"Port", &kPort}, {"IRQ", &kIRQ}, {"DMA", &kDMA}}},
    {"NETWORK", "Network Hardware", {{"Callsign", nullptr}, {"Frameadvance", &kFrameAdvance}}},
    {"NETWORKHARDWARE", "Network Hardware", {{"Modem Port", &kModemPort}, {"Modem Speed", &kModemSpeed}}},
};

std::string Value(const char* key) { return GetIniString(key); }

// Shows a list of entries and returns the choice (or "~" and a key).
std::string ShowList(SelectionListType& list, const char* title, const std::vector<Entry>& entries, int first) {
  // The list object is reused from call to call and only these rows are written. Rows beyond them
  // may still hold a longer list shown earlier, so the count has to be handed over too.
  for (std::size_t k = 0; k < entries.size(); ++k) {
    list[static_cast<long long>(k)][0] = entries[k].name;
    list[static_cast<long long>(k)][1] = entries[k].text ? entries[k].text : entries[k].name;
  }
  return SelectionList(title, list, first, static_cast<int>(entries.size()), xYellow, xWhite);
}

// Shows a value list and stores the chosen value under its key. A key that
// is no choice stores nothing: the setting keeps its value.
void ChooseValue(SelectionListType& list, const ValueList& v) {
  // The highlight starts on the value named in v.first, whatever the settings table holds at the
  // moment.
  int first = 0;
  for (std::size_t k = 0; k < v.entries.size(); ++k)
    if (std::string_view(v.entries[k].name) == v.first) first = static_cast<int>(k);
  const std::string r = ShowList(list, v.title, v.entries, first);
  if (r.empty() || r[0] == '~') return;
  SetIniString(v.key, r);
}

// The joystick screens run in graph mode 2 and come back to the menu mode.
void JoystickScreen(bool calibrate) {
  StartGraph(2);
  if (calibrate) {
    GraphicCenterJoystick();
    SaveCenteringData();
  } else {
    GraphicJoystickTest();
  }
  MenuGraphicInit();
}

void RunGroup(SelectionListType& list, const GroupList& g) {
  std::vector<Entry> entries;
  std::vector<std::string> names;
  // Two passes are needed: the entries keep c_str() pointers into names, and a later push_back
  // could move the strings and leave those pointers dangling. All names must exist before the
  // first pointer is taken, and must live until ShowList returns.
  for (std::size_t k = 0; k < g.entries.size(); ++k) names.push_back(std::to_string(k));
  for (std::size_t k = 0; k < g.entries.size(); ++k) entries.push_back({names[k].c_str(), g.entries[k].first});
  const std::string r = ShowList(list, g.title, entries, 0);
  // The first character selects the entry; "~" and a key selects none.
  if (r.empty() || r[0] < '0' || r[0] > '9') return;
  // Picking Gamma in DISPLAY returns "1", so k is 1 and kGamma opens. The check below covers a
  // digit past the end of the group.
  const std::size_t k = static_cast<std::size_t>(r[0] - '0');
  if (k >= g.entries.size()) return;
  if (g.entries[k].second) {
    ChooseValue(list, *g.entries[k].second);
    return;
  }
  // As a string, the field is compared by its characters; == on the bare pointer would compare
  // addresses.
  const std::string field = g.field;
  if (field == "CONTROLS") {
    if (k == 0) SetIniString("Control", "Joystick");
    if (k == 1) JoystickScreen(false);
    if (k == 2) JoystickScreen(true);
    if (k == 3) SetIniString("Control", "Keyboard");
  } else if (field == "NETWORK" && k == 0) {
    const std::string old = Value("CALLSIGN");
    // Filtering comes before the test for empty, so input made up only of dropped characters
    // counts as empty and the old callsign is stored again.
    const std::string typed = PrintableCallsign(InputTextBox("Callsign", old, xWhite));
    // A callsign names this station to the others: it is never empty.
    SetIniString("Callsign", typed.empty() ? old : typed);
  }
}

// Lays row k out as a button across x 0 to 639, one every 40 pixels: row 1 covers y 40 to 70, row
// 7 covers 280 to 310.
void SetConfigField(FieldType& f, const char* name, const std::string& label, int k) {
  f.FieldType = FieldButton;
  f.FieldName = name;
  f.Text = label;
  f.TextColor = xWhite;
  f.TextFont = 1;
  f.TextFontSize = 2;
  f.Data = nullptr;
  f.MinX = 0;
  f.MinY = static_cast<Integer>(40 * k);
  f.MaxX = 639;
  f.MaxY = static_cast<Integer>(40 * k + 30);
}

}  // namespace

std::string FrameRateLabel(const std::string& subframes) {
  if (subframes == "0") return " AUTO FPS";
  char buf[64];
  // For "2" this is 2 * 12.8, giving " 25.6 FPS". The factor is 1 / FramePeriod and has to follow
  // it if the logical rate changes. The L in the format requires a long double, which the 12.8L
  // factor guarantees.
  std::snprintf(buf, sizeof buf, "%.1Lf", ReadReal(subframes) * 12.8L);
  return " " + std::string(buf) + " FPS";
}

std::string PrintableCallsign(const std::string& typed) {
  std::string out;
  for (char c : typed) {
    // Plain char may be signed; as unsigned, a byte such as 200 keeps its value and is stopped by
    // the upper limit.
    const unsigned char b = static_cast<unsigned char>(c);
    if (b >= 32 && b <= 126) out += c;
  }
  return out;
}

void BuildConfigurationFields(ScreenFieldsType& s) {
  s.HiliteColor = xYellow;
  // Fields are numbered from 1, and the count has to match the calls below.
  s.Fields = 7;
  SetConfigField(s.Field[1], "CONTROLS", "Control: " + Value("Control"), 1);
  SetConfigField(s.Field[2], "DISPLAY",
                 "DISPLAY: " + Value("RESOLUTION") + " GAMMA " + Value("GAMMA") + FrameRateLabel(Value("SUBFRAMES")), 2);
  SetConfigField(s.Field[3], "SOUND",
                 "Sound: " + Value("Sound") + " CD Audio: " + Value("CDaudio") + " (" + Value("Voices") + " voices)", 3);
  SetConfigField(s.Field[4], "SOUNDHARDWARE",
                 "Sound Hardware: " + Value("SoundDriver") + " PORT " + Value("Port") + " IRQ" + Value("IRQ") + " DMA" +
                     Value("DMA"),
                 4);
  SetConfigField(s.Field[5], "NETWORK", "Callsign: " + Value("Callsign") + " Frame Advance: " + Value("FrameAdvance"), 5);
  SetConfigField(s.Field[6], "NETWORKHARDWARE",
                 "Modem Port: COM" + Value("Modemport") + " Modem Speed: " + Value("ModemSpeed"), 6);
  SetConfigField(s.Field[7], "QUIT", "Return to Main Menu", 7);
}

void ConfigurationMenu() {
  auto screen = std::make_unique<ScreenFieldsType>();
  auto list = std::make_unique<SelectionListType>();
  const gxinitype saved = gxini;
  bgi::ClearDevice();
  MenuGraphicInit();
  // Set once, outside the loop, so coming back from a group does not throw the highlight back to
  // the first field.
  screen->CurrentSelection = 1;
  BuildConfigurationFields(*screen);
  UpdateFields(*screen, 0, 0);
  FadeIn();
  // Empty at first, so the page is shown at least once. "QUIT" is the name of the last field and
  // matches no group.
  std::string r;
  while (r != "QUIT") {
    bgi::ClearDevice();
    BuildConfigurationFields(*screen);
    UpdateFields(*screen, 0, 0);
    r = GetFieldEvent(*screen);
    for (const GroupList& g : kGroups)
      if (r == g.field) RunGroup(*list, g);
  }
  // Drops whatever changed in gxini while the menu ran. The order then matters: the file is
  // written, Loadgxini reads it back, and only after that may the calls below take the new values
  // from gxini.
  gxini = saved;
  WriteSettingsFile();
  Loadgxini();
  InitializeInput();
  ReInitMorvikUlvo(gxini.Sound, gxini.SoundDriver, gxini.SoundVoices, static_cast<Word>(gxini.SoundPort), gxini.SoundIRQ,
                   gxini.SoundDMA);
  // An earlier start of the CD is not repeated, and nothing happens here when CD audio is off.
  if (!CDaudioInitialized && CDaudioEnable) CDinit();
}

}  // namespace gx
