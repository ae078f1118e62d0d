// The construction bay: three budgets in GMU (fighters, warships,
// civilian craft), a line of orders for each, and the construction that
// turns the paid orders into the units of a fleet.
//
// An order that its budget cannot pay in full takes what is left of the
// budget (nothing once the budget is spent) and stays on its line unbuilt;
// what it paid is kept as the line's construction amount. Cancelling an
// order gives back exactly what that order paid. Civilian craft cost
// nothing while no civilian budget is set (a civilian rate of 0): such
// orders are built and leave the civilian figures as they are.
#pragma once

#include "shipyard/units.h"

namespace shipyard {

// One order of a line: the catalogue's class (not owned), the GMU the
// order has paid, and whether it was free (a civilian order taken while no
// civilian budget was set).
struct order {
  const unit_descripter* Class = nullptr;
  Longint Paid = 0;
  bool Free = false;
  bool paid_in_full() const { return Free || Paid >= Class->Cost; }
  bool operator==(const order& o) const { return Class == o.Class && Paid == o.Paid && Free == o.Free; }
};

class construction_bay {
 public:
  construction_bay() = default;

  // Pays for one unit of the class from its category's budget and appends
  // the order to that category's line; a class of another category changes
  // nothing.
  void order_unit(unit_descripter& New_unit);
  // Takes back the current order (the last one, after the hangar totals) of
  // the category's line and refunds what it paid.
  void cancel_unit(int Category);
  // Turns every order paid in full into a unit of Fleet, warships first,
  // then fighters, then civilians; orders not paid in full stay on their
  // lines.
  void construct_units();
  // The hangar room the warship and civilian orders provide, and the room
  // the fighters and the civilian craft without a hangar of their own
  // need. Both leave each line they walk on its last order.
  Integer hangers_available();
  Integer hangers_used();

  Longint Warship_construction = 0;
  Longint Fighter_construction = 0;
  Longint Civilian_construction = 0;
  Longint Warship_rate = 5000;
  Longint Fighter_rate = 3500;
  Longint Warship_used = 0;
  Longint Fighter_used = 0;
  Longint Civilian_rate = 0;
  Longint Civilian_used = 0;
  list<order> Warship_line;
  list<order> Fighter_line;
  list<order> Civilian_line;
  fleet Fleet;

 private:
  struct budget {
    Longint& rate;
    Longint& used;
    Longint& construction;
    list<order>& line;
  };
  // The budget of a category; null for a category that has none.
  budget* budget_of(int Category);
  budget Fighters{Fighter_rate, Fighter_used, Fighter_construction, Fighter_line};
  budget Warships{Warship_rate, Warship_used, Warship_construction, Warship_line};
  budget Civilians{Civilian_rate, Civilian_used, Civilian_construction, Civilian_line};
};

}  // namespace shipyard
