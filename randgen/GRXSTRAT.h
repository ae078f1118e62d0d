// GRXRND, the formation randomizer: a dialogue on the console, then a
// random battle in tempgxb.gxb. A number of sides, each with the units of a
// dice formula, their classes drawn from a chance file, every side laid out
// in one of five formations, the sides placed around a circle of side
// centres.
//
// Its files, all DOS text read line by line:
//   formula.dat   the formula of units per side, the number of sides, the
//                 distance of the side centres ("X Y"); rewritten when the
//                 menu changes them
//   chance.fil    the chance files offered, one name a line, up to
//                 "END_OF_FILE"
//   *.chn         a chance file: the number of classes, then each class name
//                 and its weight
//   variants.dat  pairs of a class name and its number of variants, up to
//                 "END_OF_FILE"
//
// set_points and check_distance also lay out the fleets of the fleet
// builder, which fills one side the way this program fills each of its.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tools/tools.h"

namespace randgen {

using tools::Integer;
using tools::list;
using tools::point;
using tools::string;

// The formation kinds, set_points's Map_type: keys A to E of the menu.
enum formation_kind : char { Random = 0, Grid = 1, Hexag = 2, Circle = 3, Ring = 4 };
constexpr int kFormationKinds = 5;

// Candidates drawn for one point of a random or ring formation before the
// placement is given up as impossible (the area cannot hold the points at
// their spacing): the program then ends through the log.
constexpr int kPlacementTries = 10000;

// The most units a run may hold, all sides together: the count that the
// scenario's header gives in a 16-bit number.
constexpr int kMaxUnits = 32767;

// Overwrites the first Count points of Locations, in list order, with a
// formation of kind Map_type: Map_size is its area, Min_spacing the spacing
// of its points, Radius the radii of the circular kinds. Locations must hold
// at least Count points; a Count below 1 leaves them alone. A grid or
// hexagonal grid that cannot hold the points, and a random or ring
// placement that finds no room, end the program through the log.
void set_points(list<point>& Locations, int Count, char Map_type, point Map_size, point Min_spacing,
                point Radius);

// 1 when the points are at least Spacing.X apart in X or Spacing.Y apart in
// Y; when Spacing.Y is 0 only the X distance counts.
char check_distance(const point& P1, const point& P2, point Spacing);

// Replaces formula.dat with the formula, the number of sides and the side
// centres' distance. A file that cannot be written is reported in the log
// and the old one stays.
void write_formulas(string& Formula, int& Number_of_sides, point& P);

// The program: the dialogue, then tempgxb.gxb. Ends with exit code 1 when
// the user quits at the chance-file prompt and on every failure.
void main();

// ---- the files ----

struct formula_settings {
  string Formula;
  Integer Number_of_sides = 0;
  point Map_size;  // the side centres' distance
};
// Reads formula.dat from an open file.
void read_formulas(std::FILE* In, formula_settings& Settings);

// The chance files offered: the first word of every line, upper-cased, up to
// the line "END_OF_FILE" or the end of the file.
void read_chance_list(std::FILE* In, list<string>& Chance_files);

struct chance_table {
  Integer Number_of_types = 0;
  std::vector<string> Type_table;   // class names as they stand in the file
  std::vector<Integer> Chance;      // their weights
  Integer Total_chance = 0;         // the sum, in 16 bits
  std::vector<Integer> Variant_count;
};
// Reads a chance file: the number of classes, then each name and weight.
void read_chance_file(std::FILE* In, chance_table& Table);

// Reads variants.dat into Counts, one count per name of Names (0 for a
// class the file does not name; names are compared exactly, the first equal
// one wins). The list ends at "END_OF_FILE" or at the end of the file.
void read_variants(std::FILE* In, const std::vector<string>& Names, std::vector<Integer>& Counts);

// ---- what the fleet builder shares ----

// The formation's line of the scenario file ("# Formation is grid\n").
const char* formation_line(char kind);

// Lays out every side's list as the formation of that kind for Count units:
// the formation's area (and, for the random kind, each side's spacing) is
// drawn, the points set and then moved by half the area towards the origin.
// The formation line goes to the screen and is appended to File.
void lay_out_formation(char kind, std::vector<list<point>>& Sides, int Count, std::string& File);

// Opens a data file for reading, its name found regardless of case; null
// when it cannot be opened.
std::FILE* open_data_file(const char* name);

// A text made with "\n" line ends as DOS text (CR LF), as the tools' files
// are written.
std::string dos_text(const std::string& text);
// Writes such a text as a DOS text file through a temporary file, so that a
// failed write leaves the old file. False when it cannot be written.
bool write_dos_text(const char* name, const std::string& text);

// Reads up to n numbers from a line the way "%d %d ..." does: blanks
// skipped before each, an optional sign, decimal digits; the numbers of a
// 16-bit machine, so a longer one wraps in 16 bits. Returns how many were
// read; the values not read keep what they held.
int scan_numbers(const char* text, int* values, int n);

// Waits for a key and returns it; the end of the input gives
// platform::kEndOfInput.
int get_key();
// Reads a typed answer into the 1000-character buffer: at most 999
// characters are kept. False when the input has ended.
bool read_answer(std::string& answer);

}  // namespace randgen
