#pragma once
// The listeners of one kind of service notice: subscribe with a function, unsubscribe with the id it
// answered. Notifying walks a snapshot, so a listener may subscribe or unsubscribe (itself or others)
// while it runs; one unsubscribed meanwhile is not called.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace trevalon {

// Names one subscription; 0 means none.
using ListenerId = uint64_t;

template <class... Args>
class ListenerList {
 public:
  using Listener = std::function<void(const Args&...)>;

  ListenerId add(Listener listener) {
    auto entry = std::make_shared<Entry>(Entry{nextId_++, std::move(listener), true});
    entries_.push_back(entry);
    return entry->id;
  }
  void remove(ListenerId id) {
    std::erase_if(entries_, [id](const std::shared_ptr<Entry>& e) {
      if (e->id != id) return false;
      e->subscribed = false;
      return true;
    });
  }
  size_t size() const { return entries_.size(); }

  void notify(const Args&... args) {
    const auto snapshot = entries_;
    for (const auto& e : snapshot) {
      if (e->subscribed) e->listener(args...);
    }
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
    bool subscribed;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  ListenerId nextId_ = 1;
};

}  // namespace trevalon
