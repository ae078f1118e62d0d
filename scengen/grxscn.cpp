/*
 * Runs the generation from the command line: the configuration names the files, the descripter
 * file fills a list of unit types, the chance file sets their chances, and the generator places
 * units of those types, which are then written out. The order matters, since chances can only be
 * stored in types already loaded. A configuration, descripter or chance file that cannot be
 * opened, or an output that cannot be written, goes to tools::fatal. Errors in the groupings data
 * are only logged, and the scenario is still written.
 */
#include "scengen/grxscn.h"

#include "platform/console.h"
#include "platform/crand.h"
#include "platform/dosfile.h"
#include "scengen/editor.h"
#include "tools/screen.h"

namespace scengen {

namespace {

// Values are 1-based positions in the table below, so "*OUTPUT_FILENAME", its sixth entry, gives
// kCfgOutput. Both must change together.
enum ConfigurationKey { kCfgEof = 1, kCfgEol, kCfgChance, kCfgDescripter, kCfgGroupings, kCfgOutput };

const string* configuration_keywords() {
  static const string table[] = {"*EOF", "*EOL", "*CHANCE_FILENAME", "*DESCRIPTER_FILENAME", "*GROUPINGS_FILENAME",
                                  "*OUTPUT_FILENAME", ""};
  return table;
}

enum DescripterKey {
  kDesEof = 1,
  kDesEol,
  kDesGxbName,
  kDesCost,
  kDesLaunchBays,
  kDesBomberBays,
  kDesInternalBays,
  kDesExternalBays,
  kDesHullType,
  kDesJumpCoil,
  kDesJumpDrive,
  kDesName,
  kDesVariant,
  kDesNewUnit,
};

// Same order as DescripterKey; the empty string marks the end of the table.
const string* descripter_keywords() {
  static const string table[] = {"*EOF",          "*EOL",       "+GXB_name",  "+Cost",  "+Launch_bays",
                                 "+Bomber_bays",  "+Internal_bays", "+External_bays", "+Hull_type", "+Jump_coil",
                                 "+Jump_drive",   "+Name",      "+Variant",   "+New_unit", ""};
  return table;
}

// Callers use the result without a test, so they rely on fatal not returning.
data_file open_or_fatal(const string& file, const char* what) {
  data_file f = open_data_file(file);
  if (!f) tools::fatal((string("Error: can't read ") + what + " [" + file + "]!").c_str());
  return f;
}

// Reads the three data files, generates the groupings file and writes the
// scenario.
void generate_from(const configuration& c, const string& groupings_file) {
  // Declared before the placed units, so it outlives the objects built from its entries.
  unit_list types;
  read_descripter_file(c.Descripter_file, types);
  read_chance_file(c.Chance_file, types);
  command_list placed;
  // The file comes from the argument; c.Groupings_file is not consulted here.
  std::unique_ptr<command_list> generated = generate_scenario(groupings_file, &types);
  while (!generated->is_empty()) {
    generated->rewind();
    drawing_command* unit = generated->item();
    // Takes the unit out without deleting it, so ownership passes to the other list. Working from
    // the front keeps the placement order.
    generated->omit_item();
    placed.append(unit);
  }
  generated.reset();
  write_scenario(c.Output_file, placed);
}

}  // namespace

void read_configuration(const string& file, configuration& c) {
  data_file opened = open_or_fatal(file, "configuration file");
  std::FILE* f = opened.get();
  for (;;) {
    string line;
    line.read_file_line(f);
    // An empty line alone does not end the reading; it must also be the end of the file. Blank
    // lines in the middle fall through to the default case.
    if (line.length() == 0 && at_end(f)) break;  // the end of the file ends it as "*EOF" does
    string key = line.get_word(' ');
    int k = tools::string_match(configuration_keywords(), key);
    if (k == kCfgEof) break;
    // Keys may come in any order, and when one is repeated the later value stands.
    string value = line.get_word(' ');
    switch (k) {
      case kCfgChance: c.Chance_file = value; break;
      case kCfgDescripter: c.Descripter_file = value; break;
      case kCfgGroupings: c.Groupings_file = value; break;
      case kCfgOutput: c.Output_file = value; break;
      default: break;  // "*EOL", comments and anything else
    }
  }
}

// Collects one unit at a time in record, which is stored only when the next "+GXB_name" or "*EOF"
// is met. Any other ending, such as the end of the file or a word not in the table, leaves the
// unit in progress out of the list.
void read_descripter_file(const string& file, unit_list& types) {
  data_file opened = open_or_fatal(file, "descripter file");
  std::FILE* f = opened.get();
  const string* table = descripter_keywords();
  bool none_started = true;
  unit_descripter record;
  string line;
  line.read_file_line(f);
  auto word = [&] { return line.get_word(' '); };
  auto number = [&] { return atol16(line.get_word(' ').c_str()); };
  for (;;) {
    string w = word();
    // A used-up line is followed by the next one; empty lines are skipped,
    // and so are the words of a line that begins with a blank.
    bool ended = false;
    while (w.length() == 0) {
      // Tested only once the line's words are used up, so a last line without a line end is still
      // read in full.
      if (at_end(f)) {
        ended = true;
        break;
      }
      line.read_file_line(f);
      w = word();
    }
    if (ended) break;
    int k = tools::string_match(table, w);
    if (k == kDesEof) {
      if (!none_started) types.append(new unit_descripter(record));
      break;
    }
    if (k == 0 || k == kDesEol || k == kDesNewUnit) break;
    switch (k) {
      case kDesGxbName:
        if (!none_started) types.append(new unit_descripter(record));
        none_started = false;
        // Starts from defaults, so a field the new unit does not give is not carried over from the
        // one before.
        record = unit_descripter();
        record.GXB_name = word();
        break;
      case kDesCost: record.Cost = number(); break;
      case kDesLaunchBays: record.Launch_bays = number(); break;
      case kDesBomberBays: record.Bomber_bays = number(); break;
      case kDesInternalBays: record.Internal_bays = number(); break;
      case kDesExternalBays: record.External_bays = number(); break;
      case kDesHullType: record.Hull_type = word(); break;
      // A flag: its presence sets it, and the next word is read as a keyword.
      case kDesJumpCoil: record.Jump_coil = 1; break;
      case kDesJumpDrive: record.Jump_drive = 1; break;
      case kDesName: record.Name = word(); break;
      case kDesVariant: record.Variant = number(); break;
      default: break;
    }
  }
}

void read_chance_file(const string& file, unit_list& types) {
  data_file f = open_or_fatal(file, "chance file");
  chance_pairs pairs(f.get(), true);
  string name, chance, variant;
  while (pairs.next(name, chance, variant)) {
    Integer v = atol16(variant.c_str());
    // Pairs that match no loaded type and variant are passed over without a message, unlike those
    // in a node's chance file.
    if (unit_descripter* t = find_unit_type(&types, name, &v)) t->Chance = atol16(chance.c_str());
  }
}

void write_scenario(const string& file, command_list& units) {
  std::string path = platform::ResolvePath(file.c_str());
  std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "wb");
  if (!f) tools::fatal((string("Error: can't write output file [") + file + "]!").c_str());
  // Line ends are written out as CR LF because binary mode translates nothing. With no units
  // placed, the file consists of these two lines.
  std::fputs("#GXB file created by randomizer V2.0\r\n", f);
  std::fputs("# Generated by GRXSCN from a groupings file\r\n", f);
  if (!units.is_empty()) {
    units.rewind();
    for (;;) {
      units.item()->write(f);
      if (units.at_end()) break;
      units.next();
    }
  }
  // Read before fclose, after which f may not be used. The close is checked too, since buffered
  // data may reach the disk only then and fail.
  bool failed = std::ferror(f) != 0;
  if (std::fclose(f) != 0 || failed) tools::fatal((string("Error: can't write output file [") + file + "]!").c_str());
}

void generate_and_write(const string& groupings_file) {
  configuration c;
  read_configuration(kConfigurationFile, c);
  generate_from(c, groupings_file);
}

void grxscn_main(const std::vector<std::string>& args) {
  groupings_keywords();
  // The error log holds the errors of one run.
  platform::DeleteFile(kErrorLog);
  // Seeds the generator before anything is drawn from it.
  platform::CSrandTime();
  if (args.empty() || args[0] != "external") {
    platform::ConsoleWriteLn(kRefusal);
    return;
  }
  // The arguments start after the program's name: args[0] is the command word and args[1] the
  // groupings file.
  string groupings_file = args.size() > 1 ? args[1].c_str() : "";
  // Declared before the editor, whose screen is given this font's address, so the font is
  // destroyed after it.
  tools::font font;
  string font_file(kFontFile);
  font.load(font_file);
  editor ed;
  configuration c;
  read_configuration(kConfigurationFile, c);
  ed.set_up(font);
  generate_from(c, groupings_file);
}

}  // namespace scengen
