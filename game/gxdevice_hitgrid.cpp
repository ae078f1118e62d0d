#include "game/gxdevice_hitgrid.h"

#include <algorithm>

#include "game/GXvar.h"

namespace gx {

namespace {

// Cells of 2^8 = 256 units; a battle spread too wide for the cell budget
// gets coarser cells.
constexpr int kFirstShift = 8;
constexpr long long kMaxCells = 1 << 15;

}  // namespace

void HitGrid::Build(const std::vector<unsigned char>& moving) {
  items_.clear();
  pending_.clear();
  loose_.clear();
  smax_ = 0;
  built_ = VesselIndex;
  long long minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (int j = 1; j <= built_ && j <= MaxVessels; ++j) {
    const VesselRec& v = *Vessel[j];
    if (!v.Active) continue;
    const long long s = v.Size == 0 ? 10 : v.Size;
    if ((static_cast<std::size_t>(j) < moving.size() && moving[j]) || s > kMaxGridSize) {
      loose_.push_back(j);
      continue;
    }
    if (pending_.empty()) {
      minX = maxX = v.x;
      minY = maxY = v.y;
    } else {
      minX = std::min<long long>(minX, v.x);
      maxX = std::max<long long>(maxX, v.x);
      minY = std::min<long long>(minY, v.y);
      maxY = std::max<long long>(maxY, v.y);
    }
    smax_ = std::max(smax_, s);
    pending_.push_back({j, v.x, v.y, s});
  }
  nx_ = ny_ = 0;
  if (pending_.empty()) return;
  shift_ = kFirstShift;
  for (;;) {
    minCx_ = minX >> shift_;
    minCy_ = minY >> shift_;
    nx_ = (maxX >> shift_) - minCx_ + 1;
    ny_ = (maxY >> shift_) - minCy_ + 1;
    if (nx_ * ny_ <= kMaxCells) break;
    ++shift_;
  }
  // Counting sort by cell; the items of a cell keep ascending index.
  cellStart_.assign(static_cast<std::size_t>(nx_ * ny_ + 1), 0);
  auto cellOf = [&](const Item& it) {
    return static_cast<std::size_t>(((it.y >> shift_) - minCy_) * nx_ + ((it.x >> shift_) - minCx_));
  };
  for (const Item& it : pending_) ++cellStart_[cellOf(it) + 1];
  for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  items_.resize(pending_.size());
  std::vector<int>& fill = scratch_;
  fill.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (const Item& it : pending_) items_[static_cast<std::size_t>(fill[cellOf(it)]++)] = it;
}

void HitGrid::Candidates(long long x, long long y, long long adx, long long ady, int last, std::vector<int>& out) {
  out.clear();
  std::vector<int>& near = scratch_;
  near.clear();
  if (nx_ > 0) {
    // Every grid vessel that passes the box test lies within |dx| + smax of
    // x (and likewise in y), so only the cells that this wider box touches
    // can hold one.
    const long long hx = adx + smax_, hy = ady + smax_;
    const long long cx0 = std::max((x - hx) >> shift_, minCx_) - minCx_;
    const long long cx1 = std::min((x + hx) >> shift_, minCx_ + nx_ - 1) - minCx_;
    const long long cy0 = std::max((y - hy) >> shift_, minCy_) - minCy_;
    const long long cy1 = std::min((y + hy) >> shift_, minCy_ + ny_ - 1) - minCy_;
    // A box beside the grid touches no cell (cx0 > cx1 or cy0 > cy1).
    for (long long cy = cy0; cx0 <= cx1 && cy <= cy1; ++cy) {
      // The cells cx0..cx1 of a row lie together.
      const std::size_t row = static_cast<std::size_t>(cy * nx_);
      const int b = cellStart_[row + static_cast<std::size_t>(cx0)];
      const int e = cellStart_[row + static_cast<std::size_t>(cx1) + 1];
      for (int n = b; n < e; ++n) {
        const Item& it = items_[static_cast<std::size_t>(n)];
        if (it.j > last) continue;
        if (Abs(it.x - x) >= adx + it.s || Abs(it.y - y) >= ady + it.s) continue;
        near.push_back(it.j);
      }
    }
    std::sort(near.begin(), near.end());
  }
  // Merge with the loose list; vessels past the end of the build (none are
  // made during the pass, but a new one must not be missed) come last.
  std::size_t a = 0, l = 0;
  while (a < near.size() || (l < loose_.size() && loose_[l] <= last)) {
    if (l < loose_.size() && loose_[l] <= last && (a >= near.size() || loose_[l] < near[a])) out.push_back(loose_[l++]);
    else out.push_back(near[a++]);
  }
  for (int j = built_ + 1; j <= last; ++j) out.push_back(j);
}

}  // namespace gx
