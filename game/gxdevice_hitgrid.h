// The vessels a device in flight can hit, sorted into a grid of square
// cells by position, so that the hit test of a device looks only at the
// vessels near its path instead of at every vessel of the battle.
//
// The grid is an acceleration of MoveDevices and holds no game state. It is
// built at the start of the pass and answers, for a device at (x, y) that
// moved (dx, dy) in this frame, a superset of the vessels whose box test
//   |v.x - x| < |dx| + s  and  |v.y - y| < |dy| + s   (s = Size, 10 for 0)
// can pass, in ascending vessel index. The caller runs the full test on
// each, so a vessel too many costs time, never a different result.
#pragma once

#include <vector>

#include "game/gxtypes.h"

namespace gx {

class HitGrid {
 public:
  // Sorts vessels 1..VesselIndex into the grid. Inactive vessels are left
  // out (nothing in MoveDevices makes a vessel active). Vessels marked in
  // `moving` (indexed by vessel, may be shorter than VesselIndex + 1) and
  // the very large ones are kept on a loose list that every query returns.
  void Build(const std::vector<unsigned char>& moving);
  // The candidates among vessels 1..last for a device at (x, y) with
  // |dx| = adx and |dy| = ady, ascending, into out (cleared first).
  void Candidates(long long x, long long y, long long adx, long long ady, int last, std::vector<int>& out);

  // Vessels larger than this go on the loose list: the query box of every
  // device grows by the largest size in the grid.
  static constexpr long long kMaxGridSize = 256;

 private:
  struct Item {
    int j;
    long long x, y, s;
  };
  int shift_ = 8;
  long long minCx_ = 0, minCy_ = 0, nx_ = 0, ny_ = 0;
  long long smax_ = 0;
  int built_ = 0;  // VesselIndex when built
  std::vector<int> cellStart_;
  std::vector<Item> items_;    // grouped by cell, ascending index within a cell
  std::vector<Item> pending_;  // scratch of Build
  std::vector<int> loose_;     // ascending
  std::vector<int> scratch_;
};

}  // namespace gx
