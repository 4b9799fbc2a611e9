#pragma once
// The stored settings: named integers and texts that survive restarts.
//
// Reads are answered from memory. Writes take effect at once for every later read and mark the entry
// dirty; the frame loop commits the dirty entries once per frame (step 13), and at pause and quit,
// through a backend in one atomic transaction.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/StringMap.h"

namespace trevalon {

using StoredValue = std::variant<int, std::string>;

struct StoredEntry {
  std::string key;
  StoredValue value;
};

class StoreBackend {
 public:
  virtual ~StoreBackend() = default;
  // Every entry the medium holds.
  virtual std::vector<StoredEntry> loadAll() = 0;
  // Writes these entries in one atomic transaction; false (and nothing half-written) on failure.
  virtual bool commit(const std::vector<StoredEntry>& changed) = 0;
  // Removes every entry (the prefs tool's reset); false on failure.
  virtual bool clear() = 0;
  // A quiet moment (scene load, pause, quit): the medium may tidy up, e.g. checkpoint its log.
  virtual void idle() {}
  // The run is ending: waits for the medium's own background work, so that the last commits are
  // never turned away by it.
  virtual void settle() {}
};

class KeyValueStore {
 public:
  // No backend: values live in memory only (tests).
  KeyValueStore() = default;
  explicit KeyValueStore(std::unique_ptr<StoreBackend> backend);

  // An absent int reads 0; an entry holding a text reads as absent for an int read, and the reverse.
  int getInt(std::string_view key, int fallback = 0) const;
  void setInt(std::string_view key, int value);
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  void setString(std::string_view key, std::string_view value);
  // The entry as stored, or nullptr.
  const StoredValue* find(std::string_view key) const;
  // Every entry, ordered by key.
  std::map<std::string, StoredValue> sortedEntries() const { return {values_.begin(), values_.end()}; }

  // Writes the dirty entries through the backend; they stay dirty if it fails.
  bool commit();
  bool hasPendingWrites() const { return !dirty_.empty(); }
  // Removes every entry here and in the backend.
  bool clear();
  void idle();
  void settle();

  // Called for every write (the event trace listens here).
  void setWriteListener(std::function<void(std::string_view, const StoredValue&)> listener) {
    listener_ = std::move(listener);
  }

 private:
  void write(std::string_view key, StoredValue value);

  std::unique_ptr<StoreBackend> backend_;
  StringMap<StoredValue> values_;
  StringSet dirty_;  // keys written since the last commit
  std::function<void(std::string_view, const StoredValue&)> listener_;
};

}  // namespace trevalon
