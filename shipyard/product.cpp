#include "shipyard/product.h"

namespace shipyard {

namespace {

// Walks a line from its first order to its last, leaving it on the last.
template <class Fn>
void Walk(list<order>& line, Fn fn) {
  if (line.is_empty()) return;
  line.rewind();
  for (;;) {
    fn(*line.item());
    if (line.at_end()) return;
    line.next();
  }
}

}  // namespace

construction_bay::budget* construction_bay::budget_of(int Category) {
  switch (Category) {
    case 0: return &Fighters;
    case 1: return &Warships;
    case 2: return &Civilians;
    default: return nullptr;
  }
}

void construction_bay::order_unit(unit_descripter& New_unit) {
  budget* b = budget_of(New_unit.Category);
  if (!b) return;
  if (b == &Civilians && b->rate == 0) {
    // No civilian budget is set: civilian craft cost nothing.
    b->line.append(new order{&New_unit, 0, true});
    return;
  }
  const Longint left = b->rate - b->used;
  Longint paid;
  if (left < New_unit.Cost) {
    // Paid in part by what is left, or by nothing once the budget is spent
    // (or was lowered below what is spent).
    paid = left > 0 ? left : 0;
    b->construction += paid;
  } else {
    paid = New_unit.Cost;
  }
  b->used += paid;
  b->line.append(new order{&New_unit, paid});
}

void construction_bay::cancel_unit(int Category) {
  budget* b = budget_of(Category);
  if (!b || b->line.is_empty() || !b->line.item()) return;
  const order& o = *b->line.item();
  b->used -= o.Paid;
  if (!o.paid_in_full()) b->construction -= o.Paid;
  b->line.remove_item();
}

void construction_bay::construct_units() {
  Integer id = 0;
  for (list<order>* line : {&Warship_line, &Fighter_line, &Civilian_line}) {
    list<order> unpaid;
    while (!line->is_empty()) {
      line->rewind();
      order* o = line->item();
      line->omit_item();
      if (!o->paid_in_full()) {
        unpaid.append(o);
        continue;
      }
      auto* u = new unit;
      u->Location = Fleet.Map_hex;
      u->Id = id;
      id = tools::Wrap16(id + 1);
      u->Unit_type = o->Class;
      Fleet.Units.append(u);
      delete o;
    }
    *line = std::move(unpaid);
  }
}

Integer construction_bay::hangers_available() {
  Integer total = 0;
  auto add = [&](const order& o) { total = tools::Wrap16(total + o.Class->Hanger_space); };
  Walk(Warship_line, add);
  Walk(Civilian_line, add);
  return total;
}

Integer construction_bay::hangers_used() {
  Integer total = 0;
  Walk(Fighter_line, [&](const order& o) { total = tools::Wrap16(total + o.Class->Hanger_space_needed); });
  Walk(Civilian_line, [&](const order& o) {
    if (o.Class->Hanger_space == 0) total = tools::Wrap16(total + o.Class->Hanger_space_needed);
  });
  return total;
}

}  // namespace shipyard
