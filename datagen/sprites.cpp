// The image sets: vessels in 24 headings at 4 zoom steps, devices in three
// animation phases of those, and the blasts growing and fading frame by
// frame. Each block is one compressed sprite centred on its hot spot.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "datagen/datagen.h"
#include "datagen/render.h"

namespace datagen {

// The table is built once, on the first call, and WriteImageSets works through it in this order. A
// number of 256 or more is the second side's picture of a vessel and equals the first side's
// number plus 256: 70 and 326 share one shape. Number 79 has no such partner.
const std::vector<ImageSetInfo>& ImageSets() {
  static const std::vector<ImageSetInfo> sets = {
      {51, "blast1.img", SetKind::Blast, 12},
      {52, "blast2.img", SetKind::Blast, 20},
      {53, "blast3.img", SetKind::Blast, 20},
      {2, "heatskr.img", SetKind::Device, kDeviceBlocks},
      {7, "streaker.img", SetKind::Device, kDeviceBlocks},
      {4, "SWAT.img", SetKind::Device, kDeviceBlocks},
      {25, "rocket.img", SetKind::Device, kDeviceBlocks},
      {6, "scatter.img", SetKind::Device, kDeviceBlocks},
      {3, "grax.img", SetKind::Device, kDeviceBlocks},
      {70, "GRAXOR1.IMG", SetKind::Vessel, kVesselBlocks},
      {73, "Archer1.IMG", SetKind::Vessel, kVesselBlocks},
      {77, "Phoenix1.IMG", SetKind::Vessel, kVesselBlocks},
      {105, "Morvik1.IMG", SetKind::Vessel, kVesselBlocks},
      {80, "Wyvern1.IMG", SetKind::Vessel, kVesselBlocks},
      {87, "STARFTR1.IMG", SetKind::Vessel, kVesselBlocks},
      {82, "HORNET1.IMG", SetKind::Vessel, kVesselBlocks},
      {78, "SPRGRAX1.IMG", SetKind::Vessel, kVesselBlocks},
      {125, "SHRIKE1.IMG", SetKind::Vessel, kVesselBlocks},
      {17, "REPULSR1.IMG", SetKind::Vessel, kVesselBlocks},
      {85, "morvfly1.IMG", SetKind::Vessel, kVesselBlocks},
      {72, "fblossm1.IMG", SetKind::Vessel, kVesselBlocks},
      {83, "typhoon1.IMG", SetKind::Vessel, kVesselBlocks},
      {74, "porcpin1.IMG", SetKind::Vessel, kVesselBlocks},
      {326, "GRAXOR2.IMG", SetKind::Vessel, kVesselBlocks},
      {329, "Archer2.IMG", SetKind::Vessel, kVesselBlocks},
      {333, "Phoenix2.IMG", SetKind::Vessel, kVesselBlocks},
      {361, "Morvik2.IMG", SetKind::Vessel, kVesselBlocks},
      {336, "Wyvern2.IMG", SetKind::Vessel, kVesselBlocks},
      {343, "STARFTR2.IMG", SetKind::Vessel, kVesselBlocks},
      {338, "HORNET2.IMG", SetKind::Vessel, kVesselBlocks},
      {334, "SPRGRAX2.IMG", SetKind::Vessel, kVesselBlocks},
      {381, "SHRIKE2.IMG", SetKind::Vessel, kVesselBlocks},
      {273, "REPULSR2.IMG", SetKind::Vessel, kVesselBlocks},
      {341, "morvfly2.IMG", SetKind::Vessel, kVesselBlocks},
      {328, "fblossm2.IMG", SetKind::Vessel, kVesselBlocks},
      {339, "typhoon2.IMG", SetKind::Vessel, kVesselBlocks},
      {330, "porcpin2.IMG", SetKind::Vessel, kVesselBlocks},
      {79, "cruiser1.img", SetKind::Vessel, kVesselBlocks},
  };
  return sets;
}

// Blasts are drawn at four zoom steps, so these counts have to agree with the block counts in
// ImageSets: 3 * 4 = 12 for image 51 and 5 * 4 = 20 for the other two.
int BlastFrames(int imageNumber) { return imageNumber == 51 ? 3 : 5; }

// Parts are kept in the order they are added. The polygon is taken by value so that the
// temporaries built in the shape tables can be moved into the part.
void Add(Shape& s, Poly p, Material m, double h, double bevel) { s.parts.push_back({std::move(p), m, h, bevel}); }
// The part is described for one side only, the side with negative y in the tables below, and
// MirrorY supplies its twin with the same material, height and bevel.
void AddPair(Shape& s, const Poly& p, Material m, double h, double bevel) {
  Add(s, p, m, h, bevel);
  Add(s, MirrorY(p), m, h, bevel);
}

// ------------------------------------------------------------ Vessels

// Hull radius in world units of each sprite-drawn vessel image (the class
// Size of the vessel type drawn with it).
int VesselSize(int image) {
  // Masking with 255 folds the second side's numbers onto the first side's, for example 326 & 255
  // = 70, so both sides get the same size. Numbers without a case fall back to 20.
  switch (image & 255) {
    case 17: return 20;
    case 70: return 20;
    case 72: return 40;
    case 73: return 30;
    case 74: return 30;
    case 77: return 18;
    case 78: return 20;
    case 79: return 85;
    case 80: return 28;
    case 82: return 20;
    case 83: return 50;
    case 85: return 15;
    case 87: return 15;
    case 105: return 50;
    case 125: return 20;
  }
  return 20;
}


// Builds the vessel from parts in a unitless frame with the nose towards +x and the origin at the
// centre of rotation. Outlines may run a little past 1, as the engine at -1.05 does, because
// ImageSetPictures divides by ShapeExtent when it scales. A number without a case returns a shape
// with no parts and an extent of 0, which cannot be used as that divisor, so each vessel number in
// ImageSets needs a case here.
Shape VesselShape(int image) {
  Shape s;
  switch (image & 255) {
    case 70:  // Graxor: the line fighter, an arrow with swept wings
      Add(s, Sym({{0.15, -0.16}, {-0.5, -0.95}, {-0.78, -0.95}, {-0.62, -0.16}}), kHullDark, 0.25, 0.12);
      Add(s, Sym({{1.0, 0}, {0.6, -0.13}, {0.1, -0.2}, {-0.7, -0.2}, {-0.88, -0.1}}), kHull, 0.7, 0.25);
      AddPair(s, Rect(-0.72, -0.92, -0.3, -0.84), kMarking, 0.32, 0.03);
      Add(s, Ellipse(0.32, 0, 0.24, 0.09), kCanopy, 0.95, 0.08);
      AddPair(s, Rect(-1.0, -0.14, -0.86, -0.05), kEngine, 0.3, 0.05);
      break;
    case 78:  // Super Graxor: the arrow with wingtip pods and canards
      Add(s, Sym({{0.15, -0.16}, {-0.45, -0.8}, {-0.75, -0.8}, {-0.62, -0.16}}), kHullDark, 0.25, 0.12);
      Add(s, Sym({{0.45, -0.08}, {0.3, -0.42}, {0.18, -0.42}, {0.2, -0.08}}), kHullDark, 0.3, 0.08);
      Add(s, Sym({{1.0, 0}, {0.6, -0.13}, {0.1, -0.2}, {-0.7, -0.2}, {-0.88, -0.1}}), kHull, 0.7, 0.25);
      AddPair(s, Rect(-0.85, -0.98, -0.1, -0.78), kMetal, 0.45, 0.08);
      AddPair(s, Rect(-0.1, -0.93, 0.1, -0.83), kMarking, 0.5, 0.04);
      Add(s, Ellipse(0.32, 0, 0.24, 0.09), kCanopy, 0.95, 0.08);
      AddPair(s, Rect(-1.0, -0.14, -0.86, -0.05), kEngine, 0.3, 0.05);
      AddPair(s, Rect(-0.98, -0.93, -0.85, -0.83), kEngine, 0.3, 0.05);
      break;
    case 73:  // Archer: the long-range needle with missile rails
      Add(s, Sym({{-0.55, -0.08}, {-0.85, -0.5}, {-1.0, -0.5}, {-0.9, -0.08}}), kHullDark, 0.25, 0.1);
      Add(s, Sym({{0.62, -0.07}, {0.45, -0.3}, {0.36, -0.3}, {0.4, -0.07}}), kHullDark, 0.25, 0.06);
      AddPair(s, Rect(-0.55, -0.3, 0.35, -0.22), kGun, 0.35, 0.04);
      Add(s, Sym({{1.0, 0}, {0.7, -0.07}, {-0.9, -0.11}, {-1.0, -0.06}}), kHull, 0.6, 0.1);
      Add(s, Ellipse(0.48, 0, 0.16, 0.05), kCanopy, 0.8, 0.04);
      Add(s, Rect(-1.05, -0.05, -0.95, 0.05), kEngine, 0.3, 0.03);
      break;
    case 77:  // Phoenix: a bird with curved wings and a fanned tail
      Add(s, Sym({{-0.45, -0.08}, {-0.88, -0.32}, {-0.78, -0.1}, {-0.92, 0}}), kHullDark, 0.3, 0.1);
      Add(s, Sym({{0.38, -0.12}, {0.3, -0.6}, {0.12, -0.98}, {-0.12, -0.95}, {-0.1, -0.55}, {-0.3, -0.12}}), kHull,
          0.35, 0.15);
      AddPair(s, {{0.12, -0.98}, {-0.12, -0.95}, {-0.11, -0.8}, {0.16, -0.88}}, kMarking, 0.4, 0.04);
      Add(s, Sym({{1.0, 0}, {0.7, -0.16}, {0.2, -0.2}, {-0.5, -0.12}, {-0.62, 0}}), kHull, 0.7, 0.14);
      Add(s, Ellipse(0.48, 0, 0.2, 0.08), kCanopy, 0.9, 0.06);
      Add(s, Rect(-0.72, -0.06, -0.58, 0.06), kEngine, 0.3, 0.03);
      break;
    case 105:  // Morvik: the heavy gunship, a hammerhead of two gun pods on a short hull
      Add(s, Sym({{0.55, 0}, {0.5, -0.3}, {-0.2, -0.32}, {-0.75, -0.2}, {-0.92, 0}}), kHull, 0.6, 0.22);
      AddPair(s, Rect(-0.15, -0.52, 0.25, -0.26), kMetal, 0.35, 0.06);
      AddPair(s, {{0.95, -0.55}, {0.9, -0.76}, {-0.4, -0.8}, {-0.56, -0.63}, {-0.4, -0.47}, {0.85, -0.45}}, kHullDark,
              0.55, 0.12);
      AddPair(s, Rect(0.9, -0.65, 1.06, -0.57), kGun, 0.5, 0.03);
      AddPair(s, Rect(-0.62, -0.7, -0.5, -0.56), kEngine, 0.3, 0.03);
      AddPair(s, Rect(0.1, -0.7, 0.5, -0.66), kMarking, 0.6, 0.02);
      Add(s, Ellipse(0.0, 0, 0.17, 0.17), kGun, 0.9, 0.1);
      Add(s, Rect(0.0, -0.04, 0.38, 0.04), kGun, 0.9, 0.03);
      Add(s, Ellipse(0.42, 0, 0.12, 0.08), kCanopy, 0.8, 0.05);
      Add(s, Rect(-0.99, -0.1, -0.86, 0.1), kEngine, 0.3, 0.03);
      break;
    case 80:  // Wyvern: the strafer, four wings in an X round a short pod
      AddPair(s, {{0.2, -0.1}, {0.7, -0.95}, {0.52, -0.98}, {-0.05, -0.15}}, kHullDark, 0.35, 0.1);
      AddPair(s, {{-0.05, -0.12}, {-0.68, -0.95}, {-0.85, -0.88}, {-0.35, -0.1}}, kHullDark, 0.35, 0.1);
      AddPair(s, Ellipse(0.61, -0.96, 0.08, 0.06), kGun, 0.45, 0.04);
      Add(s, Sym({{0.95, 0}, {0.6, -0.16}, {-0.5, -0.2}, {-0.75, -0.1}}), kHull, 0.75, 0.2);
      Add(s, Ellipse(0.3, 0, 0.22, 0.1), kCanopy, 0.95, 0.07);
      AddPair(s, Rect(-0.9, -0.12, -0.74, -0.03), kEngine, 0.3, 0.04);
      break;
    case 87:  // Starfighter: a small notched delta
      Add(s, Sym({{1.0, 0}, {-0.8, -0.88}, {-0.55, -0.3}, {-0.72, 0}}), kHull, 0.55, 0.3);
      AddPair(s, {{-0.42, -0.55}, {-0.75, -0.82}, {-0.65, -0.58}}, kMarking, 0.5, 0.05);
      Add(s, Ellipse(0.18, 0, 0.22, 0.1), kCanopy, 0.85, 0.07);
      Add(s, Rect(-0.82, -0.1, -0.66, 0.1), kEngine, 0.3, 0.04);
      break;
    case 82:  // Hornet: the interceptor, canards forward and a wasp waist
      Add(s, Sym({{-0.2, -0.12}, {-0.72, -0.82}, {-0.95, -0.82}, {-0.82, -0.12}}), kHullDark, 0.3, 0.1);
      Add(s, Sym({{0.58, -0.08}, {0.36, -0.44}, {0.2, -0.44}, {0.26, -0.08}}), kHullDark, 0.3, 0.06);
      Add(s, Sym({{1.0, 0}, {0.55, -0.1}, {0.05, -0.14}, {-0.1, -0.07}, {-0.3, -0.15}, {-0.85, -0.13},
                  {-1.0, -0.05}}),
          kHull, 0.65, 0.12);
      Add(s, Ellipse(0.35, 0, 0.18, 0.07), kCanopy, 0.85, 0.05);
      Add(s, Rect(-1.05, -0.06, -0.95, 0.06), kEngine, 0.3, 0.03);
      AddPair(s, Rect(-0.9, -0.8, -0.7, -0.72), kMarking, 0.35, 0.03);
      break;
    case 125:  // Shrike: a crescent wing with its horns swept back
      Add(s, Sym({{0.55, 0}, {0.45, -0.45}, {0.15, -0.82}, {-0.25, -1.0}, {-0.12, -0.66}, {-0.3, -0.48},
                  {-0.25, -0.22}, {-0.45, 0}}),
          kHull, 0.45, 0.18);
      AddPair(s, {{-0.25, -1.0}, {-0.12, -0.66}, {-0.2, -0.7}}, kMarking, 0.5, 0.03);
      Add(s, Ellipse(0.2, 0, 0.45, 0.15), kHullDark, 0.75, 0.12);
      Add(s, Ellipse(0.4, 0, 0.2, 0.08), kCanopy, 0.95, 0.05);
      Add(s, Rect(-0.35, -0.06, -0.2, 0.06), kEngine, 0.3, 0.03);
      break;
    case 17:  // Repulsor: a disc with its emitter ring
      Add(s, Ellipse(0, 0, 0.95, 0.95, 40), kHullDark, 0.4, 0.2);
      for (int k = 0; k < 6; ++k) {
        // The six emitters sit at 30, 90, 150 degrees and so on, which leaves the +x direction
        // free for the nose wedge added below.
        double a = M_PI / 6 + k * M_PI / 3;
        Add(s, Ellipse(0.78 * std::cos(a), 0.78 * std::sin(a), 0.12, 0.12), kMetal, 0.55, 0.08);
      }
      Add(s, Ellipse(0, 0, 0.6, 0.6, 32), kHull, 0.7, 0.25);
      // Without this wedge and the canopy the shape would repeat itself every 60 degrees, and
      // headings four frames apart would have the same outline. These two parts are what shows
      // where the vessel points.
      Add(s, {{1.05, 0}, {0.6, -0.22}, {0.6, 0.22}}, kHull, 0.6, 0.08);
      Add(s, Ellipse(0, 0, 0.26, 0.26), kGlow, 0.9, 0.1);
      Add(s, Ellipse(0.4, 0, 0.12, 0.07), kCanopy, 0.9, 0.04);
      break;
    case 85:  // Morvik Fly: a small round bug with four thin wings
      AddPair(s, Rotated(Ellipse(0.0, -0.55, 0.16, 0.5), -0.5, {0, -0.1}), kHullDark, 0.2, 0.08);
      AddPair(s, Rotated(Ellipse(-0.35, -0.55, 0.12, 0.42), 0.45, {-0.2, -0.1}), kHullDark, 0.2, 0.06);
      Add(s, Ellipse(-0.15, 0, 0.55, 0.32), kHull, 0.7, 0.25);
      Add(s, Ellipse(0.55, 0, 0.3, 0.26), kHull, 0.8, 0.15);
      AddPair(s, Ellipse(0.68, -0.13, 0.1, 0.08), kCanopy, 0.95, 0.05);
      AddPair(s, Rect(0.8, -0.08, 1.0, -0.04), kGun, 0.6, 0.02);
      Add(s, Rect(-0.8, -0.06, -0.66, 0.06), kEngine, 0.3, 0.03);
      break;
    case 72:  // Fire Blossom: five petals round a glowing heart
      for (int k = 0; k < 5; ++k) {
        double a = k * 2 * M_PI / 5;
        Poly petal = Rotated(Ellipse(0.55, 0, 0.45, 0.24), a);
        // Petal 0 lies along +x and alone gets the lighter hull material, which marks the front of
        // an otherwise fivefold pattern.
        Add(s, petal, k == 0 ? kHull : kHullDark, 0.45, 0.16);
      }
      for (int k = 0; k < 5; ++k) {
        double a = k * 2 * M_PI / 5;
        Add(s, Rotated(Ellipse(0.85, 0, 0.1, 0.08), a), kMarking, 0.5, 0.05);
      }
      Add(s, Ellipse(0, 0, 0.34, 0.34), kHull, 0.8, 0.2);
      Add(s, Ellipse(0, 0, 0.18, 0.18), kEngine, 0.9, 0.1);
      Add(s, Ellipse(0.3, 0, 0.1, 0.07), kCanopy, 0.95, 0.04);
      break;
    case 83:  // Typhoon: the heavy bomber, a flying wing with a saw-tooth trailing edge
      Add(s, Sym({{0.75, 0}, {-0.12, -0.98}, {-0.38, -0.98}, {-0.26, -0.72}, {-0.48, -0.52}, {-0.32, -0.32},
                  {-0.52, -0.12}, {-0.4, 0}}),
          kHull, 0.5, 0.3);
      AddPair(s, Rect(-0.3, -0.45, 0.05, -0.3), kHullDark, 0.55, 0.05);
      Add(s, Ellipse(0.38, 0, 0.2, 0.1), kCanopy, 0.75, 0.06);
      AddPair(s, Rect(-0.5, -0.24, -0.38, -0.14), kEngine, 0.3, 0.03);
      AddPair(s, Rect(-0.44, -0.58, -0.34, -0.48), kEngine, 0.3, 0.03);
      AddPair(s, {{0.45, -0.32}, {-0.05, -0.85}, {-0.12, -0.85}, {0.36, -0.32}}, kMarking, 0.52, 0.02);
      break;
    case 74:  // Porcupine: a round hull bristling with spines
      Add(s, Star(11, 0.6, 1.0, 1.05), kMetal, 0.35, 0.1);
      Add(s, Ellipse(0, 0, 0.66, 0.66, 32), kHull, 0.65, 0.28);
      Add(s, Ellipse(0, 0, 0.3, 0.3), kHullDark, 0.85, 0.12);
      Add(s, Ellipse(0.38, 0, 0.14, 0.09), kCanopy, 0.9, 0.05);
      Add(s, Rect(-0.72, -0.1, -0.6, 0.1), kEngine, 0.3, 0.03);
      break;
    case 79:  // Cruiser: a long capital hull with turrets and a raised bridge
      Add(s, Sym({{1.0, 0}, {0.86, -0.12}, {0.42, -0.2}, {0.12, -0.33}, {-0.62, -0.33}, {-0.82, -0.25},
                  {-1.0, -0.2}}),
          kMetal, 0.5, 0.18);
      AddPair(s, Rect(-0.62, -0.33, 0.1, -0.26), kHullDark, 0.55, 0.04);
      AddPair(s, Rect(-0.15, -0.3, 0.05, -0.22), kMarking, 0.58, 0.02);
      Add(s, Sym({{-0.15, -0.14}, {-0.55, -0.16}, {-0.6, 0}}), kMetal, 0.9, 0.1);
      for (double tx : {0.62, 0.36, -0.78}) {
        Add(s, Ellipse(tx, 0, 0.07, 0.07), kGun, 0.8, 0.04);
        // Turrets ahead of the centre aim forward and the one behind it aims aft. The min and max
        // below keep the smaller x first in the rectangle: for tx = -0.78 the barrel runs from
        // -0.93 to -0.78.
        double dir = tx > 0 ? 1 : -1;
        Add(s, Rect(std::min(tx, tx + dir * 0.15), -0.015, std::max(tx, tx + dir * 0.15), 0.015), kGun, 0.8, 0.01);
      }
      Add(s, Ellipse(-0.3, 0, 0.08, 0.05), kCanopy, 1.0, 0.03);
      for (double ey : {-0.14, 0.0, 0.14}) Add(s, Rect(-1.04, ey - 0.045, -0.97, ey + 0.045), kEngine, 0.3, 0.02);
      break;
  }
  return s;
}

// Distance from the origin to the farthest vertex of the parts, or 0 for an empty shape. Dividing
// a radius by it gives a scale at which the shape stays inside that radius at any rotation. The
// Starfighter's farthest vertex is its wingtip (-0.8, -0.88), at about 1.19, so with radius 15 one
// shape unit becomes about 12.6 pixels and the nose ends 12.6 pixels from the centre.
double ShapeExtent(const Shape& s) {
  double m = 0;
  for (const Part& p : s.parts)
    for (const Vec& v : p.poly) m = std::max(m, std::hypot(v.x, v.y));
  return m;
}

namespace {

// ------------------------------------------------------------ Devices

struct DeviceLook {
  int size;  // radius in world units at zoom step 0
  // Lower limit of the drawn radius in pixels. A heat seeker of size 9 would shrink to 9, 4.5,
  // 2.25 and 1.125 over the zoom steps; with a limit of 3 the last two are both drawn at 3.
  double minPx;
};

// Unlike the vessels, devices are looked up by their full number, with no masking. An unlisted
// number gets a size of 8 and a limit of 3.
DeviceLook DeviceInfo(int image) {
  switch (image) {
    case 2: return {9, 3};    // heat seeker
    case 7: return {8, 3};    // streaker
    case 4: return {11, 3.5}; // SWAT missile
    case 25: return {7, 3};   // rocket
    case 6: return {9, 3};    // scatter pack
    case 3: return {10, 3.5}; // Grax missile
  }
  return {8, 3};
}

// The shape of a device at animation phase 0..2; the exhaust flickers.
Shape DeviceShape(int image, int phase) {
  // Length factors for the exhaust, indexed directly by phase, so phase has to be 0, 1 or 2. In
  // the heat seeker the flame starts at -0.55 - 0.4 * f, which gives -0.77, -0.89 and -0.83; the
  // rest of the body is the same in each phase.
  static const double flame[3] = {0.55, 0.85, 0.7};
  const double f = flame[phase];
  Shape s;
  switch (image) {
    case 2:  // heat seeker: slim body, red-hot seeker head, four fins
      Add(s, Rect(-0.55 - 0.4 * f, -0.07, -0.45, 0.07), kEngine, 0.2, 0.03);
      Add(s, Sym({{-0.2, -0.1}, {-0.48, -0.3}, {-0.5, -0.1}}), kMetal, 0.3, 0.05);
      Add(s, Sym({{0.9, 0}, {0.7, -0.1}, {-0.5, -0.1}}), kMetal, 0.6, 0.08);
      Add(s, Ellipse(0.82, 0, 0.1, 0.07), kMarking, 0.7, 0.04);
      break;
    case 7:  // streaker: a bolt of light with a flickering tail
      Add(s, Sym({{0.3, 0}, {0.0, -0.18}, {-0.4 - 0.6 * f, 0}}), kGlow, 0.3, 0.05);
      Add(s, Ellipse(0.25, 0, 0.5, 0.2), kGlow, 0.5, 0.1);
      Add(s, Ellipse(0.35, 0, 0.3, 0.11), kEngine, 0.7, 0.05);
      break;
    case 4:  // SWAT missile: heavy body with a bulbous warhead
      Add(s, Rect(-0.6 - 0.35 * f, -0.1, -0.5, 0.1), kEngine, 0.2, 0.04);
      Add(s, Sym({{-0.15, -0.12}, {-0.55, -0.42}, {-0.6, -0.12}}), kGun, 0.3, 0.06);
      Add(s, Sym({{0.55, -0.12}, {-0.55, -0.12}}), kMetal, 0.55, 0.08);
      Add(s, Ellipse(0.62, 0, 0.3, 0.2), kMetal, 0.7, 0.12);
      Add(s, Rect(0.2, -0.13, 0.32, 0.13), kMarking, 0.65, 0.03);
      break;
    case 25:  // rocket: thin and unguided, with a long flame
      Add(s, Rect(-0.35 - 0.6 * f, -0.06, -0.3, 0.06), kEngine, 0.2, 0.03);
      Add(s, Sym({{0.8, 0}, {0.6, -0.07}, {-0.35, -0.07}}), kMetal, 0.5, 0.05);
      Add(s, Sym({{-0.1, -0.07}, {-0.35, -0.2}, {-0.36, -0.07}}), kGun, 0.3, 0.03);
      break;
    case 6:  // scatter pack: a pod of bomblets
      Add(s, Rect(-0.6 - 0.3 * f, -0.08, -0.5, 0.08), kEngine, 0.2, 0.03);
      Add(s, Ellipse(0.0, 0, 0.6, 0.3), kMetal, 0.5, 0.15);
      for (double bx : {0.3, -0.05, -0.4}) AddPair(s, Ellipse(bx, -0.22, 0.13, 0.11), kMarking, 0.6, 0.06);
      Add(s, Ellipse(0.55, 0, 0.12, 0.12), kGun, 0.6, 0.05);
      break;
    case 3:  // Grax missile: an arrowhead with a blue drive glow
      Add(s, Rect(-0.6 - 0.35 * f, -0.09, -0.45, 0.09), kGlow, 0.2, 0.04);
      Add(s, Sym({{0.9, 0}, {0.1, -0.3}, {-0.55, -0.32}, {-0.45, -0.1}, {-0.55, 0}}), kMetal, 0.55, 0.12);
      Add(s, Sym({{0.55, 0}, {0.1, -0.15}, {-0.2, 0}}), kMarking, 0.7, 0.05);
      break;
  }
  return s;
}


// ------------------------------------------------------------ Blasts

// Deterministic value noise.
double Hash(int x, int y, int seed) {
  // The arithmetic is unsigned on purpose: it wraps in a defined way, and negative lattice
  // coordinates convert to large values without trouble. The result depends on the arguments
  // alone, so repeated runs give the same pictures.
  std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The low 24 bits are scaled to the range 0 to 1, both ends included.
  return double(h & 0xFFFFFF) / double(0xFFFFFF);
}

// Blends the hashes of the four surrounding lattice points, so the result also stays within 0 to
// 1.
double Noise(double x, double y, int seed) {
  // floor, not plain truncation, keeps fx and fy within 0 to 1 for negative coordinates too;
  // truncation would round those towards zero and pick the wrong cell.
  int xi = int(std::floor(x)), yi = int(std::floor(y));
  double fx = x - xi, fy = y - yi;
  // This easing curve is flat at both ends, so no creases show where two cells meet. For example
  // 0.25 becomes 0.0625 * 2.5 = 0.156.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  double a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed);
  double c = Hash(xi, yi + 1, seed), d = Hash(xi + 1, yi + 1, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Sums three layers of noise of growing fineness. The weights add up to 1, which keeps the sum
// within 0 to 1, and DrawBlast relies on 0.5 being the middle of that range. Separate seeds keep
// the layers from reusing the same lattice values.
double Fbm(double x, double y, int seed) {
  return 0.55 * Noise(x, y, seed) + 0.3 * Noise(2.1 * x, 2.1 * y, seed + 7) + 0.15 * Noise(4.3 * x, 4.3 * y, seed + 13);
}

// Radius in pixels at zoom step 0; DrawBlast halves it for each further step.
int BlastRadius(int image) {
  switch (image) {
    case 51: return 10;
    case 52: return 24;
    default: return 48;
  }
}

// Frame f of F of a blast: a fireball that swells, cools from white through
// yellow and orange to red, and breaks up into smoke.
Image8 DrawBlast(int image, int frame, int frames, int zoom) {
  const GamePalette& gp = GetGamePalette();
  // The limit of 2.5 keeps the smallest blast visible: image 51 goes 10, 5, 2.5 and then stays at
  // 2.5 where halving would give 1.25.
  const double R = std::max(2.5, double(BlastRadius(image)) / (1 << zoom));
  // Age 0..0.85: even the last frame still shows embers and smoke.
  const double t = frames > 1 ? 0.85 * double(frame) / (frames - 1) : 0.0;
  // The square root makes the fireball swell quickly at first and slowly later, from 0.4 R to
  // about 0.95 R. With five frames the second one has t = 0.2125 and is already at 0.68 R.
  const double r = R * (0.4 + 0.6 * std::sqrt(t));
  // The canvas depends on R and not on the current radius r, so the frames of one zoom step share
  // one size and one centre. The side is odd, which leaves a true middle pixel: R = 24 gives half
  // = 25 and side = 51.
  const int half = int(std::ceil(R)) + 1;
  const int side = 2 * half + 1;
  // Index 0 stands for an untouched pixel, so whatever the loops below skip stays transparent.
  Image8 img(side, side, 0);
  const int ss = 3;
  // The noise coordinates are divided by R and the seed leaves the zoom out, so a frame shows the
  // same pattern of flames at different zoom steps, only with fewer pixels.
  const double scale = 3.0 / R;  // noise features scale with the blast
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      double heatSum = 0;
      int n = 0;
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          // Three samples per axis lie at -1/3, 0 and +1/3 of a pixel around the pixel's centre,
          // measured from the middle of the canvas.
          double px = x - half + (sx + 0.5) / ss - 0.5;
          double py = y - half + (sy + 0.5) / ss - 0.5;
          double d = std::hypot(px, py) / r;
          double nz = Fbm((px + R) * scale * 1.6, (py + R) * scale * 1.6, image * 31 + frame);
          // Positive inside the fireball. The noise moves the rim in or out by up to 0.225 of r,
          // which makes the outline ragged instead of round.
          double edge = 1.0 - d + 0.45 * (nz - 0.5);
          if (edge <= 0) continue;
          // The core burns out first as the blast grows old.
          double hollow = std::clamp((d - 0.9 * t + 0.35) * 2.2, 0.0, 1.0);
          // Only frame 0 has t below 0.2, and it skips the hollow so that its core stays at full
          // heat; the formula would already dim the centre to 0.77 there. At t = 0.85 the hollow
          // is 0 out to d = 0.415 and reaches 1 near d = 0.87, leaving a ring. The factor with t
          // cools the whole blast to about 0.36 by the last frame.
          double heat = std::min(1.0, edge * 2.2) * (1.0 - 0.75 * t) * (t < 0.2 ? 1.0 : hollow);
          // Noise varies the heat by a factor of 0.75 to 1.25, so heat may pass 1 and the position
          // handed to fire.At below may do so too, up to about 1.39.
          heat *= 0.75 + 0.5 * nz;
          heatSum += heat;
          ++n;
        }
      // A palette index cannot be partly transparent, so coverage is decided by a threshold: at
      // least 4 of the 9 samples have to hit. The test also guarantees that the division by n
      // below is never by zero.
      if (n < ss * ss / 2) continue;
      double heat = heatSum / n;
      // Pixels that have gone cold are left transparent, which opens holes in the ageing blast.
      if (heat < 0.06) continue;
      std::uint8_t idx;
      // Heat from 0.06 to 0.22 picks a smoke shade and anything hotter a fire shade. Each ramp
      // gets its own position: heat 0.11 is halfway through the smoke, heat 0.61 slightly past
      // halfway through the fire.
      if (heat < 0.22)
        idx = gp.smoke.At(heat / 0.22);
      else
        idx = gp.fire.At((heat - 0.22) / 0.78 * 1.05);
      img.at(x, y) = idx;
    }
  return img;
}

// ------------------------------------------------------------ Writing

struct SheetCell {
  std::vector<int> pixels;  // decoded, -1 untouched
  int w, h;
};

// Appends one encoded block to file, but only after it has been decoded again and compared, so a
// rejected picture adds nothing to file. On failure err starts with the set's name. The decoded
// pixels go to cells for the contact sheets, unless cells is null.
bool EncodeAndCheck(const Image8& img, Bytes& file, SpriteStats& stats, std::vector<SheetCell>* cells,
                    const std::string& name, std::string& err) {
  SpriteBlock b;
  b.sizeX = img.w;
  b.sizeY = img.h;
  // For an odd size this is the exact middle pixel, such as 25 for a width of 51, and it matches
  // the origin DrawBlast draws around.
  b.centerX = img.w / 2;
  b.centerY = img.h / 2;
  // Only the low 16 bits of the pixel count are kept, which makes a difference from 65536 pixels
  // upwards.
  b.sizeXY = (img.w * img.h) & 0xFFFF;
  b.data = EncodeSprite(img, &stats);
  Bytes block = EncodeBlock(b);
  // The limit applies to the whole block as EncodeBlock returns it, not just to the sprite data
  // inside.
  if (block.size() > 0xFFFF) {
    err = name + ": a block of " + std::to_string(block.size()) + " bytes does not fit in 16 bits";
    return false;
  }
  // Read it back at once: what the game draws must be what was meant.
  std::vector<int> canvas;
  if (!DecodeSprite(b.data.data(), b.data.size(), img.w, img.h, canvas, err)) {
    err = name + ": " + err;
    return false;
  }
  for (size_t i = 0; i < canvas.size(); ++i) {
    // The decoder marks pixels no command has drawn with -1, while the picture uses index 0 for
    // them, so 0 has to be translated before comparing.
    int want = img.px[i] == 0 ? -1 : img.px[i];
    if (canvas[i] != want) {
      err = name + ": sprite does not decode to its picture";
      return false;
    }
  }
  file.insert(file.end(), block.begin(), block.end());
  if (cells) cells->push_back({std::move(canvas), img.w, img.h});
  return true;
}

// Angle in radians of rotation frame f: frame 0 heads along +x, frame
// 24 - h shows heading h steps of 16 (clockwise on the screen).
double FrameAngle(int f) {
  // The outer remainder turns frame 0 into heading 0 instead of 24. Frame 1 gives heading 23, or
  // 345 degrees, and frame 18 gives heading 6, or 90 degrees, so rising frame numbers turn the
  // picture the opposite way to rising headings.
  int h = (24 - f) % 24;
  return h * M_PI / 12;
}

// Lays the decoded pictures out in a regular grid of perRow columns and returns the RGB pixels and
// the sheet's size through its reference arguments.
void SheetRgb(const std::vector<SheetCell>& cells, int perRow, std::vector<std::uint8_t>& rgb, int& W, int& H) {
  const Palette& pal = GetGamePalette().pal;
  int cw = 0, ch = 0;
  for (const auto& c : cells) {
    cw = std::max(cw, c.w);
    ch = std::max(ch, c.h);
  }
  // The two extra pixels leave room for the grid line on the left and top edges of a cell and for
  // a gap on the opposite edges.
  cw += 2;
  ch += 2;
  // Rounds up so that a last, partly filled row still gets its space.
  const int rows = int((cells.size() + size_t(perRow) - 1) / size_t(perRow));
  W = cw * perRow;
  H = ch * rows;
  rgb.assign(size_t(W) * H * 3, 0);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      std::uint8_t* p = &rgb[(size_t(y) * W + x) * 3];
      bool border = (x % cw == 0) || (y % ch == 0);
      p[0] = border ? 70 : 28;
      p[1] = border ? 70 : 26;
      p[2] = border ? 80 : 34;
    }
  for (size_t k = 0; k < cells.size(); ++k) {
    const auto& c = cells[k];
    // Smaller pictures are centred in the common cell. If the widest picture is 43, cw is 45, and
    // a picture 23 wide starts at 1 + (43 - 23) / 2 = 11 from the cell's left edge.
    int ox = int(k % size_t(perRow)) * cw + 1 + (cw - 2 - c.w) / 2;
    int oy = int(k / size_t(perRow)) * ch + 1 + (ch - 2 - c.h) / 2;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        int v = c.pixels[size_t(y) * c.w + x];
        if (v < 0) continue;
        std::uint8_t* p = &rgb[(size_t(oy + y) * W + ox + x) * 3];
        p[0] = pal[size_t(v) * 3];
        p[1] = pal[size_t(v) * 3 + 1];
        p[2] = pal[size_t(v) * 3 + 2];
      }
  }
}

// Enlarged view of a few blocks of each set, so that the small zoom steps
// can be judged pixel by pixel: rows of (cell, scale) pairs.
struct Overview {
  // The pointers refer to cells owned by keep, so a row is only valid as long as the kept set it
  // was made from.
  std::vector<std::vector<std::pair<const SheetCell*, int>>> rows;
  // Owns the cells that rows points to. Growing the outer vector moves the inner ones without
  // relocating their elements, so existing pointers survive; resizing an inner vector, or using a
  // copy of this struct after the original is gone, would leave them dangling.
  std::vector<std::vector<SheetCell>> keep;
  // Works in two passes: the first measures the rows to find the image size, the second paints.
  // Rows are stacked from top to bottom, each as high as its tallest enlarged picture.
  bool Write(const std::string& path, std::string& err) const {
    const Palette& pal = GetGamePalette().pal;
    int W = 0, H = 0;
    std::vector<int> rowH;
    for (const auto& r : rows) {
      int w = 0, h = 0;
      for (auto [c, s] : r) {
        // The extra 4 pixels are a margin of 2 on each side, matched by the + 2 in the painting
        // pass.
        w += c->w * s + 4;
        h = std::max(h, c->h * s + 4);
      }
      W = std::max(W, w);
      H += h;
      rowH.push_back(h);
    }
    std::vector<std::uint8_t> rgb(size_t(W) * H * 3, 40);
    int oy = 0;
    for (size_t ri = 0; ri < rows.size(); ++ri) {
      int ox = 0;
      for (auto [c, s] : rows[ri]) {
        for (int y = 0; y < c->h * s; ++y)
          for (int x = 0; x < c->w * s; ++x) {
            // Integer division repeats each source pixel as an s by s square: at scale 5, columns
            // 10 to 14 all read source column 2.
            int v = c->pixels[size_t(y / s) * c->w + x / s];
            std::uint8_t* p = &rgb[(size_t(oy + 2 + y) * W + ox + 2 + x) * 3];
            if (v < 0) {
              p[0] = 20; p[1] = 20; p[2] = 26;
            } else {
              p[0] = pal[size_t(v) * 3]; p[1] = pal[size_t(v) * 3 + 1]; p[2] = pal[size_t(v) * 3 + 2];
            }
          }
        ox += c->w * s + 4;
      }
      oy += rowH[ri];
    }
    return WritePng(path, W, H, rgb, err);
  }
};

}  // namespace

// The order of the pictures becomes the order of the blocks in the file. Frames vary fastest, then
// zoom steps, then, for devices, phases, so a device picture is at phase * 96 + zoom * 24 + frame.
// WriteImageSets uses the same formula to pick its samples, so the two have to change together.
std::vector<Image8> ImageSetPictures(const ImageSetInfo& set) {
  const GamePalette& gp = GetGamePalette();
  std::vector<Image8> out;
  if (set.kind == SetKind::Vessel) {
    const int base = set.number & 255;
    const bool side2 = set.number >= 256;
    Colours col{side2 ? &gp.red : &gp.blue, side2 ? &gp.amber : &gp.cyan};
    if (base == 79) col = {&gp.grey, &gp.cyan};  // the cruiser serves both sides
    Shape shape = VesselShape(base);
    const double ext = ShapeExtent(shape);
    ShapeRaster raster(shape, 160);
    for (int zoom = 0; zoom < 4; ++zoom) {
      // Vessels never get smaller than a radius of 5: size 20 gives 20, 10, 5 and 5 again, while
      // the cruiser's 85 still reaches 10.6 at the last step.
      const double r = std::max(double(VesselSize(base)) / (1 << zoom), 5.0);
      const int half = int(std::ceil(r)) + 1;
      for (int f = 0; f < 24; ++f) out.push_back(raster.Draw(FrameAngle(f), r / ext, half, col));
    }
  } else if (set.kind == SetKind::Device) {
    const DeviceLook look = DeviceInfo(set.number);
    Colours col{&gp.grey, &gp.cyan};
    for (int phase = 0; phase < 3; ++phase) {
      Shape shape = DeviceShape(set.number, phase);
      // The extent is measured anew for each phase. Where the flame is the farthest point it sets
      // the scale: the streaker's tail ends at -0.91 in phase 1 and at -0.82 in phase 2, so its
      // body is drawn slightly smaller in phase 1.
      const double ext = ShapeExtent(shape);
      ShapeRaster raster(shape, 80);
      for (int zoom = 0; zoom < 4; ++zoom) {
        const double r = std::max(double(look.size) / (1 << zoom), look.minPx);
        const int half = int(std::ceil(r)) + 1;
        for (int f = 0; f < 24; ++f) out.push_back(raster.Draw(FrameAngle(f), r / ext, half, col));
      }
    }
  } else {
    const int frames = BlastFrames(set.number);
    for (int zoom = 0; zoom < 4; ++zoom)
      for (int f = 0; f < frames; ++f) out.push_back(DrawBlast(set.number, f, frames, zoom));
  }
  return out;
}

// Handles one set after another and stops at the first error, with err filled in; files of earlier
// sets stay on disk. The combined overview can only be written after the loop, when the samples of
// all sets have been collected.
bool WriteImageSets(const Options& opt, std::string& err) {
  SpriteStats total;
  Overview overview;
  for (const ImageSetInfo& set : ImageSets()) {
    Bytes file;
    std::vector<SheetCell> cells;
    // With no contact directory this stays null, so EncodeAndCheck keeps no decoded pictures and
    // the sheet code below is skipped.
    std::vector<SheetCell>* sheet = opt.contactDir.empty() ? nullptr : &cells;
    SpriteStats stats;
    // One sheet row then holds exactly one zoom step, for blasts as well as for the 24 headings.
    const int perRow = set.kind == SetKind::Blast ? BlastFrames(set.number) : 24;
    const std::string name = set.file;
    for (const Image8& img : ImageSetPictures(set))
      if (!EncodeAndCheck(img, file, stats, sheet, name, err)) return false;
    // Reached only when every block of the set has passed its check, so a set with a bad picture
    // is not written.
    if (!WriteFile(opt.outDir + "/" + set.file, file, err)) return false;
    total.Add(stats);
    if (sheet) {
      std::vector<std::uint8_t> rgb;
      int W, H;
      SheetRgb(cells, perRow, rgb, W, H);
      if (!WritePng(opt.contactDir + "/" + name + ".png", W, H, rgb, err)) return false;
      // A few blocks of every zoom step, enlarged.
      overview.keep.push_back(cells);
      // The row's pointers have to go to this kept copy, because the local cells vector is
      // destroyed at the end of each pass through the loop.
      const auto& kept = overview.keep.back();
      std::vector<std::pair<const SheetCell*, int>> row;
      if (set.kind == SetKind::Blast) {
        // Blasts show all their frames, enlarged 2, 4, 5 and 6 times from zoom step 0 to 3: the
        // first perRow pictures take the 2, and later ones add their row number to 3.
        for (size_t k = 0; k < kept.size(); ++k) row.push_back({&kept[k], k < size_t(perRow) ? 2 : 3 + int(k / size_t(perRow))});
      } else {
        static const int scale[4] = {2, 3, 5, 7};
        const size_t phases = set.kind == SetKind::Device ? 3 : 1;
        // Only frames 0 and 3 are shown, one straight along an axis and one on a diagonal, which
        // gives 8 pictures for a vessel and 24 for a device. The last device sample is 2 * 96 + 3
        // * 24 + 3 = 267, within the 288 pictures made.
        for (size_t ph = 0; ph < phases; ++ph)
          for (int zoom = 0; zoom < 4; ++zoom)
            for (int f : {0, 3}) row.push_back({&kept[ph * 96 + size_t(zoom) * 24 + size_t(f)], scale[zoom]});
      }
      overview.rows.push_back(std::move(row));
    }
  }
  if (!opt.contactDir.empty() && !overview.Write(opt.contactDir + "/overview.png", err)) return false;
  if (opt.verbose)
    std::printf("sprite commands: %ld skips, %ld literals, %ld fills, %ld back references\n", total.skips,
                total.literals, total.fills, total.backrefs);
  return true;
}

}  // namespace datagen
