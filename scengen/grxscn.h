// GRXSCN, the scenario generator the game runs to turn a groupings file
// into a scenario file: `GRXSCN external NAME.SCN`. It reads its
// configuration grxrand.cfg, the descripter file (the unit types) and the
// chance file it names, generates the units of the groupings file and
// writes them as the scenario file the configuration names (the game
// expects TEMPGXB.GXB). Without "external" it refuses to run and ends with
// exit code 0; a fatal error of the tool library ends it with exit code 1.
//
// The program also sets up its editor, which the command line never
// reaches: of it only the mouse reset and the palette are done.
#pragma once

#include <string>
#include <vector>

#include "scengen/groupings.h"

namespace scengen {

constexpr const char* kConfigurationFile = "grxrand.cfg";
constexpr const char* kFontFile = "default.fnt";
constexpr const char* kRefusal = "Editor for new randomizer is not supported at this time.";

// The file names of grxrand.cfg, empty until set; a key given twice keeps
// its last value.
struct configuration {
  string Chance_file;
  string Descripter_file;
  string Groupings_file;  // read and never used: the command line names it
  string Output_file;
};

// Reads the configuration file: lines of a key and a value. "*EOF", or the
// end of the file, ends it; lines with other first words are ignored.
// A configuration file that cannot be opened is fatal.
void read_configuration(const string& file, configuration& c);

// Reads the unit types of the descripter file into types, in file order. A
// record begins with "+GXB_name" and its keys follow in any order;
// "*EOF" ends the file and keeps the record being read, while "*EOL",
// "+New_unit" and any word that is not a key end it and drop that record.
// Empty lines are skipped. A descripter file that cannot be opened is fatal.
void read_descripter_file(const string& file, unit_list& types);

// Sets the Chance of the first unit type of each pair's keyword and
// variant; pairs that match no type are ignored. A chance file that cannot
// be opened is fatal.
void read_chance_file(const string& file, unit_list& types);

// Writes the units as a scenario file: two comment lines, then one vessel
// line per unit. A file that cannot be written is fatal.
void write_scenario(const string& file, command_list& units);

// The batch road from the configuration on: reads the three data files,
// generates the groupings file and writes the scenario.
void generate_and_write(const string& groupings_file);

// The program body; args are the command-line arguments after the
// program's name. Returns normally for exit code 0.
void grxscn_main(const std::vector<std::string>& args);

}  // namespace scengen
