#pragma once
// The realtime database, as the game uses it: one read of a record by path, answered later on the
// frame loop. Paths name children from the root, separated by '/' ("VersionManagement/Android").

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace trevalon {

struct RecordAnswer {
  std::string path;
  bool completed = false;  // false: the read failed, `error` says why; the value is null
  nlohmann::json value;    // null when the record has no such child
  std::string error;
};

using RecordCallback = std::function<void(const RecordAnswer&)>;

class RemoteRecord {
 public:
  virtual ~RemoteRecord() = default;
  // The answer comes through the notice queue, at a drain after this call, never inside it.
  // Repeated reads of an unchanged record are answered cheaply.
  virtual void read(std::string_view path, RecordCallback onAnswer) = 0;
};

// Records are walked and copied recursively, so a record nested deeper than this is refused as a
// whole, before anything walks it: the version record is three levels deep.
inline constexpr int kMaxRecordDepth = 64;

struct RecordDocument {
  nlohmann::json value;  // null when there is an error
  std::string error;     // empty when `value` is the document
};

// A record's JSON text as a document: an error, never an exception, for text that is not JSON or
// that nests arrays and objects deeper than kMaxRecordDepth.
RecordDocument parseRecordDocument(std::string_view text);

// A path is empty (the root) or names made of letters, digits, '_' and '-', joined by '/'.
bool isValidRecordPath(std::string_view path);
// The child of `root` at `path`; nullptr when there is none. An empty path is the root itself.
const nlohmann::json* findRecordChild(const nlohmann::json& root, std::string_view path);

}  // namespace trevalon
