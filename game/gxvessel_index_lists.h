#pragma once
// Inside the vessel index (the interface is gxvessel_index.h): the copy of
// what the target searches read of every vessel, 32 bytes a vessel in one
// array, and for each side the vessels of the other sides sorted by the y
// of their next position, by class. The searches of gxvessel_index_search.cpp
// walk windows of these lists instead of the vessel records, which are
// large and scattered, so a battle of a thousand vessels stays cheap.
//
// The copy is opened at the start of the payload step and closed at its
// end; while it is open every write of a copied field calls VesselChanged
// for that vessel, which refreshes its entry here.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/GXvar.h"
#include "game/gxvessel_index.h"

namespace gx {

// The entries a screen may read past the last of a list (its blocks of lanes
// start at any entry).
constexpr std::size_t kScreenPad = 8;

// Vessels of one class (one vClass value), sorted by the y of their next
// position as it was when the index was opened. A vessel moved a little
// since then keeps its place (one moved farther leaves the lists); the drift
// is the most any vessel still listed has moved since, so a listed vessel's
// next y lies within the drift of its key. The fields are kept equal to the
// index's entries, one array each, so that a search runs through them
// without a branch per vessel.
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
  // nextX, nextY and x, y as floats for the screens (exact while the lists
  // are valid: every position then lies within kSortedReach, below 2^24),
  // each followed by kScreenPad spare entries.
  std::vector<float> fx, fy;
  std::vector<float> px, py;
  std::vector<Longint> x, y;
  std::vector<Byte> flags;  // 0 for a vessel that has left the lists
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
  const VesselView& operator[](int v) const { return entries_[static_cast<std::size_t>(v)]; }

  // The sorted enemies of side (1 or 2); nullptr for other sides, or when
  // some position lies so far out (beyond kSortedReach) that the length
  // bounds of the searches do not hold for it.
  const SortedEnemies* Enemies(Byte side) const {
    if ((side != 1 && side != 2) || !sortedValid_) return nullptr;
    return &sorted_[side - 1];
  }
  std::int64_t Drift() const { return drift_; }
  // The most any vessel's y (its position, not its next one) can lie from
  // its key: the drift and the largest |dy| of any vessel since the index
  // was opened.
  std::int64_t PositionDrift() const { return drift_ + speedY_; }
  // Vessels not in the sorted lists: appended or of another side since the
  // index was opened. Every search looks at each of them.
  const std::vector<Integer>& Loose() const { return loose_; }

  // The groups of a list in the order a turret with these priority masks
  // searches them: those of priority 3, then 2, 1 and 0, each in list order,
  // as (priority, group) pairs. Turrets of one kind share their masks, so
  // the orders are kept until the lists are sorted anew.
  const std::vector<std::pair<int, std::size_t>>& GroupsByPriority(const SortedEnemies& list, const Word* masks);

  // The turret searches start from the vessel each turret chose last time:
  // a guess only, checked like every other candidate.
  Integer LastPick(int v, int k) const;
  void SetLastPick(int v, int k, Integer c);

  // Where the copy differs from the vessel records ("" when it does not):
  // the entries, or the sorted lists against the entries.
  std::string EntriesDisagree() const;
  std::string ListsDisagree() const;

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

  std::vector<VesselView> entries_;
  std::vector<Integer> lastPick_;
  SortedEnemies sorted_[2];
  std::vector<std::int64_t> keyOf_;  // the key of a sorted vessel
  // A sorted vessel's place in each list: group * 65536 + position, -1 for
  // none.
  std::vector<std::int32_t> at_[2];
  std::vector<Byte> placed_;  // 1: in the sorted lists; 2: loose
  std::vector<Integer> loose_;
  // The vessels 1..lastCount_ in the order of the last sort, the room for
  // the next one, and groups kept for their room.
  std::vector<Integer> order_;
  int lastCount_ = 0;
  std::vector<std::pair<std::int64_t, Integer>> all_;
  std::vector<SortedGroup> spare_;
  // The group orders of GroupsByPriority since the last sort.
  struct PriorityOrder {
    const SortedEnemies* list;
    std::uint64_t masks;
    std::vector<std::pair<int, std::size_t>> groups;
  };
  std::vector<PriorityOrder> priorityOrders_;
  std::size_t lastOrder_ = 0;
  std::int64_t drift_ = 0;
  std::int64_t speedY_ = 0;
  bool sortedValid_ = false;
  int count_ = 0;
  bool open_ = false;
};

extern VesselIndex_ TargetIndex;

}  // namespace gx
