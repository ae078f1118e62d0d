#pragma once
// A compact copy of what the target searches of the payload step read of
// every vessel: position, velocity, side, class and state, 32 bytes a vessel
// in one array. The sensors, the automatic turrets and the line-of-fire test
// walk it instead of the vessel records, which are large and scattered, so
// a battle of a thousand vessels stays cheap.
//
// The copy is an acceleration only: the searches give exactly the results of
// walking the records. It is opened at the start of the payload step and
// closed at its end; while it is open every write of a copied field calls
// VesselChanged for that vessel, so the copy always equals the records.
// Outside the payload step, and with UseVesselIndex off, the searches walk
// the records themselves.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/GXvar.h"

namespace gx {

struct VesselIndexEntry {
  std::int64_t aimX = 0, aimY = 0;  // next position: x + dx, y + dy
  Longint x = 0, y = 0;
  Word vClass = 0;
  Byte Side = 0;
  Byte flags = 0;  // kIndexActive, kIndexCloaked, kIndexJumpgate
  std::int32_t vessel = 0;  // its number
};

constexpr Byte kIndexActive = 1;
constexpr Byte kIndexCloaked = 2;
constexpr Byte kIndexJumpgate = 4;

// The entries a screen may read past the last of a list (its blocks of lanes
// start at any entry).
constexpr std::size_t kScreenPad = 8;

// Vessels of one class (one vClass value), sorted by the y of their next
// position as it was when the index was opened. A vessel moved a little
// since then keeps its place (one moved farther leaves the lists); the drift
// is the most any vessel still listed has moved since, so a listed vessel's
// next y lies within the drift of its key. The fields
// are kept equal to the index's entries, one array each, so that a search
// runs through them without a branch per vessel.
struct SortedGroup {
  Word vClass = 0;
  struct Box {
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
  };
  // A box holding every member's next position, then and now.
  Box bounds;
  // The same for each run of kChunk members in key order.
  static constexpr std::size_t kChunk = 32;
  std::vector<Box> chunk;
  std::vector<std::int64_t> key;
  // aimX, aimY and x, y as floats for the screens (exact while the lists are
  // valid: every position then lies within kSortedReach, below 2^24), each
  // followed by kScreenPad spare entries.
  std::vector<float> fx, fy;
  std::vector<float> px, py;
  std::vector<Longint> x, y;
  std::vector<Byte> flags;
  std::vector<Byte> side;
  std::vector<Integer> vessel;

  // Where the searches of the keys start: place[j] is the first place whose
  // key lies at or above key[0] + (j << shift), so that the first key at or
  // above (beyond) some y lies between place[j] and place[j + 1] for the j
  // of y. Built with the keys (MakePlaces); the keys never change while the
  // index is open.
  std::vector<std::uint32_t> place;
  int shift = 0;
  void MakePlaces();
  // Empties every list (keeping their room); a list added above is emptied
  // there too.
  void Clear();
  // Appends the spare entries the screens read past the last one.
  void Pad();
  // std::lower_bound and std::upper_bound of y over the keys.
  std::size_t FirstAtLeast(std::int64_t y) const {
    if (key.empty() || y <= key.front()) return 0;
    if (y > key.back()) return key.size();
    const std::size_t j = static_cast<std::size_t>((y - key.front()) >> shift);
    return static_cast<std::size_t>(
        std::lower_bound(key.begin() + place[j], key.begin() + place[j + 1], y) - key.begin());
  }
  std::size_t FirstAbove(std::int64_t y) const {
    if (key.empty() || y < key.front()) return 0;
    if (y >= key.back()) return key.size();
    const std::size_t j = static_cast<std::size_t>((y - key.front()) >> shift);
    return static_cast<std::size_t>(
        std::upper_bound(key.begin() + place[j], key.begin() + place[j + 1], y) - key.begin());
  }
};

// The places [begin, end) of a group whose keys lie within y - reach ..
// y + reach.
struct KeyWindow {
  std::size_t begin, end;
  KeyWindow(const SortedGroup& group, std::int64_t y, std::int64_t reach)
      : begin(group.FirstAtLeast(y - reach)), end(std::max(begin, group.FirstAbove(y + reach))) {}
};

// Walks the runs of SortedGroup::kChunk places of a group's window: first the
// run that holds the first key at or above y, then the next run above, the
// next below, and so on, so that the keys nearest y come first. For each run
// visit(from, until, run) sees the places of the window within it; when it
// returns true (the window may have narrowed) window() gives the window anew,
// and the walk keeps within it.
template <class Window, class Visit>
void WalkRunsOutward(const SortedGroup& group, std::int64_t y, Window&& window, Visit&& visit) {
  constexpr std::size_t kChunk = SortedGroup::kChunk;
  KeyWindow now = window();
  if (now.begin == now.end) return;
  const std::size_t middle = std::clamp(group.FirstAtLeast(y), now.begin, now.end);
  const std::size_t first = std::min(middle, now.end - 1) / kChunk;
  for (std::size_t step = 0, below = first, above = first;; ++step) {
    std::size_t run;
    const bool aboveLeft = (above + 1) * kChunk < now.end;
    const bool belowLeft = below * kChunk > now.begin;
    if (step == 0) {
      run = first;
    } else if (aboveLeft && (step % 2 == 1 || !belowLeft)) {
      run = ++above;
    } else if (belowLeft) {
      run = --below;
    } else {
      return;
    }
    const std::size_t from = std::max(now.begin, run * kChunk);
    const std::size_t until = std::min(now.end, (run + 1) * kChunk);
    if (from >= until) continue;
    if (visit(from, until, run)) {
      now = window();
      if (now.begin == now.end) return;
    }
  }
}

// The vessels of the sides other than one side (1 or 2), by class.
struct SortedEnemies {
  std::vector<SortedGroup> groups;
  Word classes = 0;  // every class bit of these vessels and of the loose ones
};

class VesselIndex_ {
 public:
  // Copies vessels 1..VesselIndex and opens the index.
  void Open();
  void Close() { open_ = false; }
  bool IsOpen() const { return open_; }
  // The entry of vessel v, copied anew from its record.
  void Refresh(long long v);
  // Makes sure entries 1..last exist (vessels appended since the index was
  // opened are copied from their records).
  void Cover(int last) {
    while (count_ < last) Refresh(count_ + 1);
  }
  const VesselIndexEntry& operator[](int v) const { return entries_[static_cast<std::size_t>(v)]; }

  // The sorted enemies of side (1 or 2); nullptr for other sides, or when
  // some position lies so far out (beyond kSortedReach) that the length
  // bounds of the searches do not hold for it.
  const SortedEnemies* Enemies(Byte side) const {
    if ((side != 1 && side != 2) || !sortedValid_) return nullptr;
    return &sorted_[side - 1];
  }
  std::int64_t Drift() const { return drift_; }
  // Counts the sorts: the lists and their groups stay as they are until it
  // changes (only their entries' fields change meanwhile).
  unsigned Generation() const { return generation_; }
  // The most any vessel's y (its position, not its next one) can lie from
  // its key: the drift and the largest |dy| of any vessel since the index
  // was opened.
  std::int64_t PositionDrift() const { return drift_ + speedY_; }
  // Vessels not in the sorted lists: appended or of another side since the
  // index was opened. Every search looks at each of them.
  const std::vector<Integer>& Loose() const { return loose_; }

  // Calls f(v, x, y, active) for every vessel v whose y (its position) can
  // lie within reach of y, some of them twice, with its position (x, y) and
  // Active as its record holds them, and returns true; returns false,
  // calling nothing, when the sorted lists cannot tell.
  template <class F>
  bool ForEachNearY(std::int64_t y, std::int64_t reach, F&& f) const {
    if (!sortedValid_ || y < -kSortedReach || y > kSortedReach || reach < 0 || reach > kSortedReach) return false;
    const std::int64_t r = reach + PositionDrift();
    // The list of side 1's enemies holds every vessel not of side 1; those
    // of side 1 are taken from the other list.
    for (int s = 0; s < 2; ++s)
      for (const SortedGroup& group : sorted_[s].groups) {
        const KeyWindow window(group, y, r);
        for (std::size_t i = window.begin; i < window.end; ++i)
          if (s == 0 || group.side[i] == 1)
            f(static_cast<int>(group.vessel[i]), group.x[i], group.y[i], (group.flags[i] & kIndexActive) != 0);
      }
    for (const Integer v : loose_) {
      const VesselIndexEntry& e = entries_[static_cast<std::size_t>(v)];
      f(static_cast<int>(v), e.x, e.y, (e.flags & kIndexActive) != 0);
    }
    return true;
  }

  // The turret searches start from the vessel each turret chose last time:
  // a guess only, checked like every other candidate.
  Integer LastPick(int v, int k) const;
  void SetLastPick(int v, int k, Integer c);

  // Positions within this reach of 0 keep every difference the searches
  // form below 2^24, where their length bounds hold.
  static constexpr std::int64_t kSortedReach = std::int64_t{1} << 22;
  // A sorted vessel whose next y moves farther than this from its key leaves
  // the lists, so the drift stays below it.
  static constexpr std::int64_t kMostDrift = 32;

 private:
  void Sort();
  // The class of the group a sorted vessel is in.
  Word ClassAt(long long v) const;

  std::vector<VesselIndexEntry> entries_;
  std::vector<Integer> lastPick_;
  SortedEnemies sorted_[2];
  std::vector<std::int64_t> keyOf_;  // the key of a sorted vessel
  // A sorted vessel's place in each list: group * 65536 + position, -1 for
  // none.
  std::vector<std::int32_t> at_[2];
  std::vector<Byte> placed_;         // 1: in the sorted lists; 2: loose
  std::vector<Integer> loose_;
  // The vessels 1..lastCount_ in the order of the last sort, the room for
  // the next one, and groups kept for their room.
  std::vector<Integer> order_;
  int lastCount_ = 0;
  std::vector<std::pair<std::int64_t, Integer>> all_;
  std::vector<SortedGroup> spare_;
  std::int64_t drift_ = 0;
  std::int64_t speedY_ = 0;
  bool sortedValid_ = false;
  unsigned generation_ = 0;
  int count_ = 0;
  bool open_ = false;
};

extern VesselIndex_ TargetIndex;

// The searches use the index while it is open (tests turn it off to compare
// whole battles with the plain searches).
extern bool UseVesselIndex;

inline bool VesselIndexOpen() { return UseVesselIndex && TargetIndex.IsOpen(); }

// To be called after any write of a vessel's x, y, dx, dy, Side, vClass,
// vtype, Active or Cloaked that can happen during the payload step.
inline void VesselChanged(long long v) {
  if (TargetIndex.IsOpen()) TargetIndex.Refresh(v);
}

}  // namespace gx
