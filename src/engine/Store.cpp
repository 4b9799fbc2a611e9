/*
 * Keeps the entries in memory, loaded from the backend at construction, and tracks the keys
 * changed since the last successful commit. Both setters go through write, which updates memory,
 * marks a changed key dirty and then tells the listener. A later commit hands the dirty entries to
 * the backend as one batch.
 */
#include "engine/Store.h"

namespace trevalon {

KeyValueStore::KeyValueStore(std::unique_ptr<StoreBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) return;
  for (auto& entry : backend_->loadAll()) values_[entry.key] = std::move(entry.value);
}

const StoredValue* KeyValueStore::find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int KeyValueStore::getInt(std::string_view key, int fallback) const {
  const StoredValue* v = find(key);
  if (const int* i = v ? std::get_if<int>(v) : nullptr) return *i;
  return fallback;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
  const StoredValue* v = find(key);
  if (const std::string* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
  return std::string(fallback);
}

void KeyValueStore::setInt(std::string_view key, int value) {
  write(key, value);
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
  write(key, std::string(value));
}

void KeyValueStore::write(std::string_view key, StoredValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), std::move(value)).first;
    dirty_.insert(it->first);
    if (listener_) listener_(it->first, it->second);
    return;
  }
  // Rewriting the same value (the home screen does it every frame) is heard but costs no commit.
  if (it->second != value) {
    // Variants holding different types compare unequal, so replacing the integer 5 with the text
    // "5" also marks the key dirty.
    it->second = std::move(value);
    dirty_.insert(it->first);
  }
  if (listener_) listener_(it->first, it->second);
}

bool KeyValueStore::commit() {
  if (dirty_.empty()) return true;
  if (!backend_) {
    dirty_.clear();
    return true;
  }
  std::vector<StoredEntry> changed;
  changed.reserve(dirty_.size());
  // The lookup cannot miss: write puts a key into values_ before dirty_, and clear empties both.
  for (const auto& key : dirty_) changed.push_back({key, values_.find(key)->second});
  if (!backend_->commit(changed)) return false;
  dirty_.clear();
  return true;
}

bool KeyValueStore::clear() {
  // The backend goes first, so a failure there leaves the values and the dirty keys in memory as
  // they were.
  if (backend_ && !backend_->clear()) return false;
  values_.clear();
  dirty_.clear();
  return true;
}

void KeyValueStore::idle() {
  if (backend_) backend_->idle();
}

void KeyValueStore::settle() {
  if (backend_) backend_->settle();
}

}  // namespace trevalon
