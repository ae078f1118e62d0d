// The earlier form of the tool library that the formation randomizer
// (GRXRND) and the fleet builder (shipyard) are built with. They share the
// classes of tools.h; these routines are the ones that behave differently
// there:
// - numbers are read without a minus sign (a leading "-" gives "NAN"),
//   also in their dice formulas;
// - keywords are compared exactly as written;
// - a report goes only to the file "log", and only a fatal one waits for a
//   key;
// - the sayings are a table of 60.
// Their list is the list of tools.h (which has a virtual destructor); they
// use no one-character string, no `text` and no set_location / set_size of
// a rectangle.
//
// These programs' library also holds a few members of its own (below the
// early routines): a fixed-point coordinate, a step on a hexagonal map, a
// block copy, stream input and output of strings, and mixed fractions.
#pragma once

#include <fstream>
#include <ostream>

#include "tools/tools.h"

namespace tools::early {

// Called once at the start of GRXRND and shipyard: from then on the
// library's own errors (string, screen) are reported the way these programs
// report them, to the file only.
void use_early_library();

// Writes the message to the file "log"; a fatal one then shows "\nErr! Read
// log file\n", waits for a key and ends the program with exit code 1.
void log(const char* message, char fatal);

// get_number without the minus sign.
string get_number(string& s);
// string_match comparing the entries exactly as written (1-based, 0 when
// absent).
int string_match(const string table[], const string& word);

constexpr int kSayings = 60;
string proverb();
const char* saying(int index);

// calculate with the number reading of this form.
Integer calculate(string formula);

}  // namespace tools::early

namespace tools {

// Writes the characters of Source to Out (the randomizer prints its formula
// with it).
std::ostream& operator<<(std::ostream& Out, const string& Source);
// Reads one line of In into Destination: at most 1998 characters (the
// stream's line reader with a limit of 1999), without its line end. A longer
// line sets the stream's fail state, as the line reader does.
std::ifstream& operator>>(std::ifstream& In, string& Destination);

// A coordinate with 10 fraction bits: 1.0 is 1024.
class fixed_point {
 public:
  fixed_point() = default;
  explicit fixed_point(const point& Point);
  Longint X = 0;
  Longint Y = 0;
};

// A cell of a hexagonal map stored in columns; the odd columns lie half a
// cell lower than the even ones.
class hexagon {
 public:
  hexagon() = default;
  hexagon(int x, int y) : X(Wrap16(x)), Y(Wrap16(y)) {}
  // Takes Distance steps in Direction (0 north, then clockwise to 5
  // north-west); any other direction leaves the cell where it is.
  hexagon& move(char& Direction, int Distance);
  bool operator==(const hexagon& o) const { return X == o.X && Y == o.Y; }
  Integer X = 0;
  Integer Y = 0;
};

// Copies Length bytes from Source to Destination front to back: double
// words first, then a word when bit 1 of Length is set, then a byte when
// bit 0 is. The blocks must not overlap.
void fast_mem_copy(char* Source, char* Destination, unsigned int Length);

// A mixed fraction Whole + Numerator / Denominator in 16-bit numbers.
class fraction {
 public:
  // Reduces the fraction in place: the whole part taken out of the
  // numerator, common factors of numerator and denominator divided out, the
  // sign carried by numerator and whole alike. A fraction that is nothing
  // at all takes the denominator 1; any other without a denominator (0) is
  // left as it is.
  void simplify();
  // Brings this fraction and Second to their least common denominator, in
  // place. Returns 1 when done; 0 when the common denominator or a numerator
  // would not fit into 16 bits, or a denominator is 0, and then both keep
  // their denominators.
  char LCD(fraction& Second);
  Integer Whole = 0;
  Integer Numerator = 0;
  Integer Denominator = 1;
};

}  // namespace tools
