/*
 * Parses a groupings file into a list of nodes first and places them, in file order, only if the
 * parsing gave no error. The parser takes its words from one line buffer, refilled when it is used
 * up. Placing a node can come back into generate for a nested group file, and the chain of names
 * being expanded is handed down with it. Each level gathers its own messages and logs them as it
 * finishes, so a nested file's messages stand before its parent's. Opening data files, reading
 * chance pairs and finding unit types are shared with the program body.
 */
#include "scengen/groupings.h"

#include <sys/stat.h>

#include "platform/dosfile.h"

namespace scengen {

namespace {

// Positions of the keywords in the table (1-based, as string_match counts).
enum Keyword {
  kEof = 1,
  kEol,
  kNode,
  kLocation,
  kPopulation,
  kChanceFile,
  kGroupFile,
  kFormation,
  kXPos,
  kYPos,
  kDistance,
  kNodeType,
  kSeparation,
  kSizeX,
  kSizeY,
  kSize,
  kPos,
  kHeading,
  kSide,
  kEta,
  kNoChance,
  kArriveChance,
  kEnd,
};

// Reads the nodes of an open groupings file in file order; a word that is
// not a keyword adds its error and ends the reading.
void read_nodes(std::FILE* f, const string& file, tools::list<group_node>& nodes, tools::list<string>& errors) {
  const string* table = groupings_keywords();
  string line;
  line.read_file_line(f);
  std::unique_ptr<group_node> node;  // the node being read; none before the first "*Node"
  // Held apart from the node because the two halves can come from separate keywords; they are
  // joined when the node is complete.
  Integer x = 0, y = 0;
  // A node is complete when the next one starts or the reading ends.
  auto complete = [&] {
    // After release() the list owns the node and this pointer is null, so a further call adds
    // nothing.
    if (!node) return;
    node->set_location(point(x, y));
    nodes.append(node.release());
  };
  auto word = [&] { return line.get_word(' '); };
  auto value = [&] { return tools::calculate(line.get_word(' ')); };

  for (;;) {
    if (line.length() == 0) line.read_file_line(f);
    string w = word();
    // Every word in a keyword's place is tested, so a "#" after some keywords drops the rest of
    // that line too.
    while (w[0] == '#') {
      line.read_file_line(f);
      w = word();
    }
    if (w.length() == 0) break;
    int k = tools::string_match(table, w);
    if (k == kEof) break;
    if (k == 0 || k == kEol) {
      errors.append(new string(string("1. ") + w + " is not a keyword in file [" + file + "]."));
      break;
    }
    // Does not close the node: keywords after "-end" still go to it until the next "*Node".
    if (k == kEnd) continue;
    if (k == kNode) {
      complete();
      node = std::make_unique<group_node>();
      // Type 2 places a formation and type 3 expands a group file, so a node that names no type is
      // a formation.
      node->Node_type = 2;
      node->Name = word();
      x = y = 0;
      continue;
    }
    if (!node) {
      // There is no node to hold the value.
      errors.append(new string(string("5. ") + w + " comes before the first *Node in file [" + file + "]."));
      break;
    }
    group_node& n = *node;
    switch (k) {
      case kLocation:
      case kPos:
        x = value();
        y = value();
        break;
      case kPopulation: n.Population = value(); break;
      case kChanceFile: n.Chance_file = word(); break;
      case kGroupFile: n.set_group_file(word()); break;
      case kFormation: n.Formation = value(); break;
      case kXPos: x = value(); break;
      case kYPos: y = value(); break;
      case kDistance: n.Distance = value(); break;
      case kNodeType: n.Node_type = value(); break;
      case kSeparation: n.Separation = value(); break;
      // One axis is replaced and the other kept, so the two size keywords may come in either
      // order.
      case kSizeX: n.set_size(point(value(), n.Size.y())); break;
      case kSizeY: n.set_size(point(n.Size.x(), value())); break;
      // Two statements fix the reading order. As two arguments of one call the values could be
      // read in either order, and "200 150" might become 150 by 200.
      case kSize: {
        Integer sx = value();
        Integer sy = value();
        n.set_size(point(sx, sy));
        break;
      }
      case kHeading: n.Heading = value(); break;
      case kSide: n.Side = value(); break;
      case kEta: n.ETA = value(); break;
      // Takes no value. The chance file's name is then looked up as a unit type's keyword,
      // whatever the variant, and no file is opened.
      case kNoChance: n.No_chance = 1; break;
      // Compared with a roll of 1 to 100: at 100 the node is always placed, at 0 never.
      case kArriveChance: n.Arrive_chance = static_cast<signed char>(value()); break;
      default: break;
    }
  }
  // The last node has no "*Node" after it to complete it.
  complete();
}

// Appends the messages to the error log and empties the list.
void log_errors(tools::list<string>& errors) {
  if (errors.is_empty()) return;
  platform::TextWriter log;
  log.Open(kErrorLog, true);
  while (!errors.is_empty()) {
    errors.rewind();
    log.WriteLine(errors.item()->c_str());
    errors.remove_item();
  }
  log.Close();
}

}  // namespace

// The order is tied to Keyword: string_match gives 17 for "+Group_pos", which is kPos, and 0 for a
// word not found. A new keyword must go in at the same place in both.
const string* groupings_keywords() {
  static const string table[] = {
      "*EOF",
      "*EOL",
      "*Node",
      "+Group_location",
      "+Group_population",
      "+Group_chance_file",
      "+Group_group_file",
      "+Group_formation",
      "+Group_x_pos",
      "+Group_y_pos",
      "+Group_distance",
      "+Group_node_type",
      "+Group_separation",
      "+Group_size_x",
      "+Group_size_y",
      "+Group_size",
      "+Group_pos",
      "+Group_heading",
      "+Group_side",
      "+Group_ETA",
      "+Group_no_chance",
      "+Group_arrive_chance",
      "-end",
      "",
  };
  return table;
}

std::unique_ptr<command_list> generate_scenario(string groupings_file, unit_list* unit_types) {
  std::vector<std::string> expanding;
  return detail::generate(groupings_file, unit_types, expanding);
}

namespace detail {

std::unique_ptr<command_list> generate(const string& groupings_file, unit_list* unit_types,
                                       std::vector<std::string>& expanding) {
  auto result = std::make_unique<command_list>();
  tools::list<string> errors;
  tools::list<group_node> nodes;
  if (data_file f = open_data_file(groupings_file)) {
    read_nodes(f.get(), groupings_file, nodes, errors);
  } else {
    errors.append(new string(string("4. Groupings file [") + groupings_file + "] cannot be opened."));
  }
  // The loop takes an item before it tests for the end, so the list must not be empty.
  if (errors.is_empty() && !nodes.is_empty()) {
    placement p{groupings_file, unit_types, result.get(), &errors, &expanding};
    expanding.emplace_back(groupings_file.c_str());
    nodes.rewind();
    for (;;) {
      // A false result skips the remaining nodes, but the units placed so far stay in the result.
      if (!place_node(p, *nodes.item())) break;
      if (nodes.at_end()) break;
      nodes.next();
    }
    // Without this, a second node naming the same group file would be refused as if the file
    // contained itself.
    expanding.pop_back();
  }
  log_errors(errors);
  return result;
}

}  // namespace detail

// ----------------------------------------------------------- data files ----

data_file open_data_file(const string& name) {
  std::string path = platform::ResolvePath(name.c_str());
  struct stat st;
  // The regular file test matters for directories, which fopen may open for reading although no
  // data can be read from them.
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  return data_file(std::fopen(path.c_str(), "rb"));
}

bool at_end(std::FILE* f) { return std::feof(f) || std::ferror(f); }

chance_pairs::chance_pairs(std::FILE* f, bool end_in_numbers) : f_(f), end_in_numbers_(end_in_numbers) {
  line_.read_file_line(f_);  // the count, not used
  line_.read_file_line(f_);
}

string chance_pairs::first_name() const {
  // get_word takes the word out of its string, so a copy is used and next() still finds the whole
  // line.
  string l = line_;
  return l.get_word(' ');
}

bool chance_pairs::next(string& name, string& chance, string& variant) {
  const string end("END_OF_FILE");
  // A name line read at the end of the file, or a pair cut short by it,
  // ends the list as the end marker does.
  if (line_ == end || (line_.length() == 0 && at_end(f_))) return false;
  name = line_.get_word(' ');
  string numbers;
  numbers.read_file_line(f_);
  if ((end_in_numbers_ && numbers == end) || (numbers.length() == 0 && at_end(f_))) return false;
  chance = numbers.get_word(' ');
  variant = numbers.get_word(' ');
  // Reads one line ahead: after "fighter" and "30 1" have been returned, line_ already holds the
  // following name, ready for the end test of the next call.
  line_.read_file_line(f_);
  return true;
}

// Moves the list's own position, so it must not be called from inside a walk over the same list.
// Of duplicate entries only the first is ever found, and the list keeps ownership of it.
unit_descripter* find_unit_type(unit_list* types, const string& name, const Integer* variant) {
  if (!types || types->is_empty()) return nullptr;
  types->rewind();
  for (;;) {
    unit_descripter* t = types->item();
    if (t->GXB_name == name && (!variant || t->Variant == *variant)) return t;
    if (types->at_end()) return nullptr;
    types->next();
  }
}

}  // namespace scengen
