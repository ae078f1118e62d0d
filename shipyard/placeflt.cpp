/*
 * Turns a built fleet into the text of a scenario file, with one vessel line per unit. place_fleet
 * loads the class names and their variant counts, has the player name the output file, then choose
 * a formation. The formation code fills a list of points, which is walked in step with the units.
 * The text is gathered in one string and written only at the end.
 */
#include "shipyard/placeflt.h"

#include <cstdio>

#include "platform/crand.h"
#include "platform/dosfile.h"
#include "platform/exitchain.h"
#include "platform/tconsole.h"
#include "randgen/GRXSTRAT.h"
#include "shipyard/shipyard.h"

namespace shipyard {

using tools::point;

namespace {

// The third header line's figure: a one-sided file has no side separation.
constexpr int kSide_separation = 0;

void Print(const char* text) { std::fputs(text, stdout); }

// Asks for the fleet file's name until a file of that name can be created
// (as given, no suffix added; an old file is replaced).
std::FILE* CreateFleetFile() {
  for (;;) {
    platform::ConsoleClearScreen();
    platform::ConsoleFlushKeys();
    Print("Please enter a filename for saving this fleet.\n");
    Print("Don't forget to add the .GXB suffix to the filename.\n");
    std::string name;
    if (!randgen::read_answer(name)) end_of_input();
    // An empty name counts as a failed creation. Mode "wb" empties an old file at once, before a
    // formation is chosen, and keeps the bytes made by dos_text unchanged.
    std::FILE* out = name.empty() ? nullptr : std::fopen(platform::ResolvePath(name).c_str(), "wb");
    if (out) return out;
    Print("Error: cannot create file!\n");
    Print("Press any key to try again.\n");
    if (randgen::get_key() == platform::kEndOfInput) end_of_input();
  }
}

}  // namespace

void read_type_table(std::FILE* In, std::vector<string>& Type_table) {
  randgen::chance_table table;
  if (In) randgen::read_chance_file(In, table);
  Type_table = table.Type_table;
}

Integer variant_count(const std::vector<string>& Type_table, const std::vector<Integer>& Counts,
                      const string& Class_name) {
  // Counts runs parallel to Type_table, so the shorter one bounds the search; with three names and
  // two counts, the third class gets 0. The first of two equal names wins.
  for (std::size_t i = 0; i < Type_table.size() && i < Counts.size(); ++i)
    if (Type_table[i] == Class_name) return Counts[i];
  return 0;
}

void place_fleet(fleet& Fleet) {
  platform::CSrandTime();
  const int count = Fleet.Units.population();
  // Ends before a file name is asked for, so an empty fleet replaces no old file.
  if (count == 0) platform::Halt(0);

  std::vector<string> Type_table;
  std::FILE* in = randgen::open_data_file("chance.dat");
  read_type_table(in, Type_table);
  if (in) std::fclose(in);
  std::vector<Integer> Counts;
  in = randgen::open_data_file("variants.dat");
  // Needs Type_table filled first, since the counts are matched to its positions.
  randgen::read_variants(in, Type_table, Counts);
  if (in) std::fclose(in);

  std::FILE* out = CreateFleetFile();

  platform::ConsoleClearScreen();
  platform::ConsoleFlushKeys();
  Print("Graxor formation placement v0.22a 04/22/96.\n");
  std::printf("Number of units in squadron: %d.\n", count);
  Print("Today's word(s) of wisdom:\n\n");
  std::printf("%s\n", tools::early::proverb().c_str());
  Print("\n\n");
  Print("Please enter your choice from the following menu:\n\n");
  Print("1) Random positioning.\n");
  Print("2) Grid.\n");
  Print("3) A different kind of grid.\n");
  Print("4) A circular pattern.\n");
  Print("5) A fuzzy circle.\n");
  Print("6) Not a spiral, but maybe someday.\n");
  Print("Anything else) Oh my god, I can't make up my mind, please do it for me!\n");
  const int Choice = randgen::get_key();

  std::vector<list<point>> side(1);
  // One point per unit, so that the loop below can advance both lists together.
  for (int i = 0; i < count; ++i) side[0].append(new point);

  std::string file = "# Random formation generator v0.21a\n";
  file += "# Number of units = " + std::to_string(count) + "\n";
  file += "# Side separation = " + std::to_string(kSide_separation) + "\n";
  char kind;
  if (Choice >= '1' && Choice <= '5') {
    // The key '3' gives kind 2; the kinds count from 0.
    kind = static_cast<char>(Choice - '1');
  } else {
    int drawn = platform::CRandN(randgen::kFormationKinds);
    kind = static_cast<char>(drawn);
  }
  randgen::lay_out_formation(kind, side, count, file);

  side[0].rewind();
  Fleet.Units.rewind();
  for (int i = 0; i < count; ++i) {
    const unit& u = *Fleet.Units.item();
    const string& name = u.Unit_type->Class_name;
    const Integer variants = variant_count(Type_table, Counts, name);
    const int variant = platform::CRandN(variants);
    const point p = *side[0].item();
    // The shift by one turns a draw of 0 into "+ai 1".
    const int ai = platform::CRandN(3) + 1;
    file += "*ves +type ";
    file += name.c_str();
    file += " +var " + std::to_string(variant);
    file += " +pos " + std::to_string(p.x()) + " " + std::to_string(p.y());
    file += " +dir 0 +side 0";
    file += " +ai " + std::to_string(ai);
    file += " -end\n";
    side[0].next();
    Fleet.Units.next();
  }

  const std::string text = randgen::dos_text(file);
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // fclose stands first so that the file is closed even after a short write; it also reports
  // buffered data that could not be flushed.
  if (std::fclose(out) != 0 || !written) {
    tools::early::log("Error: cannot write the fleet file", 1);
    platform::Halt(1);
  }
}

}  // namespace shipyard
