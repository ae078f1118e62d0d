// The generation: a groupings file (.SCN) turned into a list of placed
// vessels. A groupings file is a sequence of nodes; each node either places
// a formation of units of one type, drawn at random from a chance file, or
// expands another groupings file at its position and heading, so that
// battles are composed from reusable group files.
//
// A groupings file is read as blank-separated words; several keywords may
// stand on one line, and a keyword's values are the next words of the same
// line, each a dice formula. Lines whose first word begins with "#" are
// comments; an empty word (a blank line, a line that begins with a blank,
// the end of the file) ends the file. For example:
//
//   # two wings of fighters, the second arriving later
//   *Node wing +Group_chance_file fighters.chc +Group_population 2d3+2
//   +Group_formation 10 +Group_size 200 150 +Group_location -4000 0 -end
//   *Node late +Group_node_type 3 +Group_group_file wing.grp +Group_ETA 400
//   +Group_arrive_chance 50 +Group_pos -5000 1d2000-1000
//   *EOF
//
// The errors found in the data go to the file logscn.fil, one line each;
// a file with a reading error places nothing.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "scengen/commands.h"
#include "tools/tools.h"

namespace scengen {

using unit_list = tools::list<unit_descripter>;
using command_list = tools::list<drawing_command>;

// The groupings keyword table, made at the first call: "*EOF", "*EOL",
// "*Node", the node keywords "+Group_..." and "-end", ended by "".
const string* groupings_keywords();

// The error log of the generation, emptied once when the program starts.
constexpr const char* kErrorLog = "logscn.fil";

// Reads the groupings file and places its nodes with the unit types, whose
// Chance fields the chance files of the nodes rewrite. Returns the placed
// space_unit objects in placement order.
std::unique_ptr<command_list> generate_scenario(string groupings_file, unit_list* unit_types);

// ----------------------------------------------------------- data files ----

// An open data file, closed when it goes.
struct file_closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using data_file = std::unique_ptr<std::FILE, file_closer>;

// Opens a data file (any case of its name) for reading; null when it is no
// readable file.
data_file open_data_file(const string& name);
// True once a read has met the end of the file (or a read error).
bool at_end(std::FILE* f);

// The pairs of a chance file: a first line that is ignored (the number of
// entries, by convention), then a line whose first word is a unit type's
// keyword and a line of two decimal numbers, the chance and the variant,
// for each pair. A line "END_OF_FILE" in the place of a name ends the list,
// and so does the end of the file. In the place of the numbers it ends the
// list for the program body's reader (end_in_numbers); the nodes' reader
// takes it as numbers: chance 0, no variant written.
class chance_pairs {
 public:
  // Reads the first line and the first name line.
  chance_pairs(std::FILE* f, bool end_in_numbers);
  // The first word of the first name line.
  string first_name() const;
  // The next pair: its keyword, and its chance and variant as written.
  bool next(string& name, string& chance, string& variant);

 private:
  std::FILE* f_;
  bool end_in_numbers_;
  string line_;  // the coming name line
};

// The first unit type with this keyword (and this variant, unless any
// variant will do); null when none.
unit_descripter* find_unit_type(unit_list* types, const string& name, const Integer* variant);

namespace detail {

// The state of one groupings file's placement.
struct placement {
  string file;  // the groupings file, as its name is written in messages
  unit_list* types;
  command_list* result;
  tools::list<string>* errors;
  std::vector<std::string>* expanding;  // the groupings files being read, outermost first
};

// One node, after its arrival roll; false when the rest of the file must
// not be placed (an empty chance file).
bool place_node(placement& p, group_node& node);

// The generation of one file with the files being expanded around it.
std::unique_ptr<command_list> generate(const string& groupings_file, unit_list* unit_types,
                                       std::vector<std::string>& expanding);

}  // namespace detail
}  // namespace scengen
