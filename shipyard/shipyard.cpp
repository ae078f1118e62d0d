/*
 * Runs the fleet builder from the catalogue to the finished fleet. main reads shipcost.dat, then
 * repeats the production menu, whose entries order units, cancel orders or change budgets in one
 * construction_bay. The last entry ends the buying; the bay then builds its paid orders and
 * place_fleet writes them out. Orders and built units point to classes held by the catalogue, so
 * the catalogue must outlive both.
 */
#include "shipyard/shipyard.h"

#include <cstdio>
#include <string>

#include "platform/exitchain.h"
#include "platform/tconsole.h"
#include "randgen/GRXSTRAT.h"
#include "shipyard/placeflt.h"
#include "shipyard/product.h"

namespace shipyard {

namespace {

// Entries of the main menu by their place.
constexpr int kCancelFighter = 7;
constexpr int kCancelWarship = 8;
constexpr int kCancelCivilian = 9;
// Entries count from 'a' as 0, so the budgets are reached with 'k'.
constexpr int kBudgets = 10;

[[noreturn]] void Fatal(const std::string& message) {
  tools::early::log(message.c_str(), 1);
  platform::Halt(platform::kExitFailure);
}

void Print(const char* text) { std::fputs(text, stdout); }

// The menu loops read their keys through this, so an ended input stops the program instead of
// leaving them waiting for a valid key forever.
int Key() {
  const int key = randgen::get_key();
  if (key == platform::kEndOfInput) end_of_input();
  return key;
}

string Line(std::FILE* In) {
  string s;
  s.read_file_line(In);
  return s;
}

// The two totals also move the fighter, warship and civilian lines to their last orders.
// cancel_unit removes the current order, so it is this call before each main menu choice that
// makes a cancellation hit the newest one.
void PrintHangers(construction_bay& bay) {
  const int available = bay.hangers_available();
  const int used = bay.hangers_used();
  std::printf("Hangers_available: %d  Hangers_used: %d\n", available, used);
}

// The order menu of a group; a letter of a listed class orders it.
void OrderMenu(construction_bay& bay, catalogue& cat, int g) {
  platform::ConsoleClearScreen();
  std::printf("%s\n", cat.Main_menu[static_cast<std::size_t>(g)].c_str());
  PrintHangers(bay);
  Print("a) Return to Main Menu\n");
  list<unit_descripter>& classes = cat.Unit_types[static_cast<std::size_t>(g)];
  std::vector<unit_descripter*> listed;
  // at_end is tested after printing, so the last class is shown too; that order needs a list with
  // at least one item.
  if (!classes.is_empty()) {
    classes.rewind();
    for (;;) {
      unit_descripter* c = classes.item();
      std::printf("%c) %s GMU cost:%d  Hanger space:%d, Hanger capacity:%d\n",
                  static_cast<char>('b' + listed.size()), c->Class_name.c_str(), c->Cost, c->Hanger_space_needed,
                  c->Hanger_space);
      listed.push_back(c);
      if (classes.at_end()) break;
      classes.next();
    }
  }
  Print("Your choice?\n");
  for (;;) {
    const int key = Key();
    if (key == 'a') return;
    // Only the letters b to z can name a class.
    const int index = key - 'b';
    // The letters follow the order of listed: 'd' gives index 2, the third class. Other keys are
    // ignored and the menu keeps waiting.
    if (key >= 'b' && key <= 'z' && index < static_cast<int>(listed.size())) {
      bay.order_unit(*listed[static_cast<std::size_t>(index)]);
      return;
    }
  }
}

void BudgetMenu(construction_bay& bay) {
  platform::ConsoleClearScreen();
  Print("a)Return to Main Menu\n");
  std::printf("b)Fighter GMU rate: %d\n", static_cast<int>(bay.Fighter_rate));
  std::printf("c)Warship GMU rate: %d\n", static_cast<int>(bay.Warship_rate));
  std::printf("d)Civilian GMU rate: %d\n", static_cast<int>(bay.Civilian_rate));
  Print("\n\nWhat is your selection");
  for (;;) {
    int key = Key();
    if (key >= 'A' && key <= 'D') key = key - 'A' + 'a';
    if (key < 'a' || key > 'd') continue;
    if (key == 'a') return;
    Print("\nPlease enter the new rate:\n");
    std::string answer;
    randgen::read_answer(answer);
    // A rate is a 16-bit number, kept widened with its sign; an answer
    // without a number leaves the rate as it was.
    int value = 0;
    if (randgen::scan_numbers(answer.c_str(), &value, 1) != 1) return;
    const Longint rate = value;
    // Only the rate changes; what was already spent stays. With 3000 used and a new rate of 2000,
    // later orders pay nothing until enough is cancelled. A civilian rate of 0 makes new civilian
    // orders free.
    if (key == 'b') bay.Fighter_rate = rate;
    else if (key == 'c') bay.Warship_rate = rate;
    else bay.Civilian_rate = rate;
    return;
  }
}

}  // namespace

void end_of_input() {
  Print("\nInput ended.\n");
  platform::Halt(platform::kExitFailure);
}

void read_catalogue(std::FILE* In, catalogue& cat) {
  int count = 0;
  randgen::scan_numbers(Line(In).c_str(), &count, 1);
  // A first line without a number leaves count at 0 and ends here as well.
  if (count < kMinMenuCount)
    Fatal("Error: shipcost.dat holds " + std::to_string(count) + " menu entries, at least 13 are needed");
  cat.Menu_count = static_cast<Integer>(count);
  cat.Main_menu.clear();
  for (int i = 0; i < count; ++i) cat.Main_menu.push_back(Line(In));
  // The smallest menu of 13 entries gives 7 groups, exactly kOrderGroups, so each order entry of
  // the main menu has a list to index.
  cat.Number_of_unit_types = static_cast<Integer>(count - 6);
  cat.Unit_types = std::vector<list<unit_descripter>>(static_cast<std::size_t>(cat.Number_of_unit_types));
  for (;;) {
    string name = Line(In);
    // Text on an unterminated last line still counts as a name; only an empty line at the end of
    // the file stops the reading.
    if ((std::feof(In) && name.length() == 0) || name == "END_OF_FILE") return;
    // Numbers missing from the line stay 0: "1 2 40" is category 1, group 2, hangar space 40, with
    // no room needed and no cost.
    int v[5] = {0, 0, 0, 0, 0};  // category, group, hangar space, room needed, cost
    randgen::scan_numbers(Line(In).c_str(), v, 5);
    const int category = v[0], group = v[1], space = v[2], needed = v[3], cost = v[4];
    if (group < 0 || group >= cat.Number_of_unit_types)
      Fatal(std::string("Error: class ") + name.c_str() + " of shipcost.dat lies outside the order groups");
    // A negative cost would lower the used amount with each order and so enlarge the budget.
    if (cost < 0) Fatal(std::string("Error: class ") + name.c_str() + " of shipcost.dat has a negative cost");
    auto* c = new unit_descripter;
    c->Category = static_cast<Integer>(category);
    c->Class = static_cast<Integer>(group);
    c->Hanger_space = static_cast<Integer>(space);
    c->Hanger_space_needed = static_cast<Integer>(needed);
    c->Cost = static_cast<Integer>(cost);
    c->Class_name = name;
    cat.Unit_types[static_cast<std::size_t>(group)].append(c);
    if (std::feof(In)) return;
  }
}

void main() {
  tools::early::use_early_library();
  catalogue cat;
  std::FILE* in = randgen::open_data_file("shipcost.dat");
  if (!in) Fatal("Error: cannot open shipcost.dat");
  read_catalogue(in, cat);
  std::fclose(in);

  // Declared after cat, so it is destroyed first, while the classes its orders point to still
  // exist.
  construction_bay bay;
  for (bool buying = true; buying;) {
    platform::ConsoleClearScreen();
    Print("Main Production Menu:\n");
    PrintHangers(bay);
    std::printf("Warship GMU's used(total):  %8ld(%8ld)\n", static_cast<long>(bay.Warship_used),
                static_cast<long>(bay.Warship_rate));
    std::printf("Fighter GMU's used(total):  %8ld(%8ld)\n", static_cast<long>(bay.Fighter_used),
                static_cast<long>(bay.Fighter_rate));
    std::printf("Civilian GMU's used(total): %8ld(%8ld)\n", static_cast<long>(bay.Civilian_used),
                static_cast<long>(bay.Civilian_rate));
    for (int i = 0; i < cat.Menu_count; ++i)
      std::printf("%c) %s\n", static_cast<char>('a' + i), cat.Main_menu[static_cast<std::size_t>(i)].c_str());
    Print("Your choice?\n");

    int entry = -1;
    while (entry < 0) {
      const int key = Key();
      int e = -1;
      if (key >= 'a' && key <= 'z') e = key - 'a';
      else if (key >= 'A' && key <= 'Z') e = key - 'A';
      if (e >= 0 && e < cat.Menu_count) entry = e;
    }
    // With 13 entries, 'm' is entry 12 and ends the buying, while 'l' is entry 11, matches no
    // branch and only redraws the menu.
    if (entry == cat.Menu_count - 1) buying = false;
    else if (entry == kCancelFighter) bay.cancel_unit(0);
    else if (entry == kCancelWarship) bay.cancel_unit(1);
    else if (entry == kCancelCivilian) bay.cancel_unit(2);
    else if (entry == kBudgets) BudgetMenu(bay);
    else if (entry < kOrderGroups) OrderMenu(bay, cat, entry);
  }
  // Must come before place_fleet, which sees only the units in Fleet; orders not paid in full are
  // left out.
  bay.construct_units();
  place_fleet(bay.Fleet);
}

}  // namespace shipyard
