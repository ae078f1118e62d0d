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
#pragma once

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
