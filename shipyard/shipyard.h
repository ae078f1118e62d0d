// shipyard, the fleet builder: a catalogue of classes with their costs
// (shipcost.dat), a construction bay in which the player orders units
// against three budgets, and the placement of the built fleet as a
// one-sided scenario file.
//
// shipcost.dat, DOS text read line by line: the number of main-menu
// entries, the entries (0 to 6 the seven order groups, 7 to 9 cancelling the
// last fighter, warship and civilian order, 10 the budgets, the last one
// ends the buying; entries between 10 and the last do nothing), then pairs
// of a class name and "Category Class Hanger_space Hanger_space_needed
// Cost" up to the line "END_OF_FILE".
#pragma once

#include <cstdio>
#include <vector>

#include "shipyard/units.h"

namespace shipyard {

// The main menu of the catalogue needs at least this many entries.
constexpr int kMinMenuCount = 13;
constexpr int kOrderGroups = 7;

struct catalogue {
  Integer Menu_count = 0;
  std::vector<string> Main_menu;
  Integer Number_of_unit_types = 0;
  std::vector<list<unit_descripter>> Unit_types;  // one list per order group
};

// Reads shipcost.dat from an open file. A catalogue with fewer than 13
// entries, a class outside the groups and a negative cost are fatal errors
// through the log.
void read_catalogue(std::FILE* In, catalogue& Catalogue);

// The program: buying, construction, placement.
void main();

// The input ended while the program waited for an answer: it ends with
// exit code 1.
[[noreturn]] void end_of_input();

}  // namespace shipyard
