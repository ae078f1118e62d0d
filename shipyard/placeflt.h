// Placing a built fleet: the fleet file's name, one of the five formations
// of the formation randomizer, and one vessel line per unit. The file is a
// one-sided scenario: every vessel has heading 0 and side 0, around the
// origin; a player merges such files by hand into a battle.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "shipyard/units.h"

namespace shipyard {

// Asks for the file name and the formation and writes the fleet. A fleet
// without units ends the program with exit code 0 at once.
void place_fleet(fleet& Fleet);

// The class names of chance.dat (the weights are skipped).
void read_type_table(std::FILE* In, std::vector<string>& Type_table);

// The variant count of a class: its count in Counts at the class's position
// in Type_table; 0 for a class that Type_table does not name.
Integer variant_count(const std::vector<string>& Type_table, const std::vector<Integer>& Counts,
                      const string& Class_name);

}  // namespace shipyard
