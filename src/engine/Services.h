#pragma once
// Subsystems the engine carries for the layers above it, one per type: the drawing model, the audio
// mixer, the advert service and the other device services. The platform chosen in app/ puts them in;
// game code asks for them and gets nullptr when a build has none (the caller skips the step).

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace trevalon {

class Services {
 public:
  template <class T>
  T* get() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T>
  T* put(std::shared_ptr<T> service) {
    T* raw = service.get();
    services_[std::type_index(typeid(T))] = std::move(service);
    return raw;
  }
  template <class T>
  void remove() {
    services_.erase(std::type_index(typeid(T)));
  }
  void clear() { services_.clear(); }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace trevalon
