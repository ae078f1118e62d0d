// Drawing on a screen: every operation takes viewport coordinates and cuts
// what it draws to the clip area; each line is reached through its page.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "platform/video.h"
#include "tools/screen.h"

namespace tools {

// Only the clip area is filled. Each row asks address for its pointer again, because the next line
// may lie in another page.
void screen::clear_screen(char color) {
  for (int y = 0; y < Clip_size.y(); ++y)
    std::memset(address(Clip_location.x(), Clip_location.y() + y), static_cast<Byte>(color),
                static_cast<std::size_t>(Clip_size.x()));
  shown();
}

void screen::plot_pixel(point p) {
  // Adding Clip_offset turns viewport coordinates into clip-area coordinates. With an offset of
  // -10, viewport column 10 is clip column 0 and column 9 is dropped.
  int cx = p.x() + Clip_offset.x(), cy = p.y() + Clip_offset.y();
  if (cx < 0 || cx >= Clip_size.x() || cy < 0 || cy >= Clip_size.y()) return;
  *address(Clip_location.x() + cx, Clip_location.y() + cy) = Current_color;
  shown();
}

Byte screen::get_pixel(point p) const {
  int cx = p.x() + Clip_offset.x(), cy = p.y() + Clip_offset.y();
  // 127 is also an ordinary colour, so a caller cannot tell a pixel of that colour from a position
  // outside the clip area.
  if (cx < 0 || cx >= Clip_size.x() || cy < 0 || cy >= Clip_size.y()) return 127;
  return *address(Clip_location.x() + cx, Clip_location.y() + cy);
}

// Integer error stepping along the longer axis, both ends included. Every pixel goes through
// plot_pixel, so a line may start or end outside the clip area.
void screen::line(point a, point b) {
  plot_pixel(a);
  int x = a.x(), y = a.y();
  int dx = std::abs(b.x() - a.x()), dy = std::abs(b.y() - a.y());
  int sx = b.x() >= a.x() ? 1 : -1, sy = b.y() >= a.y() ? 1 : -1;
  if (dy < dx) {
    // From (0, 0) to (4, 2) the error starts at -4 and gains 4 per column: y steps at x = 1 and x
    // = 3, giving (0,0), (1,1), (2,1), (3,2), (4,2).
    int error = -dx;
    while (x != b.x()) {
      x += sx;
      error += 2 * dy;
      if (error >= 0) {
        y += sy;
        error -= 2 * dx;
      }
      plot_pixel(point(x, y));
    }
  } else {
    // Steep lines and exact diagonals come here; on a diagonal x steps on every row. When both
    // ends are equal the loop does not run and the one pixel already plotted remains.
    int error = -dy;
    while (y != b.y()) {
      y += sy;
      error += 2 * dx;
      if (error >= 0) {
        x += sx;
        error -= 2 * dy;
      }
      plot_pixel(point(x, y));
    }
  }
}

void screen::horizontal(point p, int length) {
  int cy = p.y() + Clip_offset.y();
  if (length <= 0 || cy < 0 || cy >= Clip_size.y()) return;
  long x0 = static_cast<long>(p.x()) + Clip_offset.x();
  // The right end is worked out before the left end is cut, so cut columns still count towards the
  // length: from clip column -3 with length 10, columns 0 to 6 are drawn.
  long x1 = x0 + length - 1;
  x0 = std::max<long>(x0, 0);
  x1 = std::min<long>(x1, Clip_size.x() - 1);
  if (x0 > x1) return;
  // One memset is enough for the span because no line crosses a page.
  std::memset(address(Clip_location.x() + static_cast<int>(x0), Clip_location.y() + cy), Current_color,
              static_cast<std::size_t>(x1 - x0 + 1));
  shown();
}

void screen::vertical(point p, int length) {
  int cx = p.x() + Clip_offset.x();
  if (length <= 0 || cx < 0 || cx >= Clip_size.x()) return;
  long y0 = static_cast<long>(p.y()) + Clip_offset.y();
  long y1 = y0 + length - 1;
  y0 = std::max<long>(y0, 0);
  y1 = std::min<long>(y1, Clip_size.y() - 1);
  // Each pixel lies on another line and so perhaps in another page, hence an address call for each
  // one.
  for (long y = y0; y <= y1; ++y)
    *address(Clip_location.x() + cx, Clip_location.y() + static_cast<int>(y)) = Current_color;
  if (y0 <= y1) shown();
}

void screen::rectangle(point location, point size) {
  int w = size.x(), h = size.y();
  if (w <= 0 || h <= 0) return;
  int x = location.x(), y = location.y();
  // The sides share their corner pixels, and a box one pixel wide or high draws the same line
  // twice; both are harmless as the colour is the same.
  horizontal(location, w);
  horizontal(point(x, y + h - 1), w);
  vertical(location, h);
  vertical(point(x + w - 1, y), h);
}

void screen::filled_circle(point center, point radius) {
  int rx = radius.x(), ry = radius.y();
  int cx = center.x(), cy = center.y();
  if (rx < 0 || ry < 0) return;
  // Zero radii are handled first as plain lines, which also keeps the ratios below from dividing
  // by zero.
  if (rx == 0) {
    vertical(point(cx, cy - ry), 2 * ry + 1);
    return;
  }
  if (ry == 0) {
    horizontal(point(cx - rx, cy), 2 * rx + 1);
    return;
  }
  // The rows j = -ry .. ry - 1, each a span of 2d + 1 pixels around the
  // centre's column, d measured at the row's middle (j + 0.5).
  float k = 0;
  // k is the squared ratio of the longer radius to the shorter; it stretches the shorter axis so
  // that the ellipse can be computed as a circle.
  if (rx > ry) {
    float q = static_cast<float>(rx) / static_cast<float>(ry);
    k = q * q;
  } else if (rx < ry) {
    float q = static_cast<float>(ry) / static_cast<float>(rx);
    k = q * q;
  }
  for (int j = -ry; j < ry; ++j) {
    // The distance from the centre is at most ry - 0.5, which keeps the roots real. For both radii
    // 2, the four rows are 1, 3, 3 and 1 pixels wide.
    double m = j + 0.5;
    int d;
    if (rx == ry) {
      d = static_cast<int>(std::sqrt(static_cast<double>(rx) * rx - m * m) - 0.5);
    } else if (rx > ry) {
      d = static_cast<int>(std::sqrt(static_cast<double>(rx) * rx - k * m * m) - 0.5);
    } else {
      // Here rx * rx * k is about ry squared: the half width is found on a circle of radius ry and
      // then scaled down by rx / ry.
      d = static_cast<int>((std::sqrt(static_cast<double>(rx) * rx * k - m * m) - 0.5) * rx / ry);
    }
    if (d < 0) d = 0;
    horizontal(point(cx - d, cy + j), 2 * d + 1);
  }
}

// Walks every edge to find the outermost columns of each row, then fills between them in one span.
// A row therefore has no gaps, even where the outline is notched.
void screen::display(const point& p, const poly_class& polygon) {
  int n = polygon.number_of_vertices();
  if (n == 0 || Clip_size.x() <= 0 || Clip_size.y() <= 0) return;
  int rows = Clip_size.y();
  // The smallest and largest X that an edge reaches on each clip row.
  std::vector<int> low, high;
  try {
    // A low above its high marks a row that no edge has reached; the first recorded X replaces
    // both.
    low.assign(static_cast<std::size_t>(rows), INT_MAX);
    high.assign(static_cast<std::size_t>(rows), INT_MIN);
  } catch (const std::bad_alloc&) {
    fatal(" Out of memory in polygon display!");
  }
  auto record = [&](long y, long x) {
    if (y < 0 || y >= rows) return;
    int xi = static_cast<int>(std::clamp<long>(x, INT_MIN / 2, INT_MAX / 2));
    low[static_cast<std::size_t>(y)] = std::min(low[static_cast<std::size_t>(y)], xi);
    high[static_cast<std::size_t>(y)] = std::max(high[static_cast<std::size_t>(y)], xi);
  };
  // Vertices in clip-area coordinates.
  auto cx = [&](int i) { return static_cast<long>(polygon.vertex(i).x()) + p.x() + Clip_offset.x(); };
  auto cy = [&](int i) { return static_cast<long>(polygon.vertex(i).y()) + p.y() + Clip_offset.y(); };
  long top = LONG_MAX, bottom = LONG_MIN;
  for (int i = 0; i < n; ++i) {
    // The last vertex joins back to the first. A single vertex becomes an edge to itself and draws
    // one pixel.
    int j = (i + 1) % n;
    long x0 = cx(i), y0 = cy(i), x1 = cx(j), y1 = cy(j);
    if (y1 < y0) {
      std::swap(x0, x1);
      std::swap(y0, y1);
    }
    top = std::min(top, y0);
    bottom = std::max(bottom, y1);
    // Walk the edge from its upper end one row at a time; X steps while the
    // error term reaches dy, and every X reached is recorded on its row.
    long dx = std::labs(x1 - x0), dy = y1 - y0;
    long sx = x1 >= x0 ? 1 : -1;
    long error = -dx / 2;
    long x = x0;
    // Rows below the clip area need no walking.
    long last = std::min(y1, static_cast<long>(rows));
    // The walk starts at the edge's true upper end even above the clip area, so that the error
    // term is right on the first visible row; record drops the rows before it.
    for (long y = y0; y <= last; ++y) {
      record(y, x);
      error += dx;
      // For an edge (0, 0) to (4, 2) the rows receive columns 0-1, 1-3 and 3-4. On a level edge dy
      // is 0 and the error never falls, so x != x1 is what ends the loop.
      while (error >= dy && x != x1) {
        x += sx;
        error -= dy;
        record(y, x);
      }
      if (dy == 0) record(y, x1);
    }
  }
  long first = std::max(top, 0L), end = std::min(bottom, static_cast<long>(rows - 1));
  bool any = false;
  for (long y = first; y <= end; ++y) {
    int a = low[static_cast<std::size_t>(y)], b = high[static_cast<std::size_t>(y)];
    if (a > b) continue;
    // The span is cut to the clip area's columns.
    a = std::max(a, 0);
    b = std::min(b, Clip_size.x() - 1);
    if (a > b) continue;
    std::memset(address(Clip_location.x() + a, Clip_location.y() + static_cast<int>(y)), Current_color,
                static_cast<std::size_t>(b - a + 1));
    any = true;
  }
  if (any) shown();
}

void screen::display(const point& p, screen& source, char wait) {
  if (wait == 1) platform::VideoPresent();  // stands for the wait on the retrace
  int w = source.Clip_size.x(), h = source.Clip_size.y();
  if (w <= 0 || h <= 0) return;
  // The source's clip area starts -Clip_offset into its viewport; that
  // viewport lands at p of this one.
  long dx = static_cast<long>(p.x()) - source.Clip_offset.x() + Clip_offset.x();
  long dy = static_cast<long>(p.y()) - source.Clip_offset.y() + Clip_offset.y();
  // dx is the column of this clip area where the source's first clip column lands. With dx 5, a
  // source 10 wide and a clip area 12 wide, columns 5 to 11 are copied.
  long x0 = std::max<long>(dx, 0), x1 = std::min<long>(dx + w - 1, Clip_size.x() - 1);
  long y0 = std::max<long>(dy, 0), y1 = std::min<long>(dy + h - 1, Clip_size.y() - 1);
  if (x0 > x1 || y0 > y1) return;
  // Each row passes through this buffer because source may be this same screen, where mapping the
  // target's page can replace the memory that from points to.
  std::vector<Byte> row(static_cast<std::size_t>(x1 - x0 + 1));
  for (long y = y0; y <= y1; ++y) {
    const Byte* from = source.address(source.Clip_location.x() + static_cast<int>(x0 - dx),
                                      source.Clip_location.y() + static_cast<int>(y - dy));
    std::memcpy(row.data(), from, row.size());
    std::memcpy(address(Clip_location.x() + static_cast<int>(x0), Clip_location.y() + static_cast<int>(y)),
                row.data(), row.size());
  }
  shown();
}

void screen::change_different_pixel_colors(const screen& other, char color) {
  // plot_pixel draws in the current colour, so it is borrowed for the marks and put back at the
  // end.
  Byte was = Current_color;
  Current_color = static_cast<Byte>(color);
  for (int y = 0; y < other.Size.y(); ++y)
    for (int x = 0; x < other.Size.x(); ++x) {
      point q(x, y);
      // The same coordinates are read in both viewports. A position outside one clip area compares
      // as 127, and plot_pixel ignores those outside this one.
      if (get_pixel(q) != other.get_pixel(q)) plot_pixel(q);
    }
  Current_color = was;
}

}  // namespace tools
