#include "engine/Handle.h"

namespace trevalon {

HandleTable& HandleTable::table() {
  // Never destroyed: class-wide owners (static handles, retained components) are destroyed at exit
  // after any function-local static, and they still leave the table as they go.
  static HandleTable* instance = new HandleTable;
  return *instance;
}

HandleId HandleTable::add(Trackable* target) {
  HandleTable& t = table();
  uint32_t index;
  if (!t.free_.empty()) {
    index = t.free_.back();
    t.free_.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots_.size());
    t.slots_.push_back(Slot{});
  }
  t.slots_[index].target = target;
  ++t.live_;
  return {index, t.slots_[index].generation};
}

void HandleTable::remove(HandleId id) {
  HandleTable& t = table();
  if (id.index == 0 || id.index >= t.slots_.size()) return;
  Slot& slot = t.slots_[id.index];
  if (slot.generation != id.generation) return;
  slot.target = nullptr;
  // A generation never returns to 0 so that a default handle stays distinct from a live one.
  if (++slot.generation == 0) slot.generation = 1;
  t.free_.push_back(id.index);
  --t.live_;
}

size_t HandleTable::liveCount() {
  return table().live_;
}

}  // namespace trevalon
