// The records of the scenario generator: the unit type read from the
// descripter file (`unit_descripter`) and the drawing commands, the objects
// the generator places on its map. A drawing command has a location and a
// fixed set of virtual operations; three kinds derive from it:
// - `space_unit`, one placed vessel, which writes itself as one vessel line
//   of a scenario file;
// - `group_node`, one node of a groupings file, the input of the generation;
// - `place_file_command`, a named file placed on the editor's map.
#pragma once

#include <cstdint>
#include <cstdio>

#include "tools/tools.h"

namespace scengen {

using tools::Byte;
using tools::Integer;
using tools::Longint;
using tools::point;
using tools::string;

// A decimal number of the data files, read the way the C library's atol
// reads it (leading white space, an optional sign, digits; no digits give
// 0) and kept to its low 16 bits.
Integer atol16(const char* text);

// One unit type of the descripter file. Fields that the file does not set
// are 0 (strings empty).
struct unit_descripter {
  Longint Cost = 0;
  string Name;
  string GXB_name;  // the vessel keyword the scenario file carries after "+type"
  Integer Launch_bays = 0;
  Integer Bomber_bays = 0;
  Integer External_bays = 0;
  Integer Internal_bays = 0;
  Integer Chance = 0;  // weight in a random pick, set from a chance file
  Byte Jump_coil = 0;
  Byte Jump_drive = 0;
  string Hull_type;
  Integer Variant = 0;  // written after "+var"

  // Two unit types are the same type when their scenario keywords and
  // their variants are equal.
  bool operator==(const unit_descripter& o) const { return GXB_name == o.GXB_name && Variant == o.Variant; }
};

// The identifiers that tell the kinds of drawing command apart.
constexpr int kDrawingCommandId = 2;
constexpr int kSpaceUnitId = 14;
constexpr int kPlaceFileId = 34;

// Palette index of the units of a side: 30 for side 1, 31 for side 2.
constexpr Byte kSideColor[3] = {0, 30, 31};

class drawing_command {
 public:
  drawing_command() = default;
  drawing_command(const drawing_command&) = default;
  virtual ~drawing_command() = default;

  // Copies only the location: assigning one command to another through a
  // list moves it, it does not change its kind or its data.
  drawing_command& operator=(const drawing_command& o) {
    Location = o.Location;
    return *this;
  }
  // Commands of the same kind are equal (a list search finds the first of
  // a kind).
  bool operator==(const drawing_command& o) const { return type_id() == o.type_id(); }

  virtual void set_location(point p) { Location = p; }
  virtual void set_size(point) {}
  // The command's text, or null when it has none.
  virtual const char* name() const { return nullptr; }
  // Writes the command into an open file as DOS text (CR LF line ends).
  virtual void write(std::FILE*) const {}
  virtual point location() const { return Location; }
  virtual Byte color() const { return 0; }
  // Squared distance of the location from p, wrapping in 32 bits.
  virtual std::uint32_t distance_squared(point p) const;
  virtual point size() const { return point(0, 0); }
  virtual int type_id() const { return kDrawingCommandId; }
  virtual int extra_value() const { return 0; }

 protected:
  point Location;  // in map units, the units of the scenario file's "+pos"
};

class space_unit : public drawing_command {
 public:
  space_unit(unit_descripter* type, point location, int direction, int extra, char side, int eta);

  // The vessel line of a scenario file, for example
  // "*ves +type frigate +var 2 +des 65800 +AI 4 +pos 100 -50 +dir 96 +side 2 +eta 0 -end".
  void write(std::FILE* f) const override;
  Byte color() const override;
  int type_id() const override { return kSpaceUnitId; }
  int extra_value() const override { return Extra; }

  unit_descripter* Unit_type;  // in the program's list of unit types; not owned
  string Name;                 // always empty
  Integer Direction;           // heading in 384ths of a turn
  Integer Extra;
  signed char Side;
  Integer ETA;  // arrival frame, written after "+eta"
};

// Every unit the generator writes carries the designation colour 1,
// subgroup 1, number 8 and the AI level 4.
constexpr Longint kUnitDesignation = 65800;
constexpr int kUnitAIlevel = 4;

class group_node : public drawing_command {
 public:
  group_node() = default;
  void set_size(point p) override { Size = p; }
  point size() const override { return Size; }
  void set_group_file(const string& name) { Group_file = name; }

  string Name;
  string Group_file;   // the groupings file a node of type 3 expands
  string Chance_file;  // the chance file of a type 2 node, or the unit keyword with No_chance
  point Size;          // X the length or depth of a formation, Y its breadth
  Integer Population = 1;
  Integer Node_type = 3;  // 2 places units of one type, 3 expands a groupings file
  Integer Formation = 1;
  Integer Separation = 20;  // radius of the circles
  Integer Heading = 0;      // 384ths of a turn
  Integer Side = 1;
  Integer Distance = 0;  // offset of the formation's centre behind the location
  Integer ETA = 0;
  Byte No_chance = 0;
  signed char Arrive_chance = 100;  // percentage chance that the node is used at all
};

class place_file_command : public drawing_command {
 public:
  place_file_command() = default;
  place_file_command(const point* location, const string& filename);
  // Reads the entry's two lines after its type line from an open
  // drawing-command file: the four corner numbers and the file name.
  explicit place_file_command(std::FILE* f);

  const char* name() const override { return Filename.c_str(); }
  // Three lines: the type identifier, the two corners, the file name.
  void write(std::FILE* f) const override;
  // Always at least 32000 squared minus 32768: never nearer than an
  // ordinary object within 32000 map units.
  std::uint32_t distance_squared(point p) const override;
  point size() const override { return point(Filename.length(), 0); }
  int type_id() const override { return kPlaceFileId; }
  int extra_value() const override { return Value; }

  point Corner;
  string Filename;
  Integer Value = 0;
};

}  // namespace scengen
