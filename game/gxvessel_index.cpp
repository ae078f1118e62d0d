// The vessel index of the target searches: the copy, its sorted lists, the
// notices that keep it equal to the records, and the checked builds'
// comparison (gxvessel_index.h, gxvessel_index_lists.h).
#include <algorithm>

#include "game/gxcheck.h"
#include "game/gxvessel_index_lists.h"
#include "game/gxvessel_robot.h"

namespace gx {

VesselIndex_ TargetIndex;
bool UseVesselIndex = true;

void OpenVesselIndex() { TargetIndex.Open(); }

void CloseVesselIndex() {
  CheckVesselIndex();
  // The sorted lists are kept by the index itself: once a step is enough.
  if (CheckFastPaths) {
    const std::string why = TargetIndex.ListsDisagree();
    if (!why.empty()) FastPathFault("vessel index, frame " + std::to_string(FrameCount) + ": " + why);
  }
  TargetIndex.Close();
}

bool VesselIndexOpen() { return UseVesselIndex && TargetIndex.IsOpen(); }

void VesselChanged(long long v) {
  if (TargetIndex.IsOpen()) TargetIndex.Refresh(v);
}

void CheckVesselIndex() {
  if (!CheckFastPaths || !TargetIndex.IsOpen()) return;
  const std::string why = TargetIndex.EntriesDisagree();
  if (!why.empty()) FastPathFault("vessel index, frame " + std::to_string(FrameCount) + ": " + why);
}

namespace {
bool Within(std::int64_t v) { return v >= -VesselIndex_::kSortedReach && v <= VesselIndex_::kSortedReach; }

void WidenBox(SortedGroup::Box& box, double x, double y) {
  box.minX = std::min(box.minX, x);
  box.maxX = std::max(box.maxX, x);
  box.minY = std::min(box.minY, y);
  box.maxY = std::max(box.maxY, y);
}
}  // namespace

void VesselIndex_::Open() {
  const std::size_t size = static_cast<std::size_t>(MaxVessels) + 1;
  if (entries_.size() != size) {
    entries_.assign(size, VesselView{});
    placed_.assign(size, 0);
    keyOf_.assign(size, 0);
    for (auto& at : at_) at.assign(size, -1);
  } else {
    // Only the entries the last opening used can hold anything.
    const std::size_t used = static_cast<std::size_t>(count_) + 1;
    std::fill(entries_.begin(), entries_.begin() + used, VesselView{});
    std::fill(placed_.begin(), placed_.begin() + used, Byte{0});
    for (auto& at : at_) std::fill(at.begin(), at.begin() + used, -1);
  }
  loose_.clear();
  count_ = 0;
  open_ = true;
  Cover(VesselIndex);
  Sort();
}

void VesselIndex_::Sort() {
  sortedValid_ = true;
  priorityOrders_.clear();
  drift_ = 0;
  speedY_ = 0;
  loose_.clear();
  for (int i = 1; i <= count_; ++i) {
    const VesselView& e = entries_[static_cast<std::size_t>(i)];
    if (!Within(e.nextX) || !Within(e.nextY) || !Within(e.x) || !Within(e.y)) sortedValid_ = false;
    const std::int64_t dy = e.nextY - e.y;
    speedY_ = std::max(speedY_, dy < 0 ? -dy : dy);
    keyOf_[static_cast<std::size_t>(i)] = e.nextY;
    placed_[static_cast<std::size_t>(i)] = 1;
  }
  // The vessels by (key, number), a strict order, so any sort gives the same
  // list. Vessels move little from one frame to the next, so the last list
  // (less the vessels now beyond the index, with the new ones after it) is
  // nearly sorted already and an insertion sort finishes it; one that has
  // to move too much gives way to a full sort.
  std::vector<std::pair<std::int64_t, Integer>>& all = all_;
  all.clear();
  for (const Integer i : order_)
    if (i <= count_) all.emplace_back(keyOf_[static_cast<std::size_t>(i)], i);
  for (int i = lastCount_ + 1; i <= count_; ++i)
    all.emplace_back(keyOf_[static_cast<std::size_t>(i)], static_cast<Integer>(i));
  if (all.size() != static_cast<std::size_t>(count_)) {
    all.clear();
    for (int i = 1; i <= count_; ++i) all.emplace_back(keyOf_[static_cast<std::size_t>(i)], static_cast<Integer>(i));
  }
  std::size_t budget = 8 * all.size() + 64;
  for (std::size_t i = 1; i < all.size() && budget > 0; ++i) {
    const auto moving = all[i];
    std::size_t j = i;
    for (; j > 0 && moving < all[j - 1] && budget > 0; --j, --budget) all[j] = all[j - 1];
    all[j] = moving;
  }
  if (budget == 0) std::sort(all.begin(), all.end());
  order_.clear();
  for (const auto& entry : all) order_.push_back(entry.second);
  lastCount_ = count_;
  for (int s = 0; s < 2; ++s) {
    SortedEnemies& list = sorted_[s];
    // The lists of the last opening keep their room for this one.
    for (SortedGroup& group : list.groups) spare_.push_back(std::move(group));
    list.groups.clear();
    list.classes = 0;
    for (const auto& [key, i] : all) {
      const VesselView& e = entries_[static_cast<std::size_t>(i)];
      if (e.Side == s + 1) continue;
      std::size_t g = 0;
      while (g < list.groups.size() && list.groups[g].vClass != e.vClass) ++g;
      const double fx = static_cast<double>(e.nextX), fy = static_cast<double>(e.nextY);
      if (g == list.groups.size()) {
        if (spare_.empty()) {
          list.groups.emplace_back();
        } else {
          list.groups.push_back(std::move(spare_.back()));
          spare_.pop_back();
          list.groups.back().Clear();
        }
        SortedGroup& added = list.groups.back();
        added.vClass = e.vClass;
        added.bounds = {fx, fx, fy, fy};
      }
      SortedGroup& group = list.groups[g];
      WidenBox(group.bounds, fx, fy);
      at_[s][static_cast<std::size_t>(i)] = static_cast<std::int32_t>((g << 16) | group.key.size());
      group.key.push_back(key);
      group.fx.push_back(static_cast<float>(e.nextX));
      group.fy.push_back(static_cast<float>(e.nextY));
      group.px.push_back(static_cast<float>(e.x));
      group.py.push_back(static_cast<float>(e.y));
      group.x.push_back(e.x);
      group.y.push_back(e.y);
      group.flags.push_back(e.flags);
      group.side.push_back(e.Side);
      group.vessel.push_back(i);
      list.classes = static_cast<Word>(list.classes | e.vClass);
    }
    for (SortedGroup& group : list.groups) {
      group.Pad();
      group.MakePlaces();
      group.chunk.clear();
      for (std::size_t i = 0; i < group.key.size(); ++i) {
        const VesselView& e = entries_[static_cast<std::size_t>(group.vessel[i])];
        const double fx = static_cast<double>(e.nextX), fy = static_cast<double>(e.nextY);
        if (i % SortedGroup::kChunk == 0) group.chunk.push_back({fx, fx, fy, fy});
        WidenBox(group.chunk.back(), fx, fy);
      }
    }
  }
}

void SortedGroup::Clear() {
  vClass = 0;
  bounds = {};
  for (auto* v : {&fx, &fy, &px, &py}) v->clear();
  chunk.clear();
  key.clear();
  x.clear();
  y.clear();
  flags.clear();
  side.clear();
  vessel.clear();
  place.clear();
  shift = 0;
}

void SortedGroup::Pad() {
  for (auto* v : {&fx, &fy, &px, &py}) v->insert(v->end(), kScreenPad, 0.0f);
}

void SortedGroup::MakePlaces() {
  place.clear();
  shift = 0;
  if (key.empty()) return;
  // About two places per key: shift grows until the keys' span, cut into
  // steps of 2^shift, needs no more.
  const std::uint64_t span = static_cast<std::uint64_t>(key.back() - key.front());
  const std::uint64_t most = 2 * static_cast<std::uint64_t>(key.size());
  while ((span >> shift) >= most) ++shift;
  const std::size_t steps = static_cast<std::size_t>(span >> shift) + 1;
  place.resize(steps + 1);
  std::size_t at = 0;
  for (std::size_t j = 0; j < steps; ++j) {
    const std::int64_t from = key.front() + static_cast<std::int64_t>(static_cast<std::uint64_t>(j) << shift);
    while (at < key.size() && key[at] < from) ++at;
    place[j] = static_cast<std::uint32_t>(at);
  }
  place[steps] = static_cast<std::uint32_t>(key.size());
}

Word VesselIndex_::ClassAt(long long v) const {
  for (int s = 0; s < 2; ++s)
    if (at_[s][static_cast<std::size_t>(v)] >= 0)
      return sorted_[s].groups[static_cast<std::size_t>(at_[s][static_cast<std::size_t>(v)] >> 16)].vClass;
  return 0;
}

void VesselIndex_::Refresh(long long v) {
  if (v < 1 || v > MaxVessels) return;
  const std::size_t at = static_cast<std::size_t>(v);
  VesselView& e = entries_[at];
  const Byte oldSide = e.Side;
  e = ViewOf(Vessel[static_cast<int>(v)]);
  const Word oldClass = placed_[at] == 1 ? ClassAt(v) : e.vClass;
  for (int s = 0; s < 2; ++s) {
    if (at_[s][at] < 0) continue;
    SortedGroup& group = sorted_[s].groups[static_cast<std::size_t>(at_[s][at] >> 16)];
    const std::size_t place = static_cast<std::size_t>(at_[s][at] & 0xFFFF);
    const double fx = static_cast<double>(e.nextX), fy = static_cast<double>(e.nextY);
    group.fx[place] = static_cast<float>(e.nextX);
    group.fy[place] = static_cast<float>(e.nextY);
    WidenBox(group.bounds, fx, fy);
    WidenBox(group.chunk[place / SortedGroup::kChunk], fx, fy);
    group.x[place] = e.x;
    group.y[place] = e.y;
    group.px[place] = static_cast<float>(e.x);
    group.py[place] = static_cast<float>(e.y);
    group.flags[place] = e.flags;
  }
  // A sorted vessel that moved a little widens the drift; one appended, one
  // whose side or class changed (and so belongs to other lists), and one
  // that moved far (a jump: it would widen every window for the rest of the
  // frame) becomes loose.
  const std::int64_t moved = e.nextY > keyOf_[at] ? e.nextY - keyOf_[at] : keyOf_[at] - e.nextY;
  if (placed_[at] == 1 && e.Side == oldSide && e.vClass == oldClass && moved <= kMostDrift) {
    if (moved > drift_) drift_ = moved;
  } else if (placed_[at] != 2) {
    // It leaves the sorted lists for good: a search there skips it.
    for (int s = 0; s < 2; ++s) {
      if (at_[s][at] < 0) continue;
      SortedGroup& group = sorted_[s].groups[static_cast<std::size_t>(at_[s][at] >> 16)];
      group.flags[static_cast<std::size_t>(at_[s][at] & 0xFFFF)] = 0;
      at_[s][at] = -1;
    }
    placed_[at] = 2;
    loose_.push_back(static_cast<Integer>(v));
  }
  for (SortedEnemies& list : sorted_) list.classes = static_cast<Word>(list.classes | e.vClass);
  const std::int64_t dy = e.nextY - e.y;
  speedY_ = std::max(speedY_, dy < 0 ? -dy : dy);
  if (!Within(e.nextX) || !Within(e.nextY) || !Within(e.x) || !Within(e.y) || drift_ > kSortedReach ||
      speedY_ > kSortedReach)
    sortedValid_ = false;
  // Entries up to v exist from now on; those below it not yet copied are
  // copied too, so that the index never holds a gap.
  if (v > count_) {
    const int from = count_ + 1;
    count_ = static_cast<int>(v);
    for (int i = from; i < v; ++i) Refresh(i);
  }
}

const std::vector<std::pair<int, std::size_t>>& VesselIndex_::GroupsByPriority(const SortedEnemies& list,
                                                                              const Word* masks) {
  std::uint64_t key = 0;
  for (int i = 0; i < 4; ++i) key |= static_cast<std::uint64_t>(masks[i]) << (16 * i);
  // The turrets of one vessel, and of one kind of vessel, come one after
  // another: the order asked for last is tried first.
  auto fits = [&](const PriorityOrder& order) { return order.list == &list && order.masks == key; };
  if (lastOrder_ < priorityOrders_.size() && fits(priorityOrders_[lastOrder_])) return priorityOrders_[lastOrder_].groups;
  for (lastOrder_ = 0; lastOrder_ < priorityOrders_.size(); ++lastOrder_)
    if (fits(priorityOrders_[lastOrder_])) return priorityOrders_[lastOrder_].groups;
  PriorityOrder order{&list, key, {}};
  for (int pr = 3; pr >= 0; --pr)
    for (std::size_t g = 0; g < list.groups.size(); ++g)
      if (robot::TurretPriority(masks, list.groups[g].vClass) == pr) order.groups.emplace_back(pr, g);
  priorityOrders_.push_back(std::move(order));
  return priorityOrders_.back().groups;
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

// ---------------------------------------------------------------------------
// The comparison of the checked builds

std::string VesselIndex_::EntriesDisagree() const {
  for (int i = 1; i <= count_; ++i)
    if (!(entries_[static_cast<std::size_t>(i)] == ViewOf(Vessel[i])))
      return "vessel " + std::to_string(i) + " changed without its notice";
  return {};
}

std::string VesselIndex_::ListsDisagree() const {
  if (!sortedValid_) return {};
  std::vector<int> listed(static_cast<std::size_t>(count_) + 1);
  for (int s = 0; s < 2; ++s) {
    const Byte side = static_cast<Byte>(s + 1);
    std::fill(listed.begin(), listed.end(), 0);
    for (const SortedGroup& group : sorted_[s].groups) {
      auto of = [&] { return " in class " + std::to_string(group.vClass) + " of side " + std::to_string(side) + ": "; };
      if (!std::is_sorted(group.key.begin(), group.key.end())) return "keys out of order" + of();
      if (group.fx.size() != group.key.size() + kScreenPad || group.py.size() != group.key.size() + kScreenPad)
        return "the screens' copies without their spare entries" + of();
      for (std::size_t i = 0; i < group.key.size(); ++i) {
        const int v = group.vessel[i];
        auto at = [&] { return "vessel " + std::to_string(v) + of(); };
        if (v < 1 || v > count_) return at() + "not in the copy";
        if (placed_[static_cast<std::size_t>(v)] == 2) {
          // It left the lists: a search passes over its place.
          if (group.flags[i] != 0) return at() + "loose but still live in the lists";
          continue;
        }
        const VesselView& e = entries_[static_cast<std::size_t>(v)];
        if (e.Side == side || e.vClass != group.vClass || group.side[i] != e.Side) return at() + "in the wrong list";
        // (The floats hold the positions exactly.)
        if (group.x[i] != e.x || group.y[i] != e.y || group.fx[i] != static_cast<double>(e.nextX) ||
            group.fy[i] != static_cast<double>(e.nextY) || group.px[i] != static_cast<double>(e.x) ||
            group.py[i] != static_cast<double>(e.y) || group.flags[i] != e.flags)
          return at() + "its copy differs from its entry";
        // Its next y within the drift of its key, the drift kept small.
        const std::int64_t off = e.nextY > group.key[i] ? e.nextY - group.key[i] : group.key[i] - e.nextY;
        if (off > drift_ || drift_ > kMostDrift)
          return at() + std::to_string(off) + " from its key, the drift " + std::to_string(drift_);
        // Its next position within the group's box and its run's: a search
        // passes over a box that lies outside a turret's arc.
        auto holds = [&](const SortedGroup::Box& b) {
          const double x = static_cast<double>(e.nextX), y = static_cast<double>(e.nextY);
          return b.minX <= x && x <= b.maxX && b.minY <= y && y <= b.maxY;
        };
        if (i / SortedGroup::kChunk >= group.chunk.size() || !holds(group.chunk[i / SortedGroup::kChunk]) ||
            !holds(group.bounds))
          return at() + "outside its boxes";
        ++listed[static_cast<std::size_t>(v)];
      }
    }
    // Every vessel of another side listed once, unless it is loose.
    for (int v = 1; v <= count_; ++v) {
      const bool want = placed_[static_cast<std::size_t>(v)] == 1 && entries_[static_cast<std::size_t>(v)].Side != side;
      if (listed[static_cast<std::size_t>(v)] != (want ? 1 : 0))
        return "vessel " + std::to_string(v) + " listed " + std::to_string(listed[static_cast<std::size_t>(v)]) +
               " times for side " + std::to_string(side);
    }
  }
  return {};
}

}  // namespace gx
