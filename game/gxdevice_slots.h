// What the search for the first free slot of the device or object table
// knows from its last answer, so that a run of takes does not walk the
// same busy slots again and again.
//
// It holds: every slot in 1..h-1 except slot p is busy. The next search
// tries p, then walks from min(h, index + 1); the answer is the one the
// walk from slot 1 gives. The knowledge is used only while a scope is open
// in which nothing but the device unit frees a slot of the table (the
// scope's opener vouches for it); the device unit reports its own frees.
// Opening and closing the outermost scope forgets everything, and so does
// a table index that changed behind its back (ClearRecords, a test).
#pragma once

namespace gx {

class FreeSlotHint {
 public:
  // The first slot from 1 up that lies above `index` or is not busy, or
  // max + 1 when slots 1..max are all busy.
  template <class Busy>
  int FirstFree(int index, int max, Busy busy) const {
    int i = 1;
    if (depth_ > 0 && known_ && index == index_) {
      i = h_ < index + 1 ? h_ : index + 1;
      if (p_ >= 1 && p_ < i && !busy(p_)) return p_;
    }
    while (i <= index && i <= max && busy(i)) ++i;
    return i;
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
  int depth_ = 0;
  bool known_ = false;
  int h_ = 1, p_ = 0, index_ = 0;
};

FreeSlotHint& ObjectSlotHint();
FreeSlotHint& DeviceSlotHint();

}  // namespace gx
