// The generator's records: the vessel line a placed unit writes, the kinds
// of drawing command and what a list does with them, and the placed-file
// entry of the drawing-command files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "scengen/commands.h"
#include "scengen/groupings.h"

namespace {

using namespace scengen;

// What write puts into a file.
std::string Written(const drawing_command& c) {
  char* buf = nullptr;
  std::size_t size = 0;
  std::FILE* f = open_memstream(&buf, &size);
  c.write(f);
  std::fclose(f);
  std::string out(buf, size);
  std::free(buf);
  return out;
}

TEST(ScengenCommands, AUnitWritesItsVesselLine) {
  unit_descripter frigate;
  frigate.GXB_name = "frigate";
  frigate.Variant = 2;
  EXPECT_EQ(Written(space_unit(&frigate, point(100, -50), 96, 0, 2, 0)),
            "*ves +type frigate +var 2 +des 65800 +AI 4 +pos 100 -50 +dir 96 +side 2 +eta 0 -end\r\n");
  EXPECT_EQ(Written(space_unit(&frigate, point(-10, -20), -5, 7, 1, -300)),
            "*ves +type frigate +var 2 +des 65800 +AI 4 +pos -10 -20 +dir -5 +side 1 +eta -300 -end\r\n");
  // The numbers are 16-bit: a direction and an arrival past 32767 wrap.
  EXPECT_EQ(Written(space_unit(&frigate, point(0, 0), 32768, 0, 1, 65536 + 12)),
            "*ves +type frigate +var 2 +des 65800 +AI 4 +pos 0 0 +dir -32768 +side 1 +eta 12 -end\r\n");
}

TEST(ScengenCommands, KindsColoursAndDistances) {
  unit_descripter type;
  space_unit blue(&type, point(3, 4), 0, 9, 1, 0), red(&type, point(0, 0), 0, 0, 2, 0), other(&type, point(), 0, 0, 3, 0);
  group_node node;
  place_file_command placed(nullptr, "wing.cmd");
  drawing_command plain;

  EXPECT_EQ(blue.color(), 30);
  EXPECT_EQ(red.color(), 31);
  EXPECT_EQ(other.color(), 0);
  EXPECT_EQ(blue.type_id(), 14);
  EXPECT_EQ(node.type_id(), 2);
  EXPECT_EQ(placed.type_id(), 34);
  EXPECT_EQ(blue.extra_value(), 9);
  EXPECT_EQ(plain.name(), nullptr);
  EXPECT_STREQ(placed.name(), "wing.cmd");
  EXPECT_EQ(placed.size(), point(8, 0));
  node.set_size(point(50, 20));
  EXPECT_EQ(node.size(), point(50, 20));
  EXPECT_EQ(blue.size(), point(0, 0));

  EXPECT_EQ(blue.distance_squared(point(0, 0)), 25u);
  // The far corners of the map: 2 x 65535 squared wraps in 32 bits.
  space_unit corner(&type, point(-32768, -32768), 0, 0, 1, 0);
  EXPECT_EQ(corner.distance_squared(point(32767, 32767)), 2u * 65535u * 65535u);
  // A placed file is never nearer than 32000 squared less 32768.
  EXPECT_EQ(placed.distance_squared(point(-32768, 0)), 1024000000u - 32768u);
  EXPECT_EQ(placed.distance_squared(point(5, 5)), 1024000005u);
  EXPECT_EQ(Written(node), "");
}

TEST(ScengenCommands, AListFindsAKindAndSetMovesOnlyTheLocation) {
  unit_descripter type;
  type.GXB_name = "hornet";
  command_list l;
  l.append(new place_file_command(nullptr, "a.cmd"));
  l.append(new space_unit(&type, point(10, 10), 96, 0, 2, 5));
  l.append(new space_unit(&type, point(20, 20), 0, 0, 1, 0));
  space_unit probe(&type, point(-1, -1), 0, 0, 1, 0);
  ASSERT_TRUE(l.fetch(&probe));
  EXPECT_EQ(l.item()->location(), point(10, 10)) << "the first unit, whatever its location";

  place_file_command mover(nullptr, "other.cmd");
  mover.set_location(point(-7, 8));
  l.set(&mover);
  auto* u = dynamic_cast<space_unit*>(l.item());
  ASSERT_NE(u, nullptr) << "set keeps the kind";
  EXPECT_EQ(u->location(), point(-7, 8));
  EXPECT_EQ(u->Direction, 96);
  EXPECT_EQ(u->Side, 2);
  EXPECT_EQ(u->ETA, 5);
}

TEST(ScengenCommands, APlacedFileEntryReadsBackAsWritten) {
  point at(-300, 40);
  place_file_command placed(&at, "fleet.cmd");
  placed.Corner = point(12, -9);
  std::string entry = Written(placed);
  EXPECT_EQ(entry, "34\r\n-300 40 12 -9\r\nfleet.cmd\r\n");

  // The reader is called after its caller has read the type line.
  std::FILE* f = fmemopen(entry.data(), entry.size(), "rb");
  tools::string type_line;
  type_line.read_file_line(f);
  place_file_command back(f);
  std::fclose(f);
  EXPECT_EQ(back.location(), point(-300, 40));
  EXPECT_EQ(back.Corner, point(12, -9));
  EXPECT_STREQ(back.name(), "fleet.cmd");
}

}  // namespace
