// The after-battle reports: four text files written into the current
// directory from the records as the battle left them, and the viewer that
// shows them.
//   VICTORY.REP   mission results and the verdict
//   SHIP-SUM.REP  one line per vessel: kills, armour, fate, the sync check
//   SHIP-DAM.REP  damage and hits taken per vessel
//   SHIP-WEP.REP  what each vessel's weapons did
// Every line ends with CR LF.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/gxtypes.h"

namespace gx {

// Writes the four reports, then runs ReportViewer.
void Report();
// What Report runs once the files are written: ShowReport, unless a caller
// without a player (the headless battle runner) replaces it.
extern std::function<void()> ReportViewer;

// Each writes its report and returns 0, or the DOS error code when the file
// could not be written (no part of it then stands as the new report).
int VictoryReport();
int GenerateSummaryReportPerShip();
int GenerateDamageReportPerShip();
int GenerateWeaponReportPerShip();

// The report files in the order Report writes them.
inline constexpr const char* ReportFiles[4] = {"VICTORY.REP", "SHIP-SUM.REP", "SHIP-DAM.REP", "SHIP-WEP.REP"};

// One vessel's fate as the summary report gives it.
std::string ReportDisposition(Integer v);
// The verdict of the last line of VICTORY.REP from the victory points of
// Blue and Red ("SUBSTANTIAL BLUE VICTORY!", "DRAW").
std::string Verdict(Longint blue, Longint red);

// The viewer: the report's lines, the first body line shown (line 6 on, the
// first five being the header) and the first column of the sideways scroll.
struct ReportView {
  static constexpr int MaxLines = 4095;
  static constexpr int MaxColumn = 175;
  static constexpr int BodyLines = 50;  // lines shown below the header
  std::vector<std::string> lines;
  int firstLine = 1;
  int firstColumn = 1;

  // Reads a report file; a report that this battle could not write shows
  // a line saying so instead of an older file of the same name.
  void Load(std::string_view fileName);
  // Draws the page: the header, the body lines from firstLine, the footer
  // with the key help.
  void Draw() const;
  // Acts on a key (as read, an extended key's scan code already taken);
  // false for the keys that leave the viewer.
  bool Key(char key);
  // A line as shown: from character 23 on, firstColumn - 1 characters are
  // left out, so the identification column stands while the rest scrolls.
  std::string Shown(int line) const;
};

// The viewer of the reports, from VICTORY.REP until Enter or Q.
void ShowReport();

}  // namespace gx
