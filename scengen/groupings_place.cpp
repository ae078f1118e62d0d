// The placement of the nodes of a groupings file: the arrival roll, the
// pick of a unit type from a chance file, the twelve formations and the
// expansion of group files.
//
// The numbers follow the generator's own mix of precisions: the node's
// angle, the circle angles and every offset are rounded to single precision
// before they are truncated, the products that give the formation centre are
// truncated directly, and pi is the program's 3.14159265. So a heading of 96
// (a quarter turn) at a distance of 100 moves the centre 99 map units, not
// 100.
#include <cmath>
#include <cstdint>

#include "platform/crand.h"
#include "platform/dosfile.h"
#include "scengen/groupings.h"

namespace scengen::detail {

namespace {

constexpr double kPi = 3.14159265;
constexpr double kTwoPi = 6.2831853;
// The turn of the second pair of line formations, a tenth of pi.
constexpr double kLineTurn = 0.314159265;

// cos and sin of a single-precision angle, computed in double precision.
double Cos(double a) { return std::cos(a); }
double Sin(double a) { return std::sin(a); }

// A real offset rounded to single precision, then truncated.
int Truncated(double v) { return static_cast<int>(static_cast<float>(v)); }

void add_error(placement& p, const string& message) { p.errors->append(new string(message)); }

string error3(const placement& p, const group_node& node) {
  return string("3. ") + node.Chance_file + " is not an existing unit in scenario file [" + p.file + "]";
}

enum class chances { read, skip_node, stop_file };

// Reads the node's chance file into the Chance fields of the unit types and
// their total. An empty file stops the placement of the groupings file.
chances read_node_chances(placement& p, const group_node& node, long long& total) {
  data_file f = open_data_file(node.Chance_file);
  if (!f) {
    add_error(p, string("7. Chance file [") + node.Chance_file + "] cannot be opened, for file [" + p.file + "].");
    return chances::skip_node;
  }
  chance_pairs pairs(f.get(), false);
  if (pairs.first_name().length() == 0) {
    add_error(p, string("Empty chance file [") + node.Chance_file + "].");
    return chances::stop_file;
  }
  if (!p.types->is_empty()) {
    p.types->rewind();
    for (;;) {
      p.types->item()->Chance = 0;
      if (p.types->at_end()) break;
      p.types->next();
    }
  }
  // The total is kept wide: chances of many pairs never wrap it.
  total = 0;
  string name, chance, variant;
  while (pairs.next(name, chance, variant)) {
    Integer v = atol16(variant.c_str());
    if (unit_descripter* t = find_unit_type(p.types, name, &v)) {
      t->Chance = atol16(chance.c_str());
      total += t->Chance;
    } else {
      add_error(p, string("2. ") + name + ", variant " + variant + " is not a legal unit type in chance file [" +
                       node.Chance_file + "], for file [" + p.file + "].");
    }
  }
  return chances::read;
}

// The unit type drawn from the chances: the first at which the draw, less
// the chances of the types up to it, becomes negative.
unit_descripter* pick_unit_type(placement& p, long long total) {
  int draw = platform::CRand();
  long long pick = static_cast<long long>(draw) * total / 32768;
  if (p.types->is_empty()) return nullptr;
  p.types->rewind();
  for (;;) {
    unit_descripter* t = p.types->item();
    pick -= t->Chance;
    if (pick < 0) return t;
    if (p.types->at_end()) return nullptr;
    p.types->next();
  }
}

// The formation centre: Distance map units from the location, opposite to
// the heading.
point centre(const group_node& node, float a) {
  int dx = static_cast<int>(std::cos(a - kPi) * node.Distance);
  int dy = static_cast<int>(std::sin(a - kPi) * node.Distance);
  return node.location() + point(dx, dy);
}

// The angle of the node's heading in radians, in single precision.
float node_angle(const group_node& node) { return static_cast<float>(node.Heading / 192.0 * kPi); }

// The point of unit i of a wedge of n: F along the formation's axis, L
// across it. An odd wedge has its tip at F = -S; the pairs spread out to
// +-T at F = +S.
void wedge_point(int i, int n, int s, int t, double& f, double& l) {
  if (n % 2 == 0) {
    l = static_cast<double>((i >> 1) + 1) / (n >> 1) * t;
    f = n < 3 ? 0.0 : static_cast<double>(i >> 1) / ((n - 1) >> 1) * 2.0 * s - s;
  } else {
    l = static_cast<double>((i + 1) >> 1) / ((n - 1) >> 1) * t;
    f = n < 3 ? 0.0 : static_cast<double>((i + 1) >> 1) / ((n - 1) >> 1) * 2.0 * s - s;
  }
  if (i % 2 == 0) l = -l;
}

void place_formation(placement& p, const group_node& node, unit_descripter* type) {
  const int n = node.Population;
  if (n <= 0) return;
  const float a = node_angle(node);
  const point at = centre(node, a);
  auto add = [&](double ox, double oy, int direction) {
    point where = at + point(Truncated(ox), Truncated(oy));
    p.result->append(new space_unit(type, where, direction, 0, static_cast<char>(node.Side), node.ETA));
  };
  if (n == 1) {
    add(0, 0, node.Heading);
    return;
  }
  const int s = node.Size.x(), t = node.Size.y(), r = node.Separation;
  for (int i = 0; i < n; ++i) {
    // Running evenly from -1 for the first unit to +1 for the last.
    const double fi = 1.0 - 2.0 * (n - 1 - i) / (n - 1);
    switch (node.Formation) {
      case 2:  // a line along the heading
        add(s * Cos(a) * fi, s * Sin(a) * fi, node.Heading);
        break;
      case 5:  // a line with sine and cosine exchanged
        add(s * Sin(a) * fi, s * Cos(a) * fi, node.Heading);
        break;
      case 7:
      case 8:  // the same line turned by a tenth of pi
        add(s * Sin(a - kLineTurn) * fi, s * Cos(a - kLineTurn) * fi, node.Heading);
        break;
      case 3:
      case 10: {  // a wedge opening ahead, or turned half round
        double f, l;
        wedge_point(i, n, s, t, f, l);
        const double turn = node.Formation == 3 ? static_cast<double>(a) : a + kPi;
        add(Cos(turn) * f - Sin(turn) * l, Sin(turn) * f + Cos(turn) * l, node.Heading);
        break;
      }
      case 4:
      case 6:
      case 12: {  // a circle of radius Separation, every unit facing its centre
        float b = static_cast<float>(static_cast<double>(n - i) / n * 2.0 * kPi + a);
        if (b >= kTwoPi) b = static_cast<float>(b - kTwoPi);
        double d = b / kPi * 192.0 - 192.0;
        if (d < 0) d += 384.0;
        add(r * Cos(b), r * Sin(b), static_cast<int>(d));
        break;
      }
      case 11:  // a stack: every unit at the centre
        add(0, 0, node.Heading);
        break;
      default:  // 1, 9 and any other number place no units
        return;
    }
  }
}

// Places the units of the node's group file: turned by the heading about
// the group file's origin, moved to the centre, arriving later by the
// node's ETA and on the node's side. They join in reverse order.
void expand_group(placement& p, const group_node& node) {
  for (const std::string& outer : *p.expanding) {
    if (platform::SameFile(outer, node.Group_file.c_str())) {
      // The file is being read already: following it would never end.
      add_error(p, string("6. ") + node.Group_file + " is already being expanded, in file [" + p.file + "].");
      return;
    }
  }
  const float a = node_angle(node);
  const point at = centre(node, a);
  std::unique_ptr<command_list> nested = generate(node.Group_file, p.types, *p.expanding);
  while (!nested->is_empty()) {
    nested->to_end();
    drawing_command* c = nested->item();
    nested->omit_item();
    auto* u = dynamic_cast<space_unit*>(c);
    if (!u) {
      delete c;
      continue;
    }
    const double x = u->location().x(), y = u->location().y();
    u->set_location(at + point(Truncated(Cos(a) * x - Sin(a) * y), Truncated(Sin(a) * x + Cos(a) * y)));
    int direction = u->Direction + node.Heading;
    if (direction >= 384) direction -= 384;
    u->Direction = tools::Wrap16(direction);
    u->ETA = tools::Wrap16(u->ETA + node.ETA);
    u->Side = static_cast<signed char>(node.Side);
    p.result->append(u);
  }
}

}  // namespace

bool place_node(placement& p, group_node& node) {
  // One arrival roll for every node, whatever its type: 1 to 100.
  int roll = platform::CRandN(100) + 1;
  if (roll > node.Arrive_chance) return true;
  if (node.Node_type == 2) {
    unit_descripter* type = nullptr;
    if (node.No_chance == 1) {
      type = find_unit_type(p.types, node.Chance_file, nullptr);
    } else {
      long long total = 0;
      switch (read_node_chances(p, node, total)) {
        case chances::stop_file: return false;
        case chances::skip_node: return true;
        case chances::read: break;
      }
      type = pick_unit_type(p, total);
    }
    if (!type) {
      add_error(p, error3(p, node));
      return true;
    }
    place_formation(p, node, type);
  } else if (node.Node_type == 3) {
    expand_group(p, node);
  }
  return true;
}

}  // namespace scengen::detail
