#pragma once
// Weak, generation-checked references to objects and components.
//
// Every object and component registers in one process-wide table when it is created and leaves it
// when it is removed (end-of-frame destroy or scene unload). A handle is {index, generation}; once
// its target has left the table the generation no longer matches and the handle tests absent. Using
// an absent handle never crashes: get() answers nullptr.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace trevalon {

struct HandleId {
  uint32_t index = 0;  // 0 means none
  uint32_t generation = 0;
  friend bool operator==(HandleId, HandleId) = default;
};

class Trackable;

class HandleTable {
 public:
  static HandleId add(Trackable* target);
  static void remove(HandleId id);
  static Trackable* resolve(HandleId id) {
    auto& slots = table().slots_;
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.target : nullptr;
  }
  static size_t liveCount();

 private:
  struct Slot {
    Trackable* target = nullptr;
    uint32_t generation = 1;
  };
  static HandleTable& table();
  std::vector<Slot> slots_{Slot{}};  // slot 0 is never used
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

// Base of everything a handle can point at.
class Trackable {
 public:
  Trackable() : id_(HandleTable::add(this)) {}
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() { untrack(); }

  HandleId handleId() const { return id_; }
  bool tracked() const { return id_.index != 0; }

 protected:
  // Makes every handle to this target absent; the target itself may live on (retained components).
  void untrack() {
    if (id_.index != 0) HandleTable::remove(id_);
    id_ = {};
  }

 private:
  HandleId id_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : id_(target ? target->handleId() : HandleId{}) {}  // NOLINT: implicit on purpose
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

  // The target, or nullptr once it is gone.
  T* get() const { return static_cast<T*>(HandleTable::resolve(id_)); }
  bool present() const { return get() != nullptr; }
  explicit operator bool() const { return present(); }
  void reset() { id_ = {}; }
  HandleId id() const { return id_; }

  friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }

 private:
  HandleId id_;
};

}  // namespace trevalon
