/*
 * Turns polygon shapes and stroke fonts into pixels. The outline helpers make the polygons;
 * ShapeRaster samples a shape once into a grid of materials and surface normals, and its Draw then
 * reads that grid for any angle and size, lights it and picks palette indices from the ramps. Text
 * takes a separate path: StrokeFont loads glyphs as polylines and draws them into a Coverage,
 * which holds how far each pixel is covered and knows nothing of colours. A font must be loaded
 * before it can measure or draw.
 */
#include "datagen/render.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace datagen {

// Walks the upper half back to its start with y negated, so the outline closes without crossing
// itself: (1, 0), (0, 1), (-1, 0) gains just (0, -1).
Poly Sym(const std::vector<Vec>& upper) {
  Poly p = upper;
  for (auto it = upper.rbegin(); it != upper.rend(); ++it) {
    if (std::fabs(it->y) < 1e-9) continue;  // points on the axis appear once
    p.push_back({it->x, -it->y});
  }
  return p;
}

// Point n would fall on point 0 and is left out; the polygon tests join the last point to the
// first themselves.
Poly Ellipse(double cx, double cy, double rx, double ry, int n) {
  Poly p;
  for (int i = 0; i < n; ++i) {
    double a = 2 * M_PI * i / n;
    p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return p;
}

Poly Rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Mirroring turns the winding direction round, and reading the points backwards restores it.
Poly MirrorY(const Poly& p) {
  Poly q;
  for (auto it = p.rbegin(); it != p.rend(); ++it) q.push_back({it->x, -it->y});
  return q;
}

// Turns from +x towards +y, which is clockwise on a screen whose y runs down: a quarter turn about
// the origin takes (1, 0) to (0, 1).
Poly Rotated(const Poly& p, double a, Vec c) {
  Poly q;
  for (const Vec& v : p) {
    double dx = v.x - c.x, dy = v.y - c.y;
    q.push_back({c.x + dx * std::cos(a) - dy * std::sin(a), c.y + dx * std::sin(a) + dy * std::cos(a)});
  }
  return q;
}

// Outer and inner points alternate, starting with a tip on the +x axis; firstScale lengthens or
// shortens that tip alone. With n = 4 there are eight points, 45 degrees apart.
Poly Star(int n, double rIn, double rOut, double firstScale) {
  Poly p;
  for (int i = 0; i < 2 * n; ++i) {
    double a = M_PI * i / n;
    double r = (i % 2 == 0) ? rOut * (i == 0 ? firstScale : 1.0) : rIn;
    p.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return p;
}

namespace {

// Even-odd rule: counts the edges crossed by a ray towards +x. Comparing both ends with the same >
// counts a shared corner once and skips level edges, which would otherwise divide by zero. The
// winding direction does not matter.
bool Inside(const Poly& p, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    const Vec& a = p[i];
    const Vec& b = p[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Compares squared distances and takes the root once at the end. An edge of no length counts as
// its single point.
double EdgeDistance(const Poly& p, double x, double y) {
  double best = 1e9;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    const Vec& a = p[j];
    const Vec& b = p[i];
    double ex = b.x - a.x, ey = b.y - a.y;
    double len2 = ex * ex + ey * ey;
    double t = len2 > 0 ? ((x - a.x) * ex + (y - a.y) * ey) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    double dx = a.x + t * ex - x, dy = a.y + t * ey - y;
    best = std::min(best, dx * dx + dy * dy);
  }
  return std::sqrt(best);
}

}  // namespace

ShapeRaster::ShapeRaster(const Shape& s, int cellsPerUnit) {
  ext_ = 1.25;
  // The grid spans -1.25 to 1.25 shape units both ways, and parts beyond that are cut off. 60
  // cells per unit give n_ = 151 and a step of 1/60.
  n_ = int(2 * ext_ * cellsPerUnit) + 1;
  const size_t cells = size_t(n_) * n_;
  mat_.assign(cells, -1);
  std::vector<float> height(cells, 0.f);
  const double step = 2 * ext_ / (n_ - 1);
  for (int j = 0; j < n_; ++j) {
    const double y = -ext_ + j * step;
    for (int i = 0; i < n_; ++i) {
      const double x = -ext_ + i * step;
      // Parts later in the list lie on top, so the search runs from the back and the first hit
      // settles both material and height. Cells without a part keep -1.
      for (auto it = s.parts.rbegin(); it != s.parts.rend(); ++it) {
        if (!Inside(it->poly, x, y)) continue;
        double d = EdgeDistance(it->poly, x, y);
        // t runs from 0 at the rim to 1 at the bevel's width; halfway in, the height is already
        // 0.87 of the full one. The lower bound keeps a bevel of 0 from dividing by zero.
        double t = std::min(1.0, d / std::max(1e-6, it->bevel));
        // A rounded edge: a quarter circle from the part's rim to its top.
        double h = it->height * std::sqrt(1 - (1 - t) * (1 - t));
        mat_[size_t(j) * n_ + i] = static_cast<signed char>(it->mat);
        height[size_t(j) * n_ + i] = float(h);
        break;
      }
    }
  }
  nx_.assign(cells, 0.f);
  ny_.assign(cells, 0.f);
  nz_.assign(cells, 1.f);
  auto H = [&](int i, int j) {
    i = std::clamp(i, 0, n_ - 1);
    j = std::clamp(j, 0, n_ - 1);
    return double(height[size_t(j) * n_ + i]);
  };
  // Needs the finished height grid, as each normal comes from the neighbours on both sides. Flat
  // tops point straight up; the factor 0.35 flattens the slopes so that rims do not shade too
  // harshly.
  for (int j = 0; j < n_; ++j)
    for (int i = 0; i < n_; ++i) {
      double gx = (H(i + 1, j) - H(i - 1, j)) / (2 * step);
      double gy = (H(i, j + 1) - H(i, j - 1)) / (2 * step);
      double nx = -gx * 0.35, ny = -gy * 0.35, nz = 1.0;
      double l = std::sqrt(nx * nx + ny * ny + nz * nz);
      nx_[size_t(j) * n_ + i] = float(nx / l);
      ny_[size_t(j) * n_ + i] = float(ny / l);
      nz_[size_t(j) * n_ + i] = float(nz / l);
    }
}

// radiusPx is the length of one shape unit in pixels and must be above zero. The shape's origin
// lands on the middle pixel, and whatever reaches further than half pixels from it is cut off.
// Uncovered pixels stay 0, the transparent index.
Image8 ShapeRaster::Draw(double angle, double radiusPx, int half, const Colours& c) const {
  const GamePalette& gp = GetGamePalette();
  const int side = 2 * half + 1;
  Image8 img(side, side, 0);
  // Small pictures get more samples per pixel, 36 against 16 or 9, because their details are finer
  // than a pixel.
  const int ss = radiusPx < 12 ? 6 : (radiusPx < 40 ? 4 : 3);
  const double ca = std::cos(angle), sa = std::sin(angle);
  // Light from the upper left of the screen, a little above the plane.
  double lx = -0.55, ly = -0.65, lz = 0.75;
  {
    double l = std::sqrt(lx * lx + ly * ly + lz * lz);
    lx /= l;
    ly /= l;
    lz /= l;
  }
  const double step = 2 * ext_ / (n_ - 1);
  for (int py = 0; py < side; ++py)
    for (int px = 0; px < side; ++px) {
      int count[8] = {0};
      double shade[8] = {0};
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          // Samples lie evenly round the pixel's centre: with ss = 4 the offsets are -0.375,
          // -0.125, 0.125 and 0.375.
          double X = (px - half) + (sx + 0.5) / ss - 0.5;
          double Y = (py - half) + (sy + 0.5) / ss - 0.5;
          // Screen offset to shape units.
          double u = (X * ca + Y * sa) / radiusPx;
          // The position is turned back by the angle to find its grid cell, while the normal below
          // is turned forward. The light thus stays fixed on the screen as the shape turns.
          double v = (-X * sa + Y * ca) / radiusPx;
          int i = int(std::lround((u + ext_) / step));
          int j = int(std::lround((v + ext_) / step));
          if (i < 0 || j < 0 || i >= n_ || j >= n_) continue;
          size_t k = size_t(j) * n_ + i;
          int m = mat_[k];
          if (m < 0) continue;
          // The normal turned with the shape.
          double nx = nx_[k] * ca - ny_[k] * sa;
          double ny = nx_[k] * sa + ny_[k] * ca;
          double nz = nz_[k];
          double diff = std::max(0.0, nx * lx + ny * ly + nz * lz);
          // Specular highlight towards a viewer straight above.
          double hx = lx, hy = ly, hz = lz + 1.0;
          double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
          double shine = std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hl), 24.0);
          // The sum can pass 1 where the highlight falls; Ramp::At clamps it.
          double s = 0.12 + 0.78 * diff * diff + 0.45 * shine;
          count[m]++;
          shade[m] += s;
        }
      int best = -1, total = 0;
      // The material with the most samples colours the whole pixel, and on a tie the lower number
      // wins. Palette indices cannot be averaged, so only shades of the same material are.
      // Material numbers must stay below 8, the size of both arrays.
      for (int m = 0; m < 8; ++m) {
        total += count[m];
        if (best < 0 || count[m] > count[best]) best = m;
      }
      const double cover = double(total) / (ss * ss);
      // A pixel needs about a third of its samples covered: with nine samples, three are too few
      // and four are enough.
      if (total == 0 || cover < 0.34) continue;
      double s = shade[best] / count[best];
      // Soft edges against the black field.
      s *= 0.6 + 0.4 * std::min(1.0, cover * 1.3);
      std::uint8_t idx = 0;
      switch (best) {
        case kHull: idx = c.hull->At(s); break;
        case kHullDark: idx = c.hull->At(s * 0.62); break;
        case kMetal: idx = gp.grey.At(s * 0.9); break;
        case kGun: idx = gp.grey.At(s * 0.5); break;
        case kCanopy: idx = c.canopy->At(0.15 + s * 0.85); break;
        // Engines and glows take their level from the coverage instead of the light, so they look
        // lit from within at any angle.
        case kEngine: idx = gp.fire.At(0.55 + 0.45 * std::min(1.0, cover)); break;
        case kMarking: idx = gp.gold.At(s); break;
        case kGlow: idx = gp.cyan.At(0.6 + 0.4 * std::min(1.0, cover)); break;
      }
      // Index 0 would make a hole in the sprite, so a drawn pixel falls back to the darkest hull
      // colour.
      if (idx == 0) idx = c.hull->idx[0];
      img.at(px, py) = idx;
    }
  return img;
}

// ---------------------------------------------------------------- Strokes

void Coverage::Stroke(double x0, double y0, double x1, double y1, double width) {
  // Works on the box round the line, clipped to the canvas, so strokes may run over its edges.
  // Clamping t gives the line round ends.
  const double r = width / 2;
  int minx = std::max(0, int(std::floor(std::min(x0, x1) - r - 1)));
  int maxx = std::min(w - 1, int(std::ceil(std::max(x0, x1) + r + 1)));
  int miny = std::max(0, int(std::floor(std::min(y0, y1) - r - 1)));
  int maxy = std::min(h - 1, int(std::ceil(std::max(y0, y1) + r + 1)));
  const double ex = x1 - x0, ey = y1 - y0;
  const double len2 = ex * ex + ey * ey;
  for (int y = miny; y <= maxy; ++y)
    for (int x = minx; x <= maxx; ++x) {
      double px = x + 0.5, py = y + 0.5;
      double t = len2 > 0 ? ((px - x0) * ex + (py - y0) * ey) / len2 : 0;
      t = std::clamp(t, 0.0, 1.0);
      double dx = x0 + t * ex - px, dy = y0 + t * ey - py;
      double d = std::sqrt(dx * dx + dy * dy);
      // Coverage falls from 1 to 0 over one pixel across the rim: with width 4, a pixel centre 2
      // away from the line gets 0.5.
      float a = float(std::clamp(r + 0.5 - d, 0.0, 1.0));
      float& cell = v[size_t(y) * w + x];
      // Taking the larger value instead of adding keeps joints and crossings from growing darker
      // at their soft edges.
      cell = std::max(cell, a);
    }
}

// A stroke of no length is just its round end.
void Coverage::Disc(double cx, double cy, double r) { Stroke(cx, cy, cx, cy, 2 * r); }

bool StrokeFont::Load(const std::string& path, std::string& err) {
  std::ifstream in(path);
  if (!in) {
    err = "cannot open the font " + path + " (install hershey-fonts-data with scripts/setup-debian.sh)";
    return false;
  }
  // A glyph record may continue over several lines: it is joined until it
  // holds the vertex count its header gives.
  std::string line;
  std::vector<std::string> records;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    records.push_back(line);
  }
  glyphs_.clear();
  size_t r = 0;
  while (r < records.size()) {
    std::string rec = records[r++];
    if (rec.size() < 8) continue;
    // Columns 5 to 7 hold the number of character pairs, which start at column 8. A count of 40
    // needs 88 characters; text that is no number reads as 0 and is refused below.
    int count = std::atoi(rec.substr(5, 3).c_str());
    while (int(rec.size()) < 8 + 2 * count && r < records.size()) rec += records[r++];
    if (int(rec.size()) < 8 + 2 * count || count < 1) {
      err = "bad glyph record in " + path;
      return false;
    }
    Glyph g;
    // The first pair is the left and right bound, not a point. Coordinates are letters counted
    // from R, so M means -5.
    g.left = rec[8] - 'R';
    g.right = rec[9] - 'R';
    std::vector<Vec> cur;
    for (int k = 1; k < count; ++k) {
      char a = rec[size_t(8 + 2 * k)], b = rec[size_t(9 + 2 * k)];
      // A space followed by R lifts the pen: it ends the current stroke and is not a point.
      if (a == ' ' && b == 'R') {
        if (!cur.empty()) g.strokes.push_back(cur);
        cur.clear();
        continue;
      }
      cur.push_back({double(a - 'R'), double(b - 'R')});
    }
    if (!cur.empty()) g.strokes.push_back(cur);
    glyphs_.push_back(std::move(g));
  }
  // Glyphs are found by position, the first being the space (code 32), so the 95 printable
  // characters up to code 126 must be there.
  if (glyphs_.size() < 95) {
    err = "font " + path + " lacks the printable characters";
    return false;
  }
  return true;
}

// Hershey glyphs have a cap height of about 21 units (from -12 to +9).
static constexpr double kCapUnits = 21.0;

double StrokeFont::Width(const std::string& text, double height) const {
  double s = height / kCapUnits, w = 0;
  for (char ch : text) {
    int i = int((unsigned char)ch) - 32;
    // Characters the font lacks are treated as a space, here and in Draw, so that the measured and
    // the drawn width agree.
    if (i < 0 || i >= int(glyphs_.size())) i = 0;
    w += (glyphs_[size_t(i)].right - glyphs_[size_t(i)].left) * s;
  }
  return w;
}

void StrokeFont::Draw(Coverage& c, const std::string& text, double x, double baseline, double height,
                      double strokeWidth) const {
  double s = height / kCapUnits;
  for (char ch : text) {
    int i = int((unsigned char)ch) - 32;
    if (i < 0 || i >= int(glyphs_.size())) i = 0;
    const Glyph& g = glyphs_[size_t(i)];
    // Puts the glyph's left bound at x: with left = -5 and a scale of 2, the origin lies 10 pixels
    // further right.
    double ox = x - g.left * s;
    for (const auto& st : g.strokes) {
      // Subtracting 9 sets the foot of the capitals on the baseline; their top at -12 then lies 21
      // units, the full height, above it.
      for (size_t k = 0; k + 1 < st.size(); ++k)
        c.Stroke(ox + st[k].x * s, baseline + (st[k].y - 9) * s, ox + st[k + 1].x * s,
                 baseline + (st[k + 1].y - 9) * s, strokeWidth);
      if (st.size() == 1) c.Disc(ox + st[0].x * s, baseline + (st[0].y - 9) * s, strokeWidth / 2);
    }
    x += (g.right - g.left) * s;
  }
}

}  // namespace datagen
