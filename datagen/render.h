// Drawing helpers of the generator: vessel shapes made of layered polygons,
// lit from the upper left of the screen whatever the heading, and a stroke
// font for the pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datagen/codec.h"
#include "datagen/palette.h"

namespace datagen {

struct Vec {
  double x, y;
};
using Poly = std::vector<Vec>;

enum Material {
  kHull,      // the side's colour
  kHullDark,  // the side's colour, darker panels
  kMetal,     // neutral grey
  kGun,       // dark grey barrels and turrets
  kCanopy,    // the side's canopy glass
  kEngine,    // glowing exhaust, not lit
  kMarking,   // gold markings
  kGlow,      // cyan energy, not lit
};

struct Part {
  Poly poly;
  Material mat;
  double height;  // top of the part above the hull plane
  double bevel;   // width of the rounded edge, in shape units
};

// A shape in units of its radius: nose along +x, +y to starboard (down on
// the screen at heading 0). Later parts lie on top of earlier ones.
struct Shape {
  std::vector<Part> parts;
};

// Upper half of an outline from the nose round to the tail (y <= 0): the
// whole outline, mirrored about the x axis.
Poly Sym(const std::vector<Vec>& upperHalf);
Poly Ellipse(double cx, double cy, double rx, double ry, int n = 24);
Poly Rect(double x0, double y0, double x1, double y1);
Poly MirrorY(const Poly& p);
Poly Rotated(const Poly& p, double angleRad, Vec about = {0, 0});
// A star outline of n points between radii rIn and rOut, first point on +x.
Poly Star(int n, double rIn, double rOut, double firstScale = 1.0);

struct Colours {
  const Ramp* hull;
  const Ramp* canopy;
};

// The shape sampled once at high resolution (material, height and normal),
// from which every heading and zoom step is drawn.
class ShapeRaster {
 public:
  ShapeRaster(const Shape& s, int cellsPerUnit);
  // Draws the shape turned to angle a (radians, clockwise on the screen),
  // radius r pixels, into a square sprite of side 2*half+1 centred on its
  // middle pixel. Index 0 stays transparent.
  Image8 Draw(double angle, double radiusPx, int half, const Colours& c) const;

 private:
  int n_ = 0;      // cells per side
  double ext_ = 0; // shape units covered from the centre
  std::vector<signed char> mat_;
  std::vector<float> nx_, ny_, nz_;
};

// Layers a part onto a shape; the pair form adds its mirror image too.
void Add(Shape& s, Poly p, Material m, double height, double bevel);
void AddPair(Shape& s, const Poly& p, Material m, double height, double bevel);
// The outline of a sprite-drawn vessel image (the side-1 number), its hull
// radius in world units, and the largest distance of a shape's points.
Shape VesselShape(int image);
int VesselSize(int image);
double ShapeExtent(const Shape& s);

// ---- Pictures ----
// A float coverage canvas that strokes are drawn into.
struct Coverage {
  int w = 0, h = 0;
  std::vector<float> v;
  Coverage(int width, int height) : w(width), h(height), v(size_t(width) * height, 0.f) {}
  void Stroke(double x0, double y0, double x1, double y1, double width);
  void Disc(double cx, double cy, double r);
};

// Hershey stroke font read from the system's font files.
class StrokeFont {
 public:
  bool Load(const std::string& path, std::string& err);
  // Width of text at the given height (cap height in pixels).
  double Width(const std::string& text, double height) const;
  // Draws text with its left end at x and its baseline at y.
  void Draw(Coverage& c, const std::string& text, double x, double baseline, double height,
            double strokeWidth) const;

 private:
  struct Glyph {
    int left = 0, right = 0;
    std::vector<std::vector<Vec>> strokes;
  };
  std::vector<Glyph> glyphs_;  // from character 32
};

}  // namespace datagen
