/*
 * Builds a random battle scenario as text and writes it to tempgxb.gxb. main reads the settings,
 * the list of chance files, the chosen chance table and the variant counts, in that order, because
 * the variant counts are matched against the table's class names. MainMenu then edits and saves
 * the settings until a formation is picked, and Generate turns formula, table and formation into
 * one line per vessel. Numbers from files and answers pass through scan_numbers and so wrap to 16
 * bits. The point lists carry a cursor, so a list is rewound before it is walked.
 */
#include "randgen/GRXSTRAT.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>

#include "platform/crand.h"
#include "platform/dosfile.h"
#include "platform/exitchain.h"
#include "platform/tconsole.h"
#include "tools/screen_old.h"
#include "tools/tools_old.h"

namespace randgen {

using tools::Longint;
using tools::Wrap16;

namespace {

// The single-precision constant of the angle conversions: an angle of a
// units is a x PI / 9000 radians, 18000 units to the full turn.
constexpr float kPI = 3.1415927f;
constexpr int kFullTurn = 18000;

// A heading of the scenario file: 384 units to the full turn.
constexpr int kHeadingTurn = 384;

// The third header line's figure; nothing else uses it.
constexpr int kSide_separation = 3000;

// Answers are typed into a buffer of 1000 characters.
constexpr std::size_t kBig_buffer = 1000;

[[noreturn]] void Fatal(const char* message) {
  tools::early::log(message, 1);
  platform::Halt(platform::kExitFailure);  // not reached: a fatal report ends the program
}

// The cosine and sine of an angle in 18000ths of a turn: the angle in
// radians is a single-precision number, its cosine and sine are taken in
// double precision.
double Radians(int units) { return static_cast<double>(static_cast<float>(units) * kPI / 9000.0f); }
double Cos(int units) { return std::cos(Radians(units)); }
double Sin(int units) { return std::sin(Radians(units)); }

// Stores the points in list order from the head; at the end of the list the
// last point takes what is left.
void Store(list<point>& Locations, const std::vector<point>& points) {
  Locations.rewind();
  for (const point& p : points) {
    Locations.set(&p);
    Locations.next();
  }
}

// Draws candidates until one keeps its spacing from every earlier point;
// gives up after kPlacementTries candidates for one point.
std::vector<point> PlaceApart(int Count, point spacing, const std::function<point()>& candidate,
                              const char* kind) {
  std::vector<point> placed;
  placed.reserve(static_cast<std::size_t>(Count));
  for (int i = 0; i < Count; ++i) {
    for (int tries = 1;; ++tries) {
      point p = candidate();
      bool apart = true;
      for (const point& q : placed)
        if (!check_distance(p, q, spacing)) {
          apart = false;
          break;
        }
      if (apart) {
        placed.push_back(p);
        break;
      }
      // Tested after the acceptance above, so a fitting candidate on the last allowed try still
      // counts. Without the limit a spacing that cannot be met would loop for ever.
      if (tries >= kPlacementTries) {
        std::string message = std::string("Too many points for spacing requirements in ") + kind + ".";
        Fatal(message.c_str());
      }
    }
  }
  return placed;
}

// The first blank-delimited word of a line.
string FirstWord(const string& line) {
  const char* c = line.c_str();
  while (*c == ' ' || *c == '\t') ++c;
  const char* end = c;
  while (*end && *end != ' ' && *end != '\t') ++end;
  return string(std::string(c, end).c_str());
}

// scan_numbers writes only what it reads, so v keeps the fallback when no number starts the line:
// "12 ships" gives 12, "ships" gives otherwise.
int Number(const string& line, int otherwise) {
  int v = otherwise;
  scan_numbers(line.c_str(), &v, 1);
  return v;
}

string Line(std::FILE* In) {
  string s;
  s.read_file_line(In);
  return s;
}

// Both tests are needed: a last line without a line end sets end-of-file but still holds text, and
// a blank line in mid-file is empty without being the end.
bool AtEnd(std::FILE* In, const string& line) { return std::feof(In) && line.length() == 0; }

void ClearScreen() { platform::ConsoleClearScreen(); }

void Print(const char* text) { std::fputs(text, stdout); }

// Waits for a key after a message that ends the program.
[[noreturn]] void KeyThenEnd(const char* first, const char* second) {
  Print(first);
  Print(second);
  get_key();
  platform::Halt(platform::kExitFailure);
}

}  // namespace

// ------------------------------------------------------------- layout ----

char check_distance(const point& P1, const point& P2, point Spacing) {
  // Computed in 64 bits: points of the whole 16-bit range lie up to 65535
  // apart, whose square a 32-bit number cannot hold.
  const long long dx = P1.x() - P2.x(), dy = P1.y() - P2.y();
  const long long Delta_x = dx * dx, Delta_y = dy * dy;
  const long long sx = static_cast<long long>(Spacing.x()) * Spacing.x();
  const long long sy = static_cast<long long>(Spacing.y()) * Spacing.y();
  if (Spacing.y() == 0) return Delta_x >= sx ? 1 : 0;
  if (sx == 0) return 1;  // no spacing asked in X: any X distance is enough
  // Each quotient is cut to a whole number, so a pair passes when at least one axis has its full
  // spacing: with spacing 10, 10 an offset of 9, 9 gives 0 + 0 and fails, while 10, 0 gives 1 and
  // passes.
  return Delta_x / sx + Delta_y / sy >= 1 ? 1 : 0;
}

// Computes Count points for one formation and stores them over the items Locations already holds,
// which Generate appends beforehand. Map_size and Min_spacing steer the random, grid and hexag
// layouts; Circle uses only Radius, and Ring uses Radius with Min_spacing.
void set_points(list<point>& Locations, int Count, char Map_type, point Map_size, point Min_spacing,
                point Radius) {
  // Also keeps the circle's kFullTurn / Count from dividing by zero.
  if (Count < 1) return;
  std::vector<point> points;
  switch (Map_type) {
    case Random:
      points = PlaceApart(Count, Min_spacing, [&] {
        int y = platform::CRandN(Map_size.y());
        int x = platform::CRandN(Map_size.x());
        return point(x, y);
      }, "random");
      break;
    case Grid: {
      const Longint Area = static_cast<Longint>(Map_size.x()) * Map_size.y();
      const Longint Unit_area = static_cast<Longint>(Min_spacing.x()) * Min_spacing.y();
      // A spacing of 0, or one wider than the area, leaves no column to
      // fill: the points do not fit either.
      const int columns = Min_spacing.x() > 0 ? Map_size.x() / Min_spacing.x() : 0;
      // Unit_area is tested first so that a zero never reaches the division. An area of 8000 x
      // 8000 with spacing 2000 holds 16 points in 4 columns, and point 5 lands in column 1, row 1,
      // that is at 2000, 2000.
      if (Unit_area <= 0 || columns < 1 || Count > Area / Unit_area)
        Fatal("Too many points for spacing requirements in grid.");
      for (int i = 0; i < Count; ++i)
        points.emplace_back((i % columns) * Min_spacing.x(), (i / columns) * Min_spacing.y());
      break;
    }
    case Hexag: {
      // One column is given up because even rows are shifted right by half a spacing; the shifted
      // last point then stays inside the map width.
      const int columns = Min_spacing.x() > 0 ? Map_size.x() / Min_spacing.x() - 1 : 0;
      const int rows = Min_spacing.y() > 0 ? Map_size.y() / Min_spacing.y() : 0;
      if (columns < 1 || rows * columns < Count) Fatal("Too many points for spacing requirements in hexag.");
      for (int i = 0; i < Count; ++i) {
        const int row = i / columns;
        int x = (i % columns) * Min_spacing.x();
        if (row % 2 == 0) x += Min_spacing.x() / 2;
        points.emplace_back(x, row * Min_spacing.y());
      }
      break;
    }
    case Circle: {
      const int Interval = kFullTurn / Count;
      for (int k = 0; k < Count; ++k) {
        const int angle = k * Interval;
        // The centre lies at half the radius, not at 0: with Radius.x 1000, angle 0 gives 1500.
        // For a side's circle lay_out_formation takes that half off again.
        const int x = static_cast<int>(Cos(angle) * Radius.x() + Radius.x() / 2);
        const int y = static_cast<int>(Sin(angle) * Radius.y() + Radius.y() / 2);
        points.emplace_back(x, y);
      }
      break;
    }
    case Ring: {
      const point spacing(Min_spacing.x() * Min_spacing.x(), Min_spacing.y() * Min_spacing.y());
      points = PlaceApart(Count, spacing, [&] {
        int Angle = platform::CRandN(kFullTurn);
        int r = platform::CRand();
        // Radius holds the two bounds in either order. With 10000 and 9000 the factor is -999, so
        // r = 16384 gives 10000 - 499 = 9501; the wider type carries the product before the
        // division.
        int Act_radius =
            Radius.x() + static_cast<int>(static_cast<Longint>(r) * (Radius.y() + 1 - Radius.x()) / 32768);
        return point(static_cast<int>(Cos(Angle) * Act_radius), static_cast<int>(Sin(Angle) * Act_radius));
      }, "ring");
      break;
    }
    default:
      return;
  }
  Store(Locations, points);
}

const char* formation_line(char kind) {
  switch (kind) {
    case Random: return "# Formation is random\n";
    case Grid: return "# Formation is grid\n";
    case Hexag: return "# Formation is hexag\n";
    case Circle: return "# Formation is circle\n";
    default: return "# Formation is ring\n";
  }
}

// Draws one area that all sides share and has set_points lay out each side separately. The
// formation line is appended to File, which must already hold the header lines above it.
void lay_out_formation(char kind, std::vector<list<point>>& Sides, int Count, std::string& File) {
  File += formation_line(kind);
  Print(formation_line(kind));
  point area;
  if (kind == Ring) {
    int y = platform::CRandN(10000) + 6000;
    int x = platform::CRandN(10000) + 6000;
    area = point(x, y);
  } else {
    int y = platform::CRandN(15000) + 1000;
    int x = platform::CRandN(15000) + 1000;
    area = point(x, y);
  }
  for (list<point>& side : Sides) {
    switch (kind) {
      case Random: {
        int y = platform::CRandN(50) + 50;
        int x = platform::CRandN(50) + 50;
        set_points(side, Count, Random, area, point(x, y), point());
        break;
      }
      case Grid:
      case Hexag: {
        const double extra = kind == Grid ? 1 : 3.0;
        // Root is the number of spacings across the area, with a margin over the square root of
        // Count. Ten units give int(3.16 + 1) = 4, room for 16; hexag gives int(3.16 + 3) = 6,
        // which after its lost column still holds 5 x 6 = 30.
        const int Root = static_cast<int>(std::sqrt(static_cast<double>(Count)) + extra);
        set_points(side, Count, kind, area, point(area.x() / Root, area.y() / Root), point());
        break;
      }
      case Circle:
        set_points(side, Count, Circle, area, point(), area);
        break;
      default: {
        const int M = area.x();
        const int inner = static_cast<int>(M * 0.9);
        set_points(side, Count, Ring, point(M, M), point(10, 10), point(M, inner));
        break;
      }
    }
  }
  // Random places count from 0 upward and a circle is centred at half its radius, so taking off
  // half the area brings their middle to about the origin.
  const point half(area.x() / 2, area.y() / 2);
  for (list<point>& side : Sides) {
    if (side.is_empty()) continue;
    side.rewind();
    for (;;) {
      *side.item() -= half;
      // Tested after the change and before next, so the last item is shifted exactly once.
      if (side.at_end()) break;
      side.next();
    }
  }
}

// -------------------------------------------------------------- files ----

std::FILE* open_data_file(const char* name) { return std::fopen(platform::ResolvePath(name).c_str(), "rb"); }

// Puts a carriage return before each newline without looking at what precedes it, so the text
// handed in must use bare newlines.
std::string dos_text(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

bool write_dos_text(const char* name, const std::string& text) {
  std::string out = dos_text(text);
  return platform::WriteBinaryFileAtomic(name, out.data(), out.size()) == 0;
}

// Reads the three lines in the order write_formulas saves them: formula, number of sides, X and Y
// distance. A missing or unreadable number becomes 0; the formula stays text until Generate
// evaluates it.
void read_formulas(std::FILE* In, formula_settings& Settings) {
  Settings.Formula.read_file_line(In);
  Settings.Number_of_sides = Wrap16(Number(Line(In), 0));
  int xy[2] = {0, 0};
  scan_numbers(Line(In).c_str(), xy, 2);
  Settings.Map_size = point(xy[0], xy[1]);
}

void write_formulas(string& Formula, int& Number_of_sides, point& P) {
  char numbers[64];
  std::snprintf(numbers, sizeof numbers, "%d\n%d %d", Number_of_sides, P.x(), P.y());
  std::string text = std::string(Formula.c_str()) + "\n" + numbers;
  if (!write_dos_text("formula.dat", text)) tools::early::log("Error: cannot write formula.dat", 0);
}

void read_chance_list(std::FILE* In, list<string>& Chance_files) {
  for (;;) {
    string line = Line(In);
    if (AtEnd(In, line)) return;
    string word = FirstWord(line);
    word.upper_case();
    if (word == "END_OF_FILE") return;
    Chance_files.append(new string(word));
    if (std::feof(In)) return;
  }
}

void read_chance_file(std::FILE* In, chance_table& Table) {
  int n = Number(Line(In), 0);
  // The number has wrapped to 16 bits, so 40000 arrives as -25536 and gives an empty table.
  if (n < 0) n = 0;
  if (n > 32767) n = 32767;
  Table.Number_of_types = static_cast<Integer>(n);
  Table.Type_table.assign(static_cast<std::size_t>(n), string());
  Table.Chance.assign(static_cast<std::size_t>(n), 0);
  Table.Total_chance = 0;
  for (int i = 0; i < n; ++i) {
    Table.Type_table[static_cast<std::size_t>(i)].read_file_line(In);
    Table.Chance[static_cast<std::size_t>(i)] = Wrap16(Number(Line(In), 0));
    // Wraps like the running total in Generate; a sum pushed to 0 or below is refused there before
    // a class is drawn.
    Table.Total_chance = Wrap16(Table.Total_chance + Table.Chance[static_cast<std::size_t>(i)]);
  }
}

// Fills Counts in step with Names, so both share the class index. Entries are a name line followed
// by a count line, and names are compared as read, without trimming or upper-casing. Without the
// file every class gets 0; a repeated entry overwrites the earlier count.
void read_variants(std::FILE* In, const std::vector<string>& Names, std::vector<Integer>& Counts) {
  Counts.assign(Names.size(), 0);
  if (!In) return;
  for (;;) {
    string name = Line(In);
    if (AtEnd(In, name) || name == "END_OF_FILE") return;
    const Integer count = Wrap16(Number(Line(In), 0));
    for (std::size_t i = 0; i < Names.size(); ++i)
      if (Names[i] == name) {
        // A class cannot have fewer than no variants.
        Counts[i] = count < 0 ? 0 : count;
        break;
      }
    if (std::feof(In)) return;
  }
}

// Reads up to n numbers the way scanf's %d does and returns how many it found, stopping at the
// first text that is no number. Entries from there on keep their old values, which Number and
// NumberAnswer use for their defaults. "640 x" with n = 2 returns 1 and sets only the first.
int scan_numbers(const char* text, int* values, int n) {
  const char* c = text;
  int read = 0;
  for (; read < n; ++read) {
    while (*c == ' ' || *c == '\t' || *c == '\r' || *c == '\n') ++c;
    const char* start = c;
    const bool negative = *c == '-';
    if (*c == '-' || *c == '+') ++c;
    if (*c < '0' || *c > '9') {
      c = start;
      break;
    }
    unsigned v = 0;
    // Masking at each digit keeps the low 16 bits, so the product stays small however long the
    // number is: 70000 ends as 4464.
    for (; *c >= '0' && *c <= '9'; ++c) v = (v * 10u + static_cast<unsigned>(*c - '0')) & 0xFFFFu;
    // Values above 32767 turn negative: 40000 becomes -25536, and -40000 becomes 25536.
    values[read] = Wrap16(negative ? -static_cast<long long>(v) : static_cast<long long>(v));
  }
  return read;
}

// ------------------------------------------------------------ console ----

int get_key() { return platform::ConsoleGetKey(); }

// Keeps at most 999 characters. The callers here ignore the result: when the input has ended the
// answer is empty, just as after a bare Enter.
bool read_answer(std::string& answer) { return platform::ConsoleReadLine(answer, kBig_buffer - 1); }

// ------------------------------------------------------------ program ----

namespace {

// A typed answer read as a number with "%d"; otherwise when none is typed.
int NumberAnswer(int otherwise) {
  std::string answer;
  read_answer(answer);
  int v = otherwise;
  scan_numbers(answer.c_str(), &v, 1);
  return v;
}

// The chance-file screen, repeated until a listed file is opened; "quit"
// ends the program with exit code 1.
std::FILE* ChooseChanceFile(list<string>& Chance_files, string& Chance_filename) {
  for (;;) {
    ClearScreen();
    Print("Graxor randomizer v0.223a 05/01/96.\n");
    Print("\n");
    Print("Existing chance files:\n\n");
    if (!Chance_files.is_empty()) {
      Chance_files.rewind();
      for (;;) {
        std::printf("%-16s", Chance_files.item()->c_str());
        if (Chance_files.at_end()) break;
        Chance_files.next();
      }
    }
    Print("\n\nEnter file name for chance file [default:chance.chn]:\n");
    Print("Or type 'quit' to quit.\n");
    std::string answer;
    read_answer(answer);
    string word = FirstWord(string(answer.c_str()));
    word.upper_case();

    std::FILE* file = nullptr;
    bool chosen = false;
    // Also taken when the input has ended, so the loop cannot repeat for ever without a terminal.
    if (word.length() == 0) {
      file = open_data_file("chance.chn");
      Chance_filename = "CHANCE.CHN";
      chosen = true;
    } else if (word == "QUIT") {
      platform::Halt(platform::kExitFailure);
    } else if (!Chance_files.is_empty()) {
      Chance_files.rewind();
      for (;;) {
        const string& name = *Chance_files.item();
        // Lets the extension be left out: CHANCE becomes CHANCE.CHN when that name is listed, and
        // the next test then matches.
        if (word + ".CHN" == name) word = word + ".CHN";
        if (word == name) {
          file = open_data_file(word.c_str());
          Chance_filename = word;
          chosen = true;
          break;
        }
        if (Chance_files.at_end()) break;
        Chance_files.next();
      }
    }
    if (!chosen) continue;
    if (!file) KeyThenEnd("Error: cannot open file!\n", "Press any key to abort program.\n");
    return file;
  }
}

void HelpPages() {
  ClearScreen();
  Print("It is possible to edit the 'chance.dat' file. The first line is the number\n");
  Print("of different types of units in graxor, do not change this!\n");
  Print("After each type name is a number, the chance of the unit being picked.\n");
  Print("The percent chance of a unit being picked is equal to this number divided by\n");
  Print("all of the chances added together.  Feel free to modify this file, but do make\n");
  Print("a backup first!\n\n Also, the formula for number of fighters only recognizes\n");
  Print("'+', '-', '*', '/' operators.  It will also let you substitute something\n");
  Print("like 2d6 to mean random number from 2 to 12.  Do not follow a divide by\n");
  Print("a random number such as 20 / 2d6.  This will not work.  2d6 * 3d4 does \n");
  Print("work and would put 6-144 units on each side. \n\n");
  Print("Press any key to go back to the main menu.\n");
  Print("PS - Not a spiral would make a spiral if it was tested, but for now it is\n");
  Print("treated as 'any other key'.\n");
  get_key();
  ClearScreen();
  Print("BTW, there is now a program called shipyard that will let you make a fleet\n");
  Print(" and save it.  It makes gxb files with one side only (sorry), but you could\n");
  Print("manually edit and merge two of these files to make a two sided battle.  It\n");
  Print("will be better in future releases, so far, its all we could have at this time.\n");
  get_key();
}

// The main menu, repeated until a formation is chosen; returns its kind.
char MainMenu(formula_settings& settings, const string& Chance_filename, const chance_table& table) {
  for (;;) {
    ClearScreen();
    // Drops keys typed ahead on a terminal, so that none of them picks a menu entry unseen.
    platform::ConsoleFlushKeys();
    std::cout << "Chance file: " << Chance_filename << " Number of types: " << table.Number_of_types << std::endl;
    std::cout << "Number of sides: " << settings.Number_of_sides
              << "  Number of units per side: " << settings.Formula << std::endl;
    std::cout << "Distance between side centers: " << settings.Map_size.x() << ", " << settings.Map_size.y()
              << std::endl;
    Print("Today's words of wisdom:\n\n");
    std::printf("%s\n", tools::early::proverb().c_str());
    Print("\n");
    Print("\n");
    Print("Please enter your choice from the following menu:\n\n");
    Print("A) Random positioning.\n");
    Print("B) Grid.\n");
    Print("C) A different kind of grid.\n");
    Print("D) A circular pattern.\n");
    Print("E) A fuzzy circle.\n");
    Print("F) Not a spiral, but maybe someday.\n");
    Print("G) Enter a new formula for number of units.\n");
    Print("H) See the info screen.\n");
    Print("I) Change the number of sides.\n");
    Print("J) Change spacing between side centers.\n");
    Print("Anything else) Oh my god, I can't make up my mind, please do it for me!\n");

    const int key = get_key();
    // Letters of either case become 0 to 25: 'C' and 'c' both give 2. Ended input gives -1 - 97 =
    // -98, which falls through to a drawn formation and so leaves the menu.
    const signed char Choice =
        static_cast<signed char>(key >= 'A' && key <= 'Z' ? key - 'A' : key - 'a');
    int sides = settings.Number_of_sides;
    switch (Choice) {
      // An empty answer keeps the present distance. The change is saved to formula.dat at once, so
      // it can also hold for the next run.
      case 9: {  // J
        ClearScreen();
        Print("Enter distance between side centers (X)");
        const int x = NumberAnswer(settings.Map_size.x());
        ClearScreen();
        Print("Enter distance between side centers (Y)");
        const int y = NumberAnswer(settings.Map_size.y());
        settings.Map_size = point(x, y);
        write_formulas(settings.Formula, sides, settings.Map_size);
        continue;
      }
      case 6: {  // G
        ClearScreen();
        Print("Enter a new formula: ");
        std::string answer;
        read_answer(answer);
        settings.Formula = string(answer.c_str());
        write_formulas(settings.Formula, sides, settings.Map_size);
        continue;
      }
      case 8:  // I
        ClearScreen();
        Print("How many sides would you like?");
        settings.Number_of_sides = Wrap16(NumberAnswer(settings.Number_of_sides));
        sides = settings.Number_of_sides;
        write_formulas(settings.Formula, sides, settings.Map_size);
        continue;
      case 7:  // H
        HelpPages();
        continue;
      default:
        break;
    }
    // The menu letter is the kind itself, so entries A to E must stay in the order of the
    // formation constants.
    if (Choice >= 0 && Choice < kFormationKinds) return static_cast<char>(Choice);
    // F and every other key: a formation drawn among the five.
    int drawn = platform::CRandN(kFormationKinds);
    return static_cast<char>(drawn);
  }
}

// Generation: the side centres, the formation of every side and one vessel
// line per unit, unit 0 of every side first, then unit 1 of every side ...
std::string Generate(char kind, const formula_settings& settings, const chance_table& table) {
  // Evaluated once, so every side gets the same number of units even when the formula rolls dice.
  const Integer formula_value = tools::early::calculate(settings.Formula);
  // No count below 0: a formula or a number of sides that comes out
  // negative makes no units.
  const int G = formula_value < 0 ? 0 : formula_value;
  const int sides = settings.Number_of_sides < 0 ? 0 : settings.Number_of_sides;
  if (static_cast<long long>(G) * sides > kMaxUnits) Fatal("Too many units for one scenario.");

  std::vector<list<point>> Sides(static_cast<std::size_t>(sides));
  for (auto& side : Sides)
    for (int i = 0; i < G; ++i) side.append(new point);
  list<point> Side_offsets;
  for (int i = 0; i < sides; ++i) Side_offsets.append(new point);

  const point distance = settings.Map_size;
  // The side centres stand on a circle of radius distance. With 1000 and two sides their X values
  // are about 1500 and -500, so 2000 apart.
  set_points(Side_offsets, sides, Circle, distance, point(0, 0), distance);
  std::vector<point> Side_separations;
  if (sides > 0) {
    Side_offsets.rewind();
    for (int s = 0; s < sides; ++s) {
      Side_separations.push_back(*Side_offsets.item());
      Side_offsets.next();
    }
  }
  std::vector<int> Side_directions(static_cast<std::size_t>(sides));
  // Three sides head 0, 128 and 256; with no sides the loop does not run and nothing is divided.
  for (int s = 0; s < sides; ++s) Side_directions[static_cast<std::size_t>(s)] = s * kHeadingTurn / sides;

  std::string file = "# Random scenario generator v0.223a\n";
  file += "# Number of units = " + std::to_string(G * sides) + "\n";
  file += "# Side separation = " + std::to_string(kSide_separation) + "\n";
  lay_out_formation(kind, Sides, G, file);

  if (G > 0 && table.Total_chance <= 0) Fatal("Error: no class of the chance file can be drawn.");
  // Each side works through flight groups, units of one class in a row. These hold the current
  // class of each side and how many of its units are still to come.
  std::vector<int> Flight_group_id(static_cast<std::size_t>(sides), 0);
  std::vector<int> Flight_group_size(static_cast<std::size_t>(sides), 0);
  // lay_out_formation leaves each cursor on the last point, so it must go back to the first before
  // the units are written.
  for (auto& side : Sides) side.rewind();
  for (int F = 0; F < G; ++F) {
    for (int s = 0; s < sides; ++s) {
      const std::size_t si = static_cast<std::size_t>(s);
      if (Flight_group_size[si] == 0) {
        // Draws a class in proportion to its chance. With chances 50, 30 and 20, Select 49 stops
        // at class 0 (50 > 49) and 50 goes on to class 1 (80 > 50); a class with chance 0 adds
        // nothing and is never the one that stops the search.
        const int Select = platform::CRandN(table.Total_chance);
        Integer Running_total = 0;
        for (int c = 0; c < table.Number_of_types; ++c) {
          Running_total = Wrap16(Running_total + table.Chance[static_cast<std::size_t>(c)]);
          if (Running_total > Select) {
            Flight_group_id[si] = c;
            break;
          }
        }
        // Groups shrink towards the end, so none outlasts the units left. With 40 units: 12, then
        // 6 at 28 left, 6 at 22 left, then single units from 16 left.
        int size = G - F > 36 ? 12 : G - F > 18 ? 6 : 1;
        // A class below one percent of the total comes in half-size groups: with a total of 1000 a
        // chance of 9 turns 12 into 6. A total under 100 makes the limit 0.
        if (table.Chance[static_cast<std::size_t>(Flight_group_id[si])] < table.Total_chance / 100 && size > 1)
          size /= 2;
        Flight_group_size[si] = size;
      }
      --Flight_group_size[si];

      const std::size_t id = static_cast<std::size_t>(Flight_group_id[si]);
      int variant = 0;
      const int shared = platform::CRandN(3);
      // Only a draw of 0 out of three picks among the variants; otherwise the unit keeps variant
      // 0.
      if (shared == 0) variant = platform::CRandN(table.Variant_count[id]);
      const point pos = *Sides[si].item() - Side_separations[si];
      const int ai = platform::CRandN(3) + 3;
      file += "*ves +type ";
      file += table.Type_table[id].c_str();
      file += " +var " + std::to_string(variant);
      file += " +pos " + std::to_string(pos.x()) + " " + std::to_string(pos.y());
      file += " +dir " + std::to_string(Side_directions[si]);
      file += " +side " + std::to_string(s + 1);
      file += " +ai " + std::to_string(ai);
      file += " -end\n";
      // Each side holds G points, so its cursor keeps step with F.
      Sides[si].next();
    }
  }
  return file;
}

}  // namespace

void main() {
  tools::early::use_early_library();
  platform::CSrandTime();
  // A memory screen that the program makes and frees; nothing is drawn.
  tools::early::screen work(point(42, 42), 0, 1);

  formula_settings settings;
  std::FILE* in = open_data_file("formula.dat");
  if (!in) KeyThenEnd("Formula.dat does not exist!\n", "Press any key to exit...\n");
  read_formulas(in, settings);
  std::fclose(in);

  in = open_data_file("chance.fil");
  if (!in) KeyThenEnd("Chance.fil does not exist!\n", "Press any key to exit...\n");
  list<string> Chance_files;
  read_chance_list(in, Chance_files);
  std::fclose(in);

  string Chance_filename;
  in = ChooseChanceFile(Chance_files, Chance_filename);
  chance_table table;
  read_chance_file(in, table);
  std::fclose(in);

  in = open_data_file("variants.dat");
  read_variants(in, table.Type_table, table.Variant_count);
  if (in) std::fclose(in);

  const char kind = MainMenu(settings, Chance_filename, table);
  std::string file = Generate(kind, settings, table);
  // The text is complete before the file is touched, so a fatal stop in Generate leaves an earlier
  // tempgxb.gxb as it was.
  if (!write_dos_text("tempgxb.gxb", file)) Fatal("Error: cannot write tempgxb.gxb");
}

}  // namespace randgen
