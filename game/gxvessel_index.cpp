// The compact copy of the vessels for the target searches (see the header).
#include "game/gxvessel_index.h"

#include <algorithm>

namespace gx {

VesselIndex_ TargetIndex;
bool UseVesselIndex = true;

namespace {
bool Within(std::int64_t v) { return v >= -VesselIndex_::kSortedReach && v <= VesselIndex_::kSortedReach; }
}  // namespace

void VesselIndex_::Open() {
  entries_.assign(static_cast<std::size_t>(MaxVessels) + 1, VesselIndexEntry{});
  placed_.assign(static_cast<std::size_t>(MaxVessels) + 1, 0);
  keyOf_.assign(static_cast<std::size_t>(MaxVessels) + 1, 0);
  for (auto& at : at_) at.assign(static_cast<std::size_t>(MaxVessels) + 1, -1);
  loose_.clear();
  count_ = 0;
  open_ = true;
  Cover(VesselIndex);
  Sort();
}

void VesselIndex_::Sort() {
  sortedValid_ = true;
  drift_ = 0;
  loose_.clear();
  std::vector<std::pair<std::int64_t, Integer>> all;
  all.reserve(static_cast<std::size_t>(count_));
  for (int i = 1; i <= count_; ++i) {
    const VesselIndexEntry& e = entries_[static_cast<std::size_t>(i)];
    if (!Within(e.aimX) || !Within(e.aimY)) sortedValid_ = false;
    all.emplace_back(e.aimY, static_cast<Integer>(i));
    keyOf_[static_cast<std::size_t>(i)] = e.aimY;
    placed_[static_cast<std::size_t>(i)] = 1;
  }
  std::sort(all.begin(), all.end());
  for (int s = 0; s < 2; ++s) {
    SortedEnemies& list = sorted_[s];
    list.key.clear();
    list.aimX.clear();
    list.aimY.clear();
    list.vClass.clear();
    list.flags.clear();
    list.vessel.clear();
    list.classes = 0;
    for (const auto& [key, i] : all) {
      const VesselIndexEntry& e = entries_[static_cast<std::size_t>(i)];
      if (e.Side == s + 1) continue;
      at_[s][static_cast<std::size_t>(i)] = static_cast<std::int32_t>(list.key.size());
      list.key.push_back(key);
      list.aimX.push_back(e.aimX);
      list.aimY.push_back(e.aimY);
      list.vClass.push_back(e.vClass);
      list.flags.push_back(e.flags);
      list.vessel.push_back(i);
      list.classes = static_cast<Word>(list.classes | e.vClass);
    }
  }
}

void VesselIndex_::Refresh(long long v) {
  if (v < 1 || v > MaxVessels) return;
  const std::size_t at = static_cast<std::size_t>(v);
  VesselIndexEntry& e = entries_[at];
  const Byte oldSide = e.Side;
  if (const VesselRec* r = Vessel[static_cast<int>(v)]) {
    e.aimX = static_cast<std::int64_t>(r->x) + r->dx;
    e.aimY = static_cast<std::int64_t>(r->y) + r->dy;
    e.x = r->x;
    e.y = r->y;
    e.vClass = r->vClass;
    e.Side = r->Side;
    e.flags = static_cast<Byte>((r->Active ? kIndexActive : 0) | (r->Cloaked ? kIndexCloaked : 0) |
                                (r->vtype == Jumpgate ? kIndexJumpgate : 0));
  } else {
    e = VesselIndexEntry{};
  }
  e.vessel = static_cast<std::int32_t>(v);
  for (int s = 0; s < 2; ++s) {
    if (at_[s][at] < 0) continue;
    SortedEnemies& list = sorted_[s];
    const std::size_t place = static_cast<std::size_t>(at_[s][at]);
    list.aimX[place] = e.aimX;
    list.aimY[place] = e.aimY;
    list.vClass[place] = e.vClass;
    list.flags[place] = e.flags;
  }
  // A sorted vessel that moved widens the drift; one appended, or one whose
  // side changed (and so belongs to other lists), becomes loose.
  if (placed_[at] == 1 && e.Side == oldSide) {
    const std::int64_t moved = e.aimY > keyOf_[at] ? e.aimY - keyOf_[at] : keyOf_[at] - e.aimY;
    if (moved > drift_) drift_ = moved;
  } else if (placed_[at] != 2) {
    placed_[at] = 2;
    loose_.push_back(static_cast<Integer>(v));
  }
  for (SortedEnemies& list : sorted_) list.classes = static_cast<Word>(list.classes | e.vClass);
  if (!Within(e.aimX) || !Within(e.aimY) || drift_ > kSortedReach) sortedValid_ = false;
  // Entries up to v exist from now on; those below it not yet copied are
  // copied too, so that the index never holds a gap.
  if (v > count_) {
    const int from = count_ + 1;
    count_ = static_cast<int>(v);
    for (int i = from; i < v; ++i) Refresh(i);
  }
}

Integer VesselIndex_::LastPick(int v, int k) const {
  const std::size_t at = static_cast<std::size_t>(v) * (MaxPayload + 1) + static_cast<std::size_t>(k);
  return at < lastPick_.size() ? lastPick_[at] : Integer{0};
}

void VesselIndex_::SetLastPick(int v, int k, Integer c) {
  const std::size_t at = static_cast<std::size_t>(v) * (MaxPayload + 1) + static_cast<std::size_t>(k);
  if (lastPick_.empty()) lastPick_.assign(static_cast<std::size_t>(MaxVessels + 1) * (MaxPayload + 1), 0);
  if (at < lastPick_.size()) lastPick_[at] = c;
}

}  // namespace gx
