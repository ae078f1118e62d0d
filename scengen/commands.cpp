/*
 * Turns drawing commands into DOS text lines and answers distance and colour queries about them.
 * Vessels are only written here; a placed file can also be read back, once its type line has been
 * consumed. Parsed corner numbers pass through atol16 and so wrap to 16 bits.
 */
#include "scengen/commands.h"

namespace scengen {

Integer atol16(const char* text) {
  const char* c = text;
  while (*c == ' ' || (*c >= '\t' && *c <= '\r')) ++c;
  bool negative = *c == '-';
  if (*c == '-' || *c == '+') ++c;
  // Unsigned accumulation makes overflow wrap predictably: "40000" comes back as -25536.
  std::uint16_t v = 0;
  for (; *c >= '0' && *c <= '9'; ++c) v = static_cast<std::uint16_t>(v * 10u + static_cast<unsigned>(*c - '0'));
  if (negative) v = static_cast<std::uint16_t>(0u - v);
  return static_cast<Integer>(v);
}

std::uint32_t drawing_command::distance_squared(point p) const {
  point l = location();
  // Negative differences survive the unsigned cast, since squaring works modulo 2^32: -3 still
  // gives 9.
  auto dx = static_cast<std::uint32_t>(p.x() - l.x());
  auto dy = static_cast<std::uint32_t>(p.y() - l.y());
  return dx * dx + dy * dy;
}

space_unit::space_unit(unit_descripter* type, point location, int direction, int extra, char side, int eta)
    : Unit_type(type),
      Direction(tools::Wrap16(direction)),
      Extra(tools::Wrap16(extra)),
      Side(static_cast<signed char>(side)),
      ETA(tools::Wrap16(eta)) {
  set_location(location);
}

void space_unit::write(std::FILE* f) const {
  // The numbers are those of a 16-bit int, the designation a long.
  std::fprintf(f, "*ves +type %s +var %d +des %ld +AI %d +pos %d %d +dir %d +side %d +eta %d -end\r\n",
               Unit_type->GXB_name.c_str(), Unit_type->Variant, static_cast<long>(kUnitDesignation), kUnitAIlevel,
               Location.x(), Location.y(), Direction, Side, ETA);
}

// The side test also guards the index into the three-entry table.
Byte space_unit::color() const { return (Side == 1 || Side == 2) ? kSideColor[Side] : 0; }

place_file_command::place_file_command(const point* location, const string& filename) : Filename(filename) {
  // A null location leaves the default point.
  if (location) Location = *location;
}

place_file_command::place_file_command(std::FILE* f) {
  string corners;
  corners.read_file_line(f);
  int v[4];
  for (int& n : v) n = atol16(corners.get_word(' ').c_str());
  Location = point(v[0], v[1]);
  Corner = point(v[2], v[3]);
  Filename.read_file_line(f);
}

void place_file_command::write(std::FILE* f) const {
  std::fprintf(f, "%d\r\n%d %d %d %d\r\n%s\r\n", type_id(), Location.x(), Location.y(), Corner.x(), Corner.y(),
               Filename.c_str());
}

std::uint32_t place_file_command::distance_squared(point p) const {
  // Depends on p alone, so all placed files tie for a given point.
  return static_cast<std::uint32_t>(1024000000 + p.x());
}

}  // namespace scengen
