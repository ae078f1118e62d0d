// Loadouts and variants: mounts, fills and adjustments of a sample of
// classes worked out by hand, and the rules every (type, variant) keeps.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/unit/catalogue_fixture.h"

namespace {

using namespace gx;
using cattest::CatalogueTest;
using cattest::kAllTypes;

// What a class's loadout leaves in the record for one variant.
struct Summary {
  // Both numbers are passed to Build unchecked, so a row may name a variant the class does not
  // have, such as 9 or -1 for the Graxor, to pin what is left in the record then.
  int type, variant;
  // The letter does not follow from the variant number: Starfighter variant 1 is "E", while Graxor
  // variant 0 is "A". It may also be empty for a variant that exists, as with the Executor, whose
  // variant 0 still has the description "Standard".
  const char* letter;
  const char* desc;
  // Highest variant number, counted from 0, so 5 means variants 0 to 5. It is expected to stay the
  // same when the variant asked for is out of range.
  int maxVariant;
  // This is the number of the highest filled slot, not a count of mounts. Executor variant 0 shows
  // the difference: three slots are mounted but the third has no payload type, so the value is 2.
  int weapons;  // NumberOfWeapons
  int mounted;  // slots with a payload record
  int filled;   // slots with a payload type
};

// Mounting and filling are separate results here. The mounts belong to the class and the fills to
// the variant: Graxor variant 9 still has its 3 slots mounted, but none is filled and both variant
// texts are empty. Flea variant 1 mounts 3 slots and fills just one. When a class gains or loses a
// slot, each of its rows needs a new mounted figure, including the rows for variants out of range.
const Summary kSummaries[] = {
    {Graxor, 0, "A", "Standard", 5, 3, 3, 3},
    {Graxor, 9, "", "", 5, 0, 3, 0},
    {Graxor, -1, "", "", 5, 0, 3, 0},
    {Flea, 1, "B", "Bomber", 2, 1, 3, 1},
    {Flea, 2, "C", "Heat Seeker", 2, 1, 3, 1},
    {FireBlossum, 3, "D", "Mega Grenade", 4, 5, 5, 5},
    {Archer, 4, "E", "Energy", 4, 3, 3, 3},
    {SuperGraxor, 2, "C", "Skunk", 4, 4, 4, 4},
    {Wyvern, 1, "B", "Fast Fire", 2, 1, 2, 1},
    {Wyvern, 2, "E", "Energy", 2, 2, 2, 2},
    {Hornet, 2, "D", "Flack", 2, 2, 2, 2},
    {Starfighter, 1, "E", "Energy", 1, 3, 3, 3},
    {Shrike, 7, "H", "More Seekers", 7, 2, 3, 2},
    {Shrike, 8, "", "", 7, 0, 3, 0},
    {Hunter, 1, "E", "Energy", 1, 3, 3, 3},
    {MorvikFly, 0, "A", "Standard", 0, 2, 2, 2},
    {MorvikFly, 1, "", "", 0, 0, 2, 0},
    {Executor, 0, "", "Standard", 0, 2, 3, 2},
    {Typhoon, 0, "", "Standard", 0, 3, 3, 3},
    {Morvik, 0, "", "Standard", 0, 6, 6, 6},
    {Phoenix, 0, "", "Standard", 0, 4, 4, 4},
    {Spectre, 0, "", "Standard", 0, 5, 5, 5},
    {Hydra, 0, "", "Standard", 0, 4, 4, 4},
    {Repulsor, 1, "", "", 0, 0, 2, 0},
    {Racker, 0, "", "Standard", 0, 1, 1, 1},
    {Racker, 1, "", "", 0, 0, 1, 0},
    {LargeFreighter, 0, "", "Standard", 0, 1, 1, 1},
    {AuxCarrier, 0, "", "Standard", 0, 2, 2, 2},
    {EscortCarrier, 0, "", "Standard", 0, 4, 4, 4},
    {LightCarrier, 0, "", "Standard", 0, 4, 4, 4},
    {Carrier, 0, "", "Standard", 0, 8, 8, 8},
    {StrikeCarrier, 0, "", "Standard", 0, 10, 10, 10},
    {Frigate, 0, "", "Standard", 0, 7, 7, 7},
    {Destroyer, 0, "", "Standard", 0, 8, 8, 8},
    {Cruiser, 0, "", "Standard", 0, 12, 12, 12},
    {Dreadnaught, 0, "", "Standard", 0, 24, 24, 24},
    {SpaceStation, 0, "", "Standard", 0, 4, 4, 4},
    {BattleStation, 0, "", "Standard", 0, 12, 12, 12},
    {Starbase, 0, "", "Standard", 0, 24, 24, 24},
    {Starbase, 1, "", "", 0, 0, 24, 0},
    {Skiff, 3, "", "", 0, 1, 1, 1},          // the unarmed craft carry their device in every variant
    {Transport, 0, "", "", 0, 1, 1, 1},
    {Jumpgate, 0, "", "", 0, 0, 0, 0},
};

// Each row is built and then compared as a whole, with the slots counted from the record itself,
// so a payload mounted or filled in the wrong number is caught even where kSlots has no row for
// it.
TEST_F(CatalogueTest, LoadoutsFillTheSlotsOfTheirVariant) {
  for (const Summary& s : kSummaries) {
    // The trace adds type and variant to a failure message, because the checks below would
    // otherwise not tell which row of the table failed.
    SCOPED_TRACE("type " + std::to_string(s.type) + " variant " + std::to_string(s.variant));
    // Build clears vessel 1 before it runs the class routine, so slots left by the previous row
    // cannot be counted in this one.
    VesselRec& v = Build(static_cast<Integer>(s.type), static_cast<Integer>(s.variant));
    EXPECT_EQ(v.VariantName.str(), s.letter);
    EXPECT_EQ(v.VariantDesc.str(), s.desc);
    EXPECT_EQ(v.MaxVariant, s.maxVariant);
    EXPECT_EQ(v.NumberOfWeapons, s.weapons);
    int mounted = 0, filled = 0;
    // Slots are numbered from 1, so the loop starts there and includes MaxPayload.
    for (int k = 1; k <= MaxPayload; ++k) {
      // A null pointer means the slot is not mounted; it has to be skipped before the name is read
      // below.
      if (!v.Payload[k]) continue;
      ++mounted;
      // The name decides whether a slot is filled. Ammo would not do, since a named payload can
      // have none: slot 2 of Graxor variant 1 is a Rocket Cluster with 0 rounds.
      if (!v.Payload[k]->Name.empty()) ++filled;
    }
    EXPECT_EQ(mounted, s.mounted);
    EXPECT_EQ(filled, s.filled);
  }
}

// One slot as the loadout tables give it. Positions are written "a/r ..."
// in position order.
struct SlotCase {
  // The slot is the index into Payload, counted from 1. It must be one that the class mounts, or
  // Slot reports a failure.
  int type, variant, slot;
  const char* name;
  Longint ammo;
  // The centre serves two checks, for TurretCenter and for TurretAngle, as a freshly built turret
  // points at its centre. Fixed mounts have 0 for both centre and arc.
  int act, repeatDelay, damage, drain, range, effectiveRange, recoil, turretControl, centre, arc;
  // The order of the pairs matters: the first is position 0. The text "48/8 -48/8" stands for
  // position 0 at angle 48, distance 8, and position 1 at angle -48, distance 8.
  const char* positions;
};

// Recoil depends on the Mass that is set when the loadout runs, and the division drops the
// remainder. The same Impact Cannon therefore has recoil 2 on the FireBlossum, 4 on the Wyvern and
// 10 on the MorvikFly. Changing a class's Mass, or moving its assignment across the loadout call,
// can change the figures expected here. An empty name, as in the Executor's slot 3, marks a slot
// that has positions but no payload.
const SlotCase kSlots[] = {
    // Multi-variant small craft (Mass before the loadout: recoil = K div Mass).
    {Graxor, 1, 1, "Gatling Cannon", 200, 1, 0, 10, 0, 10, 750, 1, 0, 0, 0, "48/8 -48/8"},
    {Graxor, 1, 2, "Rocket Cluster", 0, 20, 0, 15, 0, 30, 2500, 0, 0, 0, 0, "96/8 -96/8"},
    {Graxor, 1, 3, "Grax Missile", 4, 2, 10, 250, 0, 150, 11000, 0, 0, 0, 0, "96/20 -96/20 96/15 -96/15 96/10 -96/10"},
    {Graxor, 4, 1, "Laser", 32767, 1, 0, 20, 200, 1, 250, 0, 0, 0, 0, "48/8 -48/8"},
    {Flea, 0, 1, "Booster", 12, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, "0/0"},
    {Flea, 0, 2, "Flack Cannon", 30, 1, 10, 100, 0, 5, 375, 10, 0, 0, 0, "0/10"},
    {FireBlossum, 0, 4, "Rocket Cluster", 40, 20, 0, 15, 0, 30, 2500, 0, 0, 0, 0, "0/0 -48/10"},
    {FireBlossum, 2, 1, "Impact Cannon", 50, 1, 4, 20, 0, 12, 900, 2, 0, 0, 0, "56/19"},
    {Archer, 0, 2, "SWAT Missle", 10, 2, 12, 50, 0, 75, 6000, 0, 0, 0, 0,
     "96/25 -96/25 96/20 -96/20 96/15 -96/15 96/10 -96/10 96/5 -96/5"},
    {SuperGraxor, 3, 3, "350mm Impact Cannon", 25, 20, 20, 100, 0, 25, 1750, 12, 0, 0, 0, "8/25"},
    {SuperGraxor, 3, 4, "Scatter Pack", 60, 2, 1, 15, 0, 30, 1500, 0, 0, 0, 0, "96/20 -96/20 96/15 -96/15 96/10 -96/10"},
    {Wyvern, 0, 1, "Impact Cannon", 100, 1, 4, 20, 0, 12, 900, 4, 0, 0, 0, "48/8"},
    {Wyvern, 1, 1, "Impact Cannon", 200, 1, 2, 20, 0, 12, 900, 4, 0, 0, 0, "48/8 -48/8"},
    {Starfighter, 1, 3, "Streaker", 0, 20, 1, 25, 0, 30, 2700, 0, 0, 0, 0, "96/10 288/10"},
    {Shrike, 0, 1, "Mass Driver", 200, 1, 1, 15, 0, 10, 500, 1, 0, 0, 0, "48/8 -48/8"},
    {Shrike, 5, 3, "Booster", 72, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, "96/4"},
    {Hunter, 0, 1, "Chain Gun", 200, 1, 0, 5, 0, 10, 750, 0, FullAuto, 384, 48, "0/6"},
    {Hunter, 0, 2, "Autocannon", 400, 2, 1, 5, 0, 5, 375, 0, FullAuto, 576, 96, "192/2"},
    // Hornet: Mass comes after the loadout, so its flak cannon has no recoil.
    {Hornet, 2, 1, "Flack Cannon", 30, 1, 10, 100, 0, 5, 375, 0, 0, 0, 0, "144/14 -144/14"},
    {Hornet, 2, 2, "Scatter Pack", 36, 2, 1, 15, 0, 30, 1500, 0, 0, 0, 0,
     "96/30 -96/30 96/25 -96/25 96/20 -96/20 96/15 -96/15 96/10 -96/10"},
    // Single-variant small craft and their adjustments.
    {Devastator, 0, 1, "350mm Impact Cannon", 25, 1, 20, 100, 0, 25, 1750, 4, 0, 0, 0, "96/15"},
    {Devastator, 0, 4, "Grax Missile", 4, 2, 10, 250, 0, 150, 11000, 0, 0, 0, 0, "0/0 -96/10"},
    {Typhoon, 0, 1, "Streaker", 32, 1, 0, 25, 0, 30, 2700, 0, 0, 0, 0, "96/5 -96/5"},
    {Typhoon, 0, 2, "Heat Seeker", 16, 2, 5, 40, 0, 30, 1100, 0, 0, 0, 0,
     "96/45 -96/45 96/40 -96/40 96/35 -96/35 96/30 -96/30"},
    {Typhoon, 0, 3, "Grax Missile", 8, 20, 5, 250, 0, 150, 11000, 0, 0, 0, 0,
     "96/25 -96/25 96/20 -96/20 96/15 -96/15 96/10 -96/10"},
    {Mosquito, 0, 2, "Autocannon", 200, 1, 0, 5, 0, 10, 375, 1, FullAuto, 384, 192, "0/2"},
    {MorvikFly, 0, 1, "Impact Cannon", 50, 1, 5, 20, 0, 12, 900, 10, 0, 0, 0, "0/8"},
    {MorvikFly, 0, 2, "Heat Seeker", 2, 2, 10, 40, 0, 30, 1100, 0, 0, 0, 0, "96/10 288/10"},
    {Executor, 0, 1, "Impact Cannon", 200, 1, 8, 20, 0, 12, 900, 2, 1, 0, 0, "-48/10 48/10"},
    {Executor, 0, 2, "Chain Gun", 400, 20, 0, 5, 0, 10, 750, 0, 0, 0, 0, "0/0"},
    {Executor, 0, 3, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "96/20 -96/20 96/15 -96/15 96/10 -96/10"},
    {Morvik, 0, 3, "PDPB", 32767, 2, 1, 10, 10, 15, 900, 0, FullAuto, 480, 86, "64/18"},
    {Morvik, 0, 6, "E-Flux Torpedo", 20, 20, 10, 75, 500, 75, 6000, 0, 0, 0, 0, "-32/20"},
    {Sniper, 0, 1, "Rail Cannon", 200, 1, 8, 20, 0, 20, 5000, 0, FullAuto, 384, 24, "0/6"},
    {Phoenix, 0, 1, "Absorber", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "0/0"},
    {Hydra, 0, 3, "Drone", 7, 2, 5, 0, 0, 0, 0, 0, 0, 0, 0, "0/10"},
    {Porcupine, 0, 1, "Mines", 50, 1, 0, 50, 0, 0, 0, 0, 0, 0, 0, "96/10 -96/10 96/20 -96/20"},
    {Skiff, 3, 1, "Nie Device", 1000, 1, 12, 0, 0, 0, 2000, 0, 0, 0, 0, "0/0"},
    // Capital ships: turret rows.
    {Racker, 0, 1, "PDPB", 32767, 0, 1, 10, 10, 15, 900, 0, FullAuto, 384, 192, "0/25"},
    {AuxCarrier, 0, 2, "PDPB", 32767, 0, 1, 10, 10, 15, 900, 0, FullAuto, 576, 96, "192/25"},
    {EscortCarrier, 0, 3, "PDPB", 32767, 0, 1, 15, 100, 15, 900, 0, FullAuto, 528, 96, "128/40"},
    {LightCarrier, 0, 2, "PDPB", 32767, 0, 1, 15, 100, 15, 900, 0, FullAuto, 720, 64, "-16/115"},
    {Carrier, 0, 6, "PDPB", 32767, 0, 1, 15, 100, 15, 900, 0, FullAuto, 640, 144, "-128/135"},
    {Carrier, 0, 8, "PDPB", 32767, 0, 1, 15, 100, 15, 900, 0, FullAuto, 624, 64, "-176/125"},
    {StrikeCarrier, 0, 4, "Particle Stream Cann", 32767, 1, 0, 10, 1000, 1, 1800, 0, FullAuto, 480, 64, "48/65"},
    {StrikeCarrier, 0, 10, "PDPB", 32767, 0, 1, 15, 100, 15, 900, 0, FullAuto, 624, 128, "-128/85"},
    {Frigate, 0, 1, "Particle Stream Cann", 32767, 1, 0, 10, 1000, 1, 1800, 0, FullAuto, 384, 48, "0/65"},
    {Frigate, 0, 3, "PDPB", 32767, 0, 1, 15, 100, 15, 900, 0, FullAuto, 720, 96, "-64/30"},
    {Frigate, 0, 6, "Heat Seeker", 8, 2, 2, 40, 0, 30, 1100, 0, FullAuto, 384, 96, "0/25"},
    {Frigate, 0, 7, "Heat Seeker", 8, 2, 2, 40, 0, 30, 1100, 0, FullAuto, 576, 96, "192/25"},
    {Destroyer, 0, 6, "PDPB", 32767, 0, 1, 15, 100, 15, 900, 0, FullAuto, 672, 96, "-134/60"},
    {Destroyer, 0, 8, "E-Flux Torpedo", 8, 2, 10, 75, 500, 75, 6000, 0, FullAuto, 720, 96, "-24/50"},
    {Cruiser, 0, 4, "Particle Stream Cann", 32767, 1, 0, 10, 1000, 1, 1800, 0, FullAuto, 480, 48, "48/65"},
    {Cruiser, 0, 5, "Particle Stream Cann", 32767, 1, 0, 10, 1000, 1, 1800, 0, FullAuto, 672, 48, "-96/60"},
    {Cruiser, 0, 12, "Heavy E-Flux Torpedo", 24, 2, 100, 250, 2500, 150, 11000, 0, FullAuto, 384, 32, "-16/90"},
    {Dreadnaught, 0, 8, "Particle Stream Cann", 32767, 1, 0, 10, 1000, 1, 1800, 0, FullAuto, 672, 48, "-48/100"},
    {Dreadnaught, 0, 10, "Particle Stream Cann", 32767, 1, 0, 10, 1000, 1, 1800, 0, FullAuto, 576, 48, "-224/115"},
    {Dreadnaught, 0, 16, "PDPB", 32767, 0, 1, 15, 100, 15, 900, 0, FullAuto, 640, 144, "-128/135"},
    {Dreadnaught, 0, 23, "Heavy E-Flux Torpedo", 24, 2, 100, 250, 2500, 150, 11000, 0, FullAuto, 480, 48, "122/100"},
    {Dreadnaught, 0, 24, "Heavy E-Flux Torpedo", 24, 2, 100, 250, 2500, 150, 11000, 0, FullAuto, 672, 48, "-122/100"},
    // Stations: four faces.
    {Starbase, 0, 1, "Heavy PSC", 32767, 1, 0, 20, 2000, 1, 2500, 0, FullAuto, 384, 96, "-24/75"},
    {Starbase, 0, 8, "Heavy PSC", 32767, 1, 0, 20, 2000, 1, 2500, 0, FullAuto, 672, 96, "312/75"},
    {Starbase, 0, 9, "PDPB", 32767, 0, 1, 15, 100, 15, 900, 0, FullAuto, 384, 96, "-24/50"},
    {Starbase, 0, 11, "PDPB", 32767, 0, 1, 15, 100, 15, 900, 0, FullAuto, 384, 96, "-32/50"},
    {Starbase, 0, 14, "PDPB", 32767, 0, 1, 15, 100, 15, 900, 0, FullAuto, 480, 96, "120/50"},
    {Starbase, 0, 24, "PDPB", 32767, 0, 1, 15, 100, 15, 900, 0, FullAuto, 672, 96, "320/50"},
    {BattleStation, 0, 3, "Heavy PSC", 32767, 1, 0, 20, 2000, 1, 2500, 0, FullAuto, 576, 96, "192/50"},
    {BattleStation, 0, 5, "PDPB", 32767, 0, 1, 15, 100, 15, 900, 0, FullAuto, 384, 96, "-24/50"},
    {BattleStation, 0, 12, "PDPB", 32767, 0, 1, 15, 100, 15, 900, 0, FullAuto, 672, 96, "312/50"},
    {SpaceStation, 0, 4, "PDPB", 32767, 0, 1, 15, 100, 15, 900, 0, FullAuto, 672, 96, "288/50"},
};

// Splits the text at white space and each item at its slash, so "96/20 -96/20" becomes (96, 20)
// and (-96, 20). An empty text gives an empty list.
std::vector<std::pair<int, int>> ParsePositions(const char* text) {
  std::vector<std::pair<int, int>> out;
  std::istringstream in(text);
  std::string item;
  while (in >> item) {
    // Every item needs a slash. Without one, find returns npos, and npos + 1 wraps to 0, so a
    // plain "48" would be read as the pair (48, 48) instead of being refused.
    const auto slash = item.find('/');
    out.emplace_back(std::stoi(item.substr(0, slash)), std::stoi(item.substr(slash + 1)));
  }
  return out;
}

// Compares single slots field by field with kSlots. The table is a sample, so the rules that must
// hold for all classes are checked in a separate test further down.
TEST_F(CatalogueTest, LoadoutSlotsMatchTheTables) {
  for (const SlotCase& c : kSlots) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " variant " + std::to_string(c.variant) + " slot " +
                 std::to_string(c.slot));
    // The returned record is not needed, because Slot reads vessel 1 directly. The build must
    // still come first, since it creates the payload that Slot looks up.
    Build(static_cast<Integer>(c.type), static_cast<Integer>(c.variant));
    // For an unmounted slot, Slot records a failure and returns a shared blank record, so the
    // checks below run without following a null pointer.
    const PayloadRec& p = Slot(c.slot);
    EXPECT_EQ(p.Name.str(), c.name);
    EXPECT_EQ(p.Ammo, c.ammo);
    // The Absorber is the exception: it starts with 0 ammo but has a maximum of 5000, while the
    // other rows start full. Wrapping the literal in std::string makes this a comparison of text;
    // two char pointers would be compared by address.
    EXPECT_EQ(p.AmmoMax, c.name == std::string("Absorber") ? 5000 : c.ammo);
    EXPECT_EQ(p.PrimaryActivation, c.act);
    EXPECT_EQ(p.RepeatDelay, c.repeatDelay);
    EXPECT_EQ(p.Damage, c.damage);
    EXPECT_EQ(p.Drain, c.drain);
    EXPECT_EQ(p.Range, c.range);
    EXPECT_EQ(p.EffectiveRange, c.effectiveRange);
    EXPECT_EQ(p.Recoil, c.recoil);
    EXPECT_EQ(p.TurretControl, c.turretControl);
    EXPECT_EQ(p.TurretCenter, c.centre);
    EXPECT_EQ(p.TurretAngle, c.centre);
    EXPECT_EQ(p.TurretArc, c.arc);
    const auto pos = ParsePositions(c.positions);
    // MaxPosition is the last index, not the count. The Archer's slot 2 lists ten pairs, so 9 is
    // expected, and a single "0/0" gives 0.
    EXPECT_EQ(p.MaxPosition, static_cast<int>(pos.size()) - 1);
    // Only the listed positions are compared. That the entries after MaxPosition are zero is
    // checked for all types in EveryTypeAndVariantKeepsTheSlotRules.
    for (std::size_t i = 0; i < pos.size(); ++i) {
      EXPECT_EQ(p.posangle[static_cast<int>(i)], pos[i].first) << "position " << i;
      EXPECT_EQ(p.posdist[static_cast<int>(i)], pos[i].second) << "position " << i;
    }
  }
}

// Covers three fields that SlotCase does not have, the two delays and SafeCooridor, and requires
// them to be 0. In kSlots the Starbase has a Heavy PSC in slots 1 and 8 and a PDPB from slot 9, so
// values left over from the heavier payload would show up here.
TEST_F(CatalogueTest, StarbasePointDefenceIsPlainPDPB) {
  Build(Starbase, 0);
  // The Starbase mounts 24 slots, so 9 to 24 covers the rest of them.
  for (int s = 9; s <= 24; ++s) {
    EXPECT_EQ(Slot(s).Name.str(), "PDPB") << s;
    EXPECT_EQ(Slot(s).FireDelay, 0) << s;
    EXPECT_EQ(Slot(s).CoolDownDelay, 0) << s;
    EXPECT_EQ(Slot(s).SafeCooridor, 0) << s;
  }
}

// Rules that hold for every type in every variant it knows, and just
// outside them.
TEST_F(CatalogueTest, EveryTypeAndVariantKeepsTheSlotRules) {
  for (int type : kAllTypes) {
    // This first build serves to learn MaxVariant, which is known only after the class routine has
    // run.
    Build(static_cast<Integer>(type), 0);
    // Taken as a copy, because each build in the loop below clears and refills the record that it
    // comes from.
    const int maxVariant = V().MaxVariant;
    // Runs one step past both ends. For the Graxor, with a maximum of 5, this builds variants -1
    // to 6.
    for (int variant = -1; variant <= maxVariant + 1; ++variant) {
      SCOPED_TRACE("type " + std::to_string(type) + " variant " + std::to_string(variant));
      VesselRec& v = Build(static_cast<Integer>(type), static_cast<Integer>(variant));
      int highestFilled = 0;
      for (int s = 1; s <= MaxPayload; ++s) {
        const PayloadRec* p = v.Payload[s];
        if (!p) continue;
        EXPECT_GE(p->MaxPosition, 0);
        // Positions are indexed 0 to 9, so a slot holds ten at the most.
        EXPECT_LE(p->MaxPosition, 9);
        // Unused positions must be zero. With MaxPosition 9 there are none, and the loop does not
        // run.
        for (int i = p->MaxPosition + 1; i <= 9; ++i) {
          EXPECT_EQ(p->posangle[i], 0);
          EXPECT_EQ(p->posdist[i], 0);
        }
        // The slots are visited in rising order, so the last assignment leaves the highest filled
        // one.
        if (!p->Name.empty()) highestFilled = s;
        // The rule goes one way only, from arc to control. A slot without an arc may still have a
        // control value, as the Executor's slot 1 does with control 1.
        if (p->TurretArc != 0) {
          EXPECT_EQ(p->TurretControl, FullAuto) << "slot " << s;
          EXPECT_GE(p->TurretCenter, 384);
          EXPECT_LE(p->TurretCenter, 767);
        }
        // Two names in kSlots use the full 20 characters: "Particle Stream Cann" and "Heavy E-Flux
        // Torpedo".
        EXPECT_LE(p->Name.size(), 20);
      }
      // NumberOfWeapons is the highest filled slot, and every slot below it
      // is mounted.
      EXPECT_EQ(v.NumberOfWeapons, highestFilled);
      // Slots below the highest filled one need a payload record but not a payload type, so code
      // that goes through 1 to NumberOfWeapons may follow each pointer yet can still meet an empty
      // name.
      for (int s = 1; s <= v.NumberOfWeapons; ++s) EXPECT_NE(v.Payload[s], nullptr) << "slot " << s;
      EXPECT_LE(v.ClassName.size(), 24);
      EXPECT_LE(v.VesselName.size(), 16);
      EXPECT_LE(v.VariantDesc.size(), 12);
      EXPECT_LE(v.VariantName.size(), 4);
      if (variant < 0 || variant > maxVariant) {
        EXPECT_TRUE(v.VariantName.empty());
        EXPECT_TRUE(v.VariantDesc.empty());
        // Classes without a loadout are left out, because their payload does not depend on the
        // variant: Skiff variant 3 is past its maximum of 0 and still has 1 weapon.
        if (HasLoadout(static_cast<Integer>(type))) {
          EXPECT_EQ(v.NumberOfWeapons, 0);
        }
      }
    }
  }
}

TEST_F(CatalogueTest, ClassesWithoutALoadout) {
  // These six and the 36 counted below add up to the 42 types in kAllTypes, so each other type
  // must have a loadout. A new type has to be added to one side or the other.
  for (int type : {Jumpgate, SmallFreighter, Liner, Transport, Shuttlecraft, Skiff})
    EXPECT_FALSE(HasLoadout(static_cast<Integer>(type))) << type;
  // SetUp has just made an empty record and no class routine has run, so a payload in slot 1 after
  // this call could only come from RunLoadout.
  EXPECT_FALSE(RunLoadout(1, Skiff, 0));
  EXPECT_EQ(V().Payload[1], nullptr);
  int withLoadout = 0;
  for (int type : kAllTypes) withLoadout += HasLoadout(static_cast<Integer>(type)) ? 1 : 0;
  EXPECT_EQ(withLoadout, 36);  // 35 loadouts, one shared by the Racker and the freighter
}

}  // namespace
