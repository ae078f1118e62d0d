// The fleet builder's construction bay (payments, refunds, hangar totals,
// construction), its catalogue reader and the variant counts of placement.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shipyard/placeflt.h"
#include "shipyard/product.h"
#include "shipyard/shipyard.h"
#include "tests/unit/tools_support.h"

namespace {

using shipyard::construction_bay;
using shipyard::unit_descripter;

unit_descripter Class(const char* name, int category, int cost, int space = 0, int needed = 0) {
  unit_descripter c;
  c.Class_name = name;
  c.Category = static_cast<tools::Integer>(category);
  c.Cost = static_cast<tools::Integer>(cost);
  c.Hanger_space = static_cast<tools::Integer>(space);
  c.Hanger_space_needed = static_cast<tools::Integer>(needed);
  return c;
}

// The figures of the main menu: used, construction and number of orders of
// each line.
std::string Figures(construction_bay& bay) {
  bay.hangers_available();  // as the menu: every line on its last order
  bay.hangers_used();
  auto line = [](const char* name, long used, long construction, int orders) {
    return std::string(name) + " " + std::to_string(used) + "/" + std::to_string(construction) + " x" +
           std::to_string(orders) + " ";
  };
  return line("W", bay.Warship_used, bay.Warship_construction, bay.Warship_line.population()) +
         line("F", bay.Fighter_used, bay.Fighter_construction, bay.Fighter_line.population()) +
         line("C", bay.Civilian_used, bay.Civilian_construction, bay.Civilian_line.population());
}

// Steps of a session: a class ordered ("+w") or a line's last order taken
// back ("-1"), then the figures afterwards.
TEST(ShipyardBay, OrdersPayWhatIsLeftAndCancelsRefundWhatTheyPaid) {
  unit_descripter warship = Class("cruiser", 1, 3000);
  unit_descripter fighter = Class("hornet", 0, 1000);
  unit_descripter freighter = Class("largefreighter", 2, 400);
  unit_descripter other = Class("jumpgate", 3, 100);
  struct Step {
    const char* action;
    const char* figures;
  };
  const Step steps[] = {
      {"+w", "W 3000/0 x1 F 0/0 x0 C 0/0 x0 "},
      {"+w", "W 5000/2000 x2 F 0/0 x0 C 0/0 x0 "},  // paid 2000 of 3000
      {"+w", "W 5000/2000 x3 F 0/0 x0 C 0/0 x0 "},  // the budget is spent: paid nothing
      {"-1", "W 5000/2000 x2 F 0/0 x0 C 0/0 x0 "},  // nothing paid, nothing refunded
      {"-1", "W 3000/0 x1 F 0/0 x0 C 0/0 x0 "},     // the 2000 come back
      {"-1", "W 0/0 x0 F 0/0 x0 C 0/0 x0 "},        // a single warship order can be taken back
      {"-1", "W 0/0 x0 F 0/0 x0 C 0/0 x0 "},        // an empty line: nothing
      {"+f", "W 0/0 x0 F 1000/0 x1 C 0/0 x0 "},
      {"-0", "W 0/0 x0 F 0/0 x0 C 0/0 x0 "},        // a single fighter order: its full cost back
      {"+c", "W 0/0 x0 F 0/0 x0 C 0/0 x1 "},        // no civilian budget: the figures stay
      {"-2", "W 0/0 x0 F 0/0 x0 C 0/0 x0 "},
      {"+o", "W 0/0 x0 F 0/0 x0 C 0/0 x0 "},        // a category without a budget
      {"-7", "W 0/0 x0 F 0/0 x0 C 0/0 x0 "},
  };
  construction_bay bay;
  for (const Step& s : steps) {
    const std::string a = s.action;
    if (a == "+w") bay.order_unit(warship);
    else if (a == "+f") bay.order_unit(fighter);
    else if (a == "+c") bay.order_unit(freighter);
    else if (a == "+o") bay.order_unit(other);
    else bay.cancel_unit(a[1] - '0');
    EXPECT_EQ(Figures(bay), s.figures) << "after " << a;
  }
}

TEST(ShipyardBay, ABudgetLoweredBelowItsSpendingPaysNothingAndRefundsNothingExtra) {
  unit_descripter warship = Class("frigate", 1, 1500);
  construction_bay bay;
  bay.order_unit(warship);
  bay.order_unit(warship);  // 3000 of 5000
  bay.Warship_rate = 1000;  // what is spent stays
  bay.order_unit(warship);
  EXPECT_EQ(Figures(bay), "W 3000/0 x3 F 0/0 x0 C 0/0 x0 ");
  bay.cancel_unit(1);
  bay.cancel_unit(1);
  EXPECT_EQ(Figures(bay), "W 1500/0 x1 F 0/0 x0 C 0/0 x0 ");
}

TEST(ShipyardBay, OnlyOrdersPaidInFullAreBuilt) {
  unit_descripter cruiser = Class("cruiser", 1, 3000);
  unit_descripter hornet = Class("hornet", 0, 2000);
  unit_descripter liner = Class("liner", 2, 500);
  unit_descripter skiff = Class("skiff", 2, 0);
  construction_bay bay;
  bay.Fleet.Map_hex = tools::hexagon(4, 7);
  bay.order_unit(cruiser);  // paid
  bay.order_unit(cruiser);  // 2000 of 3000: not built, the first one is
  bay.order_unit(hornet);   // paid
  bay.order_unit(hornet);   // 1500 of 2000
  bay.order_unit(liner);    // no civilian budget: free
  bay.order_unit(skiff);    // costs nothing
  bay.construct_units();
  std::string built;
  bay.Fleet.Units.rewind();
  for (int i = 0; i < bay.Fleet.Units.population(); ++i) {
    const shipyard::unit& u = *bay.Fleet.Units.item();
    built += std::to_string(u.Id) + ":" + u.Unit_type->Class_name.c_str() + " ";
    EXPECT_EQ(u.Location, tools::hexagon(4, 7));
    EXPECT_EQ(u.Name, "");
    bay.Fleet.Units.next();
  }
  EXPECT_EQ(built, "0:cruiser 1:hornet 2:liner 3:skiff ");
  // The unpaid orders stay on their lines, with what they paid.
  EXPECT_EQ(Figures(bay), "W 5000/2000 x1 F 3500/1500 x1 C 0/0 x0 ");
}

TEST(ShipyardBay, HangarTotalsOfCarriersAndCraftWithoutAHangar) {
  unit_descripter carrier = Class("carrier", 1, 100, 24, 0);
  unit_descripter aux = Class("auxcarrier", 2, 0, 24, 5);   // has a hangar: its need is not counted
  unit_descripter shuttle = Class("shuttlecraft", 2, 0, 0, 1);
  unit_descripter fighter = Class("hornet", 0, 10, 3, 2);   // a fighter's own hangar is never counted
  construction_bay bay;
  EXPECT_EQ(bay.hangers_available(), 0);
  EXPECT_EQ(bay.hangers_used(), 0);
  for (auto* c : {&carrier, &aux, &shuttle, &shuttle, &fighter, &fighter, &fighter}) bay.order_unit(*c);
  EXPECT_EQ(bay.hangers_available(), 48);
  EXPECT_EQ(bay.hangers_used(), 8);
  // The totals leave each line on its last order, which a cancel takes.
  bay.Civilian_line.rewind();
  bay.hangers_used();
  bay.cancel_unit(2);
  EXPECT_EQ(bay.hangers_used(), 7);
}

class ShipyardCatalogue : public toolstest::ToolsTest {
 protected:
  void Read(const std::string& text, shipyard::catalogue& cat) {
    dir_.Write("shipcost.dat", text);
    std::FILE* f = std::fopen("shipcost.dat", "rb");
    shipyard::read_catalogue(f, cat);
    std::fclose(f);
  }
};

std::string Menu(int entries) {
  std::string s = std::to_string(entries) + "\n";
  for (int i = 0; i < entries; ++i) s += "entry " + std::to_string(i) + "\n";
  return s;
}

TEST_F(ShipyardCatalogue, GroupsInFileOrder) {
  shipyard::catalogue cat;
  Read(Menu(14) + "hornet\r\n0 0 0 1 90\r\ncarrier\r\n1 4 24 0 7000\r\ngraxor\r\n0 0 0 1 200\r\nEND_OF_FILE\r\nskiff\r\n2 7 0 1 10\r\n",
       cat);
  EXPECT_EQ(cat.Menu_count, 14);
  EXPECT_EQ(cat.Main_menu[13], "entry 13");
  ASSERT_EQ(cat.Number_of_unit_types, 8);
  ASSERT_EQ(cat.Unit_types[0].population(), 2);
  cat.Unit_types[0].rewind();
  cat.Unit_types[0].next();
  EXPECT_EQ(cat.Unit_types[0].item()->Class_name, "graxor");
  cat.Unit_types[4].rewind();
  const unit_descripter& c = *cat.Unit_types[4].item();
  EXPECT_EQ(c.Category, 1);
  EXPECT_EQ(c.Hanger_space, 24);
  EXPECT_EQ(c.Cost, 7000);
  EXPECT_TRUE(cat.Unit_types[7].is_empty());  // after END_OF_FILE nothing is read

  shipyard::catalogue noEnd;
  Read(Menu(13) + "hornet\n0 0 0 1 90", noEnd);  // no END_OF_FILE: its end
  EXPECT_EQ(noEnd.Unit_types[0].population(), 1);
}

TEST_F(ShipyardCatalogue, BadCataloguesAreFatal) {
  struct Case {
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {Menu(12), "Error: shipcost.dat holds 12 menu entries, at least 13 are needed"},
      {"", "Error: shipcost.dat holds 0 menu entries, at least 13 are needed"},
      {Menu(13) + "hornet\n0 7 0 1 90\n", "Error: class hornet of shipcost.dat lies outside the order groups"},
      {Menu(13) + "hornet\n0 -1 0 1 90\n", "Error: class hornet of shipcost.dat lies outside the order groups"},
      {Menu(13) + "hornet\n0 0 0 1 -90\n", "Error: class hornet of shipcost.dat has a negative cost"},
  };
  for (const auto& c : cases) {
    shipyard::catalogue cat;
    std::string log = Fatal([&] { Read(c.text, cat); });
    EXPECT_EQ(log.substr(log.rfind("\r\n") + 2), c.message);
  }
}

TEST(ShipyardPlacement, AClassThatNoFileNamesHasNoVariants) {
  const std::vector<tools::string> table = {"graxor", "hornet", "wyvern"};
  const std::vector<tools::Integer> counts = {6, 3};  // variants.dat named only two
  EXPECT_EQ(shipyard::variant_count(table, counts, "hornet"), 3);
  EXPECT_EQ(shipyard::variant_count(table, counts, "wyvern"), 0);
  EXPECT_EQ(shipyard::variant_count(table, counts, "frigate"), 0);
  EXPECT_EQ(shipyard::variant_count(table, counts, "Graxor"), 0);
}

}  // namespace
