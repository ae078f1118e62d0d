// The fleet builder's records: a class of the catalogue, a built unit and
// the fleet that holds the built units.
#pragma once

#include "tools/tools.h"
#include "tools/tools_old.h"

namespace shipyard {

using tools::Integer;
using tools::list;
using tools::Longint;
using tools::string;

// One class of the catalogue (shipcost.dat).
struct unit_descripter {
  Integer Hanger_space = 0;         // the hangar room a unit of the class provides
  Integer Hanger_space_needed = 0;  // the room it needs in a hangar
  Integer Strategic_speed = 0;      // not set by the catalogue, not read here
  Integer Id = 0;                   // likewise
  Integer Category = 0;             // budget and line: 0 fighter, 1 warship, 2 civilian
  Integer Class = 0;                // the order group that offers it
  string Class_name;                // its keyword behind "+type"
  Integer Cost = 0;                 // its price in GMU
  bool operator==(const unit_descripter& o) const { return Class_name == o.Class_name; }
};

// A built unit; its class belongs to the catalogue.
struct unit {
  tools::hexagon Location;
  string Name;
  Integer Id = 0;
  const unit_descripter* Unit_type = nullptr;
  bool operator==(const unit& o) const { return Id == o.Id; }
};

// A fleet; the fleet builder reads only Map_hex and fills only Units.
struct fleet {
  Integer Id = 0;
  Integer Number_of_hexes_moved = 0;
  tools::hexagon Map_hex;
  tools::hexagon Original_hex;
  list<tools::hexagon> Hexes_moved;
  Integer Owner = 0;
  list<unit> Units;
};

}  // namespace shipyard
