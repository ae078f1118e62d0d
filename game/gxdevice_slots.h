// The search for the first free slot of the device table or the object
// table: the first slot from 1 up that lies above the table's index or is
// not busy. A run of takes (a flak burst, the fragments of a skunk bomb,
// the debris of a blast) would walk the same busy slots again and again, so
// the search remembers its last answer:
//
//   every slot in 1..h-1 except slot p is busy.
//
// The next search tries p, then walks from min(h, index + 1); the answer is
// the one the walk from slot 1 gives. The memory holds only while nothing
// but the device unit frees a slot of the table, so it is used only while a
// scope is open whose opener vouches for that (ObjectSlotScope and
// DeviceSlotScope in gxdevice.h); the device unit reports its own frees.
// Opening and closing the outermost scope forgets everything, and so does a
// table index that changed behind its back (ClearRecords, a test). Checked
// builds hold every remembered answer to the walk from slot 1, so a free
// that the memory was not told of fails a test.
#pragma once

#include <string>

#include "game/gxcheck.h"

namespace gx {

class FreeSlotSearch {
 public:
  explicit FreeSlotSearch(const char* table) : table_(table) {}

  // The first slot from 1 up that lies above `index` or is not busy, or
  // max + 1 when slots 1..max are all busy.
  template <class Busy>
  int FirstFree(int index, int max, Busy busy) const {
    if (depth_ == 0 || !known_ || index != index_) return Walk(1, index, max, busy);
    const int from = h_ < index + 1 ? h_ : index + 1;
    const int found = p_ >= 1 && p_ < from && !busy(p_) ? p_ : Walk(from, index, max, busy);
    if (CheckFastPaths && found != Walk(1, index, max, busy))
      FastPathFault(std::string(table_) + " slot " + std::to_string(found) + " remembered, slot " +
                    std::to_string(Walk(1, index, max, busy)) + " free: a free the search was not told of");
    return found;
  }
  // The search answered `found` and the caller took `slot` (found itself,
  // or the overwritten slot when found > max); `index` is the table index
  // after the take.
  void Taken(int found, int slot, int index, int max) {
    known_ = depth_ > 0;
    h_ = found <= max ? found + 1 : max + 1;
    p_ = found <= max ? found : slot;
    index_ = index;
  }
  // The device unit freed `slot`.
  void Freed(int slot) {
    if (slot < h_) h_ = slot;
  }
  // The device unit lowered the index past free top slots.
  void IndexLowered(int index) {
    if (known_) index_ = index;
  }
  void Open() {
    if (depth_++ == 0) known_ = false;
  }
  void Close() {
    if (--depth_ == 0) known_ = false;
  }

 private:
  // The walk from slot i over busy slots.
  template <class Busy>
  static int Walk(int i, int index, int max, Busy busy) {
    while (i <= index && i <= max && busy(i)) ++i;
    return i;
  }

  const char* table_;
  int depth_ = 0;
  bool known_ = false;
  int h_ = 1, p_ = 0, index_ = 0;
};

extern FreeSlotSearch DeviceSlots;
extern FreeSlotSearch ObjectSlots;

}  // namespace gx
