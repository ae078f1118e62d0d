// The after-battle reports and their viewer.
#include "game/gx_report.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "game/GXTTLE.h"
#include "game/GXdraw.h"
#include "game/GXvar.h"
#include "game/gx_frame.h"
#include "game/gx_global.h"
#include "game/gx_start.h"
#include "game/gxnet.h"
#include "game/gxvessel.h"
#include "platform/dosfile.h"
#include "platform/graph.h"

namespace gx {

namespace bgi = platform::bgi;

// Report calls this last, once the four files have been written or have failed. Another viewer can
// be set in its place, and an empty function skips the showing while the files are still written.
std::function<void()> ReportViewer = ShowReport;

namespace {

// Turns frame counts into seconds of game time: a vessel with a TimeOfDeath of 128 died at
// +10.00s.
constexpr Real kFramesPerSecond = 12.8L;
constexpr Real kHundredthsPerDay = 8640000;  // the DOS clock starts again at midnight
// Must equal the width Identification produces: 3 for the number, 1 colon, 5 for the side, 12 for
// the name and 1 bar. ReportView::Shown keeps this many characters in place while the rest scrolls
// sideways.
constexpr int kIdWidth = 22;                 // the identification column

// Which report files this battle could not write: the viewer must not show
// an older file of the same name in their place.
std::array<bool, 4> g_unwritten{};

// n right-aligned in w characters; a longer number is written whole.
std::string Num(long long n, int w) {
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) < w) s.insert(0, static_cast<std::size_t>(w - static_cast<int>(s.size())), ' ');
  return s;
}

// A real with two decimals in the least room.
std::string Fix2(Real v) {
  char buf[64];
  // The L in the format demands a long double, so it has to change together with Real.
  std::snprintf(buf, sizeof buf, "%.2Lf", v);
  return buf;
}

// Halves to the even neighbour, as every per cent figure of the reports.
long long Nearest(Real v) { return Round(v); }

// A report's lines, each ended by CR LF when the file is written.
class ReportText {
 public:
  void Write(std::string_view s) { text_ += s; }
  void WriteLn(std::string_view s = {}) {
    text_ += s;
    text_ += "\r\n";
  }
  // Writes the file through a temporary file, so that a failed write leaves
  // no part of a new report; the older file of the name is then removed
  // where it can be. Returns the DOS error code.
  int Save(int index) const {
    // The index selects both the file name and the flag in g_unwritten: 0 victory, 1 ship summary,
    // 2 ship damage, 3 ship weapons. The viewer's keys rely on the same order.
    const char* name = ReportFiles[index];
    const int err = platform::WriteBinaryFileAtomic(name, text_.data(), text_.size());
    // Set on success as well as on failure, so a report written after a later battle can be viewed
    // again.
    g_unwritten[static_cast<std::size_t>(index)] = err != 0;
    if (err != 0) {
      platform::DeleteFile(name);
      log(std::string("Report ") + name + " could not be written (DOS error " + std::to_string(err) + ")");
    }
    return err;
  }

 private:
  std::string text_;
};

const VesselRec* VesselOrNull(long long v) { return ValidVessel(v) ? Vessel[v] : nullptr; }

// Slots count from 1. A null vessel is accepted so that the result of VesselOrNull can be passed
// straight on, as the killer's is.
const PayloadRec* PayloadOrNull(const VesselRec* v, long long slot) {
  if (!v || slot < 1 || slot > MaxPayload) return nullptr;
  return v->Payload[slot];
}

// The side words of the reports.
std::string SideWord(long long side) { return side == 1 ? "BLUE " : side == 2 ? "RED  " : "???? "; }
// Used in running text, not in a column: one blank follows either word, and any other side adds
// nothing.
std::string KillerSide(long long side) { return side == 1 ? "BLUE " : side == 2 ? "RED " : ""; }

// The identification column: number, side word, name in 12 characters.
std::string Identification(Integer i) {
  // Cutting and then padding gives exactly 12 characters, which keeps the columns behind the name
  // aligned. Vessel[i] is read unchecked, so i must be the number of an existing vessel.
  std::string name = GetVesselName(i).substr(0, 12);
  name.resize(12, ' ');
  return Num(i, 3) + ":" + SideWord(Vessel[i]->Side) + name + "|";
}

// Hundredths of a second since the battle began, by the time of day; a
// battle that ran past midnight counts on from the day before.
Real Elapsed() {
  // Both times are hundredths since midnight. A battle from 8639000 to 500 gives -8638500, and
  // adding a day makes it 1500, or 15 seconds. Only one midnight can be made good this way.
  Real e = LastTime - BeginningOfTimeAsWeKnowIt;
  if (e < 0) e += kHundredthsPerDay;
  return e;
}

// The timing line of VICTORY.REP and SHIP-SUM.REP. The rates are worked in
// reals, so that long battles do not overflow; with no time passed they are
// 0.
std::string TimingLine() {
  // The ratio compares logical frames with the nominal rate: 1280 frames in 10000 hundredths are
  // 12.8 a second, hence 100.00%. The frame rate counts sub-frames instead, so it rises with the
  // number of sub-frames drawn per logical frame.
  const Real e = Elapsed();
  const Real fps = e > 0 ? static_cast<Real>(SubFrameCount) * 100 / e : 0;
  const Real ratio = e > 0 ? static_cast<Real>(FrameCount) * 10000 / e / kFramesPerSecond : 0;
  return "Total Time: " + Fix2(e / 100) + " seconds   " + "Average Frame Rate " + Fix2(fps) + " fps (" + Fix2(ratio) +
         "% real time to game time ratio)";
}

// Expects a per cent figure already rounded, so a true 49.5 arrives as 50 and reads as a draw.
// Anything outside 0..100 becomes ERROR. The words are padded to 13 characters for the description
// column.
std::string Status(long long c) {
  if (c >= 0 && c <= 49) return "FAILURE      ";
  if (c == 50) return "DRAW         ";
  if (c >= 51 && c <= 100) return "SUCCESS      ";
  return "ERROR        ";
}

// Per cent of points reached, to the nearest; 100 when nothing could be
// reached.
long long Percent(Longint points, Longint max) {
  // Avoids a division by zero; the 100 makes Status call such a mission a success.
  if (max == 0) return 100;
  return Nearest(static_cast<Real>(points) * 100 / static_cast<Real>(max));
}

void ReportHeader(ReportText& f, std::string_view title) {
  f.WriteLn("Sensor Log Analysis of battle:  [" + std::string(title) + "]");
}

// A damage triple "X+Y=X+Y" followed by a blank.
std::string Triple(long long x, long long y) { return Num(x, 5) + "+" + Num(y, 5) + "=" + Num(x + y, 5) + " "; }

// The statistics of payloads first..last of vessel v, then the end of the
// line.
void WeaponStats(ReportText& f, const VesselRec& v, int first, int last) {
  // Hits are summed from indices 1 and 2 only, while damage is kept apart for all three indices,
  // because index 0 gets a column of its own.
  long long S = 0, I = 0, F = 0;
  std::array<long long, 3> sd{}, id{};
  for (int k = first; k <= last; ++k) {
    const PayloadRec* p = PayloadOrNull(&v, k);
    if (!p) continue;
    S += p->ShieldHits[1] + p->ShieldHits[2];
    I += p->InternalHits[1] + p->InternalHits[2];
    F += p->ShotsFired;
    for (int j = 0; j <= 2; ++j) {
      sd[static_cast<std::size_t>(j)] += p->ShieldDamage[j];
      id[static_cast<std::size_t>(j)] += p->InternalDamage[j];
    }
  }
  const long long H = S + I;
  // Whole-number division drops the fraction: 1 shield hit and 2 internal hits give 33% and 66%,
  // which do not add up to 100. The zero tests cover weapons that never fired or never hit.
  const long long h = F != 0 ? H * 100 / F : 0;
  const long long s = H != 0 ? S * 100 / H : 0;
  const long long t = H != 0 ? I * 100 / H : 0;
  f.Write(Num(H, 5) + " of " + Num(F, 5) + " (" + Num(h, 3) + "%) " + Num(S, 5) + " (" + Num(s, 3) + "%) " + Num(I, 5) +
          " (" + Num(t, 3) + "%)" + " ");
  // The first triple totals indices 1 and 2, the next two show them singly, and index 0 comes last
  // without being part of the total. GenerateDamageReportPerShip uses the same order.
  f.Write(Triple(sd[1] + sd[2], id[1] + id[2]));
  f.Write(Triple(sd[1], id[1]));
  f.Write(Triple(sd[2], id[2]));
  f.Write(Triple(sd[0], id[0]));
  f.WriteLn();
}

// The cap keeps loops over the payloads inside the slots 1..MaxPayload.
int PayloadCount(const VesselRec& v) { return std::min<int>(v.NumberOfWeapons, MaxPayload); }

}  // namespace

std::string Verdict(Longint blue, Longint red) {
  // Nobody scored: no side won.
  if (blue == 0 && red == 0) return "DRAW";
  std::string word;
  // Exactly one side has zero here, which would make the quotient below zero or undefined.
  if (red == 0 || blue == 0) {
    word = "FLAWLESS";
  } else {
    Real q = static_cast<Real>(blue) / static_cast<Real>(red);
    // Inverting a quotient below 1 lets one scale serve both sides: 100 against 200 gives 0.5,
    // then 2, which is SUBSTANTIAL because the upper bounds are exclusive. Equal scores give 1 and
    // leave as a draw, so the comparison at the end never meets a tie.
    if (q < 1) q = 1 / q;
    if (q < 1.1L) return "DRAW";
    word = q < 1.5L ? "MARGINAL" : q < 2 ? "TACTICAL" : q < 3 ? "SUBSTANTIAL" : q < 5 ? "DECISIVE" : "ASTOUNDING";
  }
  return word + (blue > red ? " BLUE VICTORY!" : " RED VICTORY!");
}

int VictoryReport() {
  // Has to come before the points are read below.
  CalcVictoryPoints();
  OldStartTime();
  ReportText f;
  ReportHeader(f, "Victory Report Summary");
  f.WriteLn(TimingLine());
  f.WriteLn("                    | Missn  %      Mission");
  f.WriteLn("                    | Score  Cmpltd Status       Description");
  f.WriteLn(std::string(60, '-'));
  for (int s = 1; s <= 2; ++s) {
    const std::string P = s == 1 ? "Blue " : " Red ";
    long long others = 0, lost = 0;
    for (int i = 1; i <= TrueVesselIndex; ++i) {
      // Everything not of side s counts as its enemy, so a vessel of neither side is counted for
      // both.
      if (Vessel[i]->Side == s) continue;
      ++others;
      if (Vessel[i]->Armor <= 0) ++lost;
    }
    // With no enemies at all the figure is 0, which Status reports as FAILURE, unlike the 100 that
    // Percent gives. Two lost out of three give 67.
    const long long carnage = others ? Nearest(static_cast<Real>(lost) * 100 / static_cast<Real>(others)) : 0;
    f.WriteLn(P + "Mission # 0    |" + Num(CarnagePoints[s], 5) + "  " + Num(carnage, 3) + "%    " + Status(carnage) +
              "Destroy enemy forces.");
    for (int m = 1; m <= MissionIndex && m <= MaxMissions; ++m) {
      const MissionRec& ms = *Mission[m];
      // The same mission can yield a row for each side, seen as an attack by one and as a defence
      // by the other. If one side holds both roles, the blocking view wins.
      const bool block = ms.BlockSide == s;
      // A mission of neither side gets no row on this side's page.
      if (!block && ms.MissionSide != s) continue;
      const Longint points = block ? ms.BlockPoints : ms.MissionPoints;
      const long long c = block ? Percent(ms.BlockPoints, ms.MaxBlockPoints) : Percent(ms.MissionPoints, ms.MaxMissionPoints);
      std::string what;
      // Other mission types leave the text empty, and the row then names only its targets.
      if (ms.mType == mDestroy) what = block ? "Protect " : "Destroy ";
      if (ms.mType == mDisengage) what = block ? "Prevent disengagement of " : "Disengage ";
      std::string row = P + "Mission #" + Num(m, 2) + "    |" + Num(points, 5) + "  " + Num(c, 3) + "%    " + Status(c) + what;
      // The first zero ends the target list; a number that is no valid vessel is skipped.
      for (int k = 1; k <= MaxMissionTargets && ms.Target[k] != 0; ++k)
        if (const VesselRec* t = VesselOrNull(ms.Target[k])) row += t->ShortID.str() + " ";
      f.WriteLn(row);
    }
    f.WriteLn(std::string(26, '-'));
    f.WriteLn(P + "Total           " + Num(VictoryPoints[s], 5));
    f.WriteLn();
  }
  f.WriteLn("FINAL RESULT:  " + Verdict(VictoryPoints[1], VictoryPoints[2]));
  return f.Save(0);
}

std::string ReportDisposition(Integer v) {
  const VesselRec& ves = *Vessel[v];
  // The order of these tests decides the wording: a recorded killer outranks disengagement, which
  // outranks a missing arrival, which outranks docking.
  if (ves.KilledBy != 0) {
    const VesselRec* killer = VesselOrNull(ves.KilledBy);
    std::string s = "Destroyed by ";
    if (const PayloadRec* p = PayloadOrNull(killer, ves.KilledByWeapon)) s += p->Name.str();
    s += " from ";
    // A killer that is no valid vessel counts as ENEMY, and its weapon and side are left out.
    s += killer && killer->Side == ves.Side ? "FRIENDLY " : "ENEMY ";
    if (killer) s += KillerSide(killer->Side);
    s += GetVesselName(ves.KilledBy) + " #" + std::to_string(ves.KilledBy) + " at time index +" +
         Fix2(static_cast<Real>(ves.TimeOfDeath) / kFramesPerSecond) + "s";
    return s;
  }
  if (ves.Disengaged) return "[Disengaged]";
  if (ves.ETA != 0 && !ves.Active) return "[Never arrived]";
  if (ves.DockedTo == 0) return "[Survived]";
  // For a docked vessel, Active tells whether it landed or was lost with its carrier.
  return (ves.Active ? "[Survived - Landed on " : "[Destroyed - Went down with ") + GetVesselName(ves.DockedTo) + "]";
}

int GenerateSummaryReportPerShip() {
  OldStartTime();
  ReportText f;
  ReportHeader(f, "Summary Per Ship");
  f.WriteLn(TimingLine());
  f.WriteLn("                     | Kills |   Armor   | ");
  f.WriteLn("      Identification |Foe/Fnd| Now / Max | Disposition");
  f.WriteLn(std::string(56, '-'));
  for (int i = 1; i <= TrueVesselIndex; ++i) {
    const VesselRec& v = *Vessel[i];
    f.WriteLn(Identification(static_cast<Integer>(i)) + Num(v.Kills, 3) + "/" + Num(v.FriendlyKills, 3) + " " +
              Num(v.Armor, 5) + "/" + Num(v.ArmorMax, 5) + "   " + ReportDisposition(static_cast<Integer>(i)));
  }
  // PlayGame sets -1 at the launch, meaning that no mismatch was recorded; any other value is the
  // frame of the mismatch.
  if (DesyncFrame == -1)
    f.WriteLn("Randseed Sync Check: PASSED");
  else
    f.WriteLn("Randseed Sync Check: FAILED AT " + Fix2(static_cast<Real>(DesyncFrame) / kFramesPerSecond) + " SECONDS");
  return f.Save(1);
}

int GenerateDamageReportPerShip() {
  ReportText f;
  ReportHeader(f, "Battle Damage Analysis per ship");
  f.WriteLn(std::string("                     |       |           |                 |                 |") +
            "                 |                 |");
  f.WriteLn(std::string("                     | Kills |   Armor   | Total Damage To | Total hits To   | Enemy Damage To |") +
            "Friend Damage To |Guided Damage To |");
  f.WriteLn(std::string("      Identification |Foe/Fnd| Now / Max | Shld/Intrn/Total| Shld/Intrn/Total| Shld/Intrn/Total|") +
            " Shld/Intrn/Total| Shld/Intrn/Total|Disposition");
  f.WriteLn(std::string(96, '-') + std::string(47, '-'));
  for (int i = 1; i <= TrueVesselIndex; ++i) {
    const VesselRec& v = *Vessel[i];
    const long long sd0 = v.ShieldDamage[0], sd1 = v.ShieldDamage[1], sd2 = v.ShieldDamage[2];
    const long long id0 = v.InternalDamage[0], id1 = v.InternalDamage[1], id2 = v.InternalDamage[2];
    std::string row = Identification(static_cast<Integer>(i)) + Num(v.Kills, 3) + "/" + Num(v.FriendlyKills, 3) + " " +
                      Num(v.Armor, 5) + "/" + Num(v.ArmorMax, 5);
    row += Triple(sd1 + sd2, id1 + id2);
    row += Triple(v.ShieldHits[1] + v.ShieldHits[2], v.InternalHits[1] + v.InternalHits[2]);
    row += Triple(sd1, id1);
    row += Triple(sd2, id2);
    row += Triple(sd0, id0);
    row += "   ";
    // Gives the death as a plain frame number, where the summary report converts it to seconds.
    if (v.KilledBy != 0) {
      const VesselRec* killer = VesselOrNull(v.KilledBy);
      row += "Killed by ";
      if (const PayloadRec* p = PayloadOrNull(killer, v.KilledByWeapon)) row += p->Name.str();
      row += " from ";
      if (killer) row += KillerSide(killer->Side);
      row += GetVesselName(v.KilledBy) + " #" + std::to_string(v.KilledBy) + " on frame " + std::to_string(v.TimeOfDeath);
    } else {
      row += "[Survived]";
    }
    f.WriteLn(row);
  }
  return f.Save(2);
}

int GenerateWeaponReportPerShip() {
  ReportText f;
  ReportHeader(f, "Weapon Effectiveness per ship");
  f.WriteLn("                     |");
  f.WriteLn("                     |");
  f.WriteLn("      Identification |");
  f.WriteLn(std::string(96, '-'));
  for (int i = 1; i <= TrueVesselIndex; ++i) {
    const VesselRec& v = *Vessel[i];
    const int n = PayloadCount(v);
    f.Write(Identification(static_cast<Integer>(i)));
    // The vessel's own line sums all its payloads; the lines below split the same figures by
    // weapon.
    WeaponStats(f, v, 1, n);
    // One line for each run of payloads of the same name.
    for (int k = 1; k <= n;) {
      const PayloadRec* p = PayloadOrNull(&v, k);
      if (!p) {
        ++k;
        continue;
      }
      // Only neighbours are merged: payloads named A, A, B, A give three lines, for slots 1-2, 3
      // and 4.
      int last = k;
      while (last < n && PayloadOrNull(&v, last + 1) && v.Payload[last + 1]->Name == p->Name) ++last;
      std::string name = p->Name.str();
      // 21 characters and the bar match the identification column, so these rows scroll in step
      // with the vessel rows.
      if (name.size() < 21) name.insert(0, 21 - name.size(), ' ');
      f.Write(name + "|");
      WeaponStats(f, v, k, last);
      k = last + 1;
    }
  }
  return f.Save(3);
}

void Report() {
  // Goes first because it computes the victory points. The error codes are dropped here, as Save
  // has already logged a failure and flagged it for the viewer.
  VictoryReport();
  GenerateSummaryReportPerShip();
  GenerateDamageReportPerShip();
  GenerateWeaponReportPerShip();
  if (ReportViewer) ReportViewer();
}

// ---------------------------------------------------------------------------
// The viewer

void ReportView::Load(std::string_view fileName) {
  lines.clear();
  // Only the column is reset; firstLine stays where it was when another report is loaded.
  firstColumn = 1;
  for (int k = 0; k < 4; ++k)
    if (g_unwritten[static_cast<std::size_t>(k)] && platform::EqualNoCase(fileName, ReportFiles[k])) {
      lines.push_back(std::string(fileName) + " could not be written.");
      return;
    }
  platform::TextReader in(255);
  // A file that cannot be opened leaves the view empty, and Draw copes with that.
  if (in.Open(fileName) != 0) return;
  std::string line;
  while (static_cast<int>(lines.size()) < MaxLines && in.ReadLine(line)) lines.push_back(line);
}

std::string ReportView::Shown(int line) const {
  if (line < 1 || line > static_cast<int>(lines.size())) return {};
  std::string s = lines[static_cast<std::size_t>(line - 1)];
  // Cuts the scrolled part out from behind the identification column: with firstColumn 11, the ten
  // characters after the first 22 go. The length test keeps the start of the erase inside the
  // string, and erase itself stops at the end of a shorter line.
  if (static_cast<int>(s.size()) >= kIdWidth + 1 && firstColumn > 1) s.erase(kIdWidth, static_cast<std::size_t>(firstColumn - 1));
  return s;
}

void ReportView::Draw() const {
  const int loaded = static_cast<int>(lines.size());
  // Number of the last line to show, counted from 1 and limited to what was loaded.
  const int last = std::min(firstLine + BodyLines, loaded);
  bgi::ClearDevice();
  const int h = bgi::TextHeight("H");
  int y = 0;
  auto put = [&](const std::string& s) {
    bgi::OutTextXY(0, y, s);
    y += h;
  };
  put(loaded >= 1 ? lines[0] : std::string());
  for (int k = 2; k <= 5; ++k) put(Shown(k));
  for (int k = firstLine + 5; k <= last; ++k) put(Shown(k));
  // The footer stands at the same place when the report is short.
  for (int k = last; k <= BodyLines; ++k) y += h;
  put(std::string(78, '-'));
  put("8=Up 2=Down 4=Left 6=Right S=Ship-Summary D=Ship-Damage W=Ship-Weapons Q=Quit");
}

bool ReportView::Key(char key) {
  const char k = static_cast<char>(key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key);
  const int loaded = static_cast<int>(lines.size());
  switch (k) {
    case 13:
    case 'Q':
      return false;
    case '"':
    case '\'':
      ChatEnterLine();
      break;
    case '8':
      firstLine = std::max(firstLine - 10, 1);
      break;
    case '2':
      // At loaded - BodyLines the last line of the report is just visible, so scrolling stops
      // there. The outer max must come last: for a short report the difference is zero or
      // negative.
      firstLine = std::max(std::min(firstLine + 10, loaded - BodyLines), 1);
      break;
    case '4':
      firstColumn = std::max(firstColumn - 10, 1);
      break;
    case '6':
      firstColumn = std::min(firstColumn + 10, MaxColumn);
      break;
    case 'S':
      Load(ReportFiles[1]);
      break;
    case 'D':
      Load(ReportFiles[2]);
      break;
    case 'W':
      Load(ReportFiles[3]);
      break;
    case 'V':
      // The way back to the report that ShowReport opens with.
      Load(ReportFiles[0]);
      break;
    default:
      break;
  }
  return true;
}

void ShowReport() {
  ScreenOff();
  PlaceChatBox(0, 420, 480, 60);
  bgi::SetViewPort(0, 0, bgi::GetMaxX(), bgi::GetMaxY(), true);
  SetFont(2, 4);
  bgi::SetTextJustify(bgi::LeftText, bgi::TopText);
  bgi::SetColor(xWhite);
  ReportView view;
  view.Load(ReportFiles[0]);
  bool first = true;
  for (;;) {
    view.Draw();
    // Draw clears the whole device, the chat box included, so the box is marked for redrawing
    // after each pass.
    ChatNeedUpdate = true;
    // The screen was switched off before the setup, so it is faded in only once the first page is
    // complete.
    if (first) FadeIn();
    first = false;
    char key = GXFPPreadkey();
    if (key == 0) {
      GXFPPreadkey();  // an extended key's scan code, no key of the viewer
      continue;
    }
    if (!view.Key(key)) break;
  }
  FadeOut();
}

}  // namespace gx
