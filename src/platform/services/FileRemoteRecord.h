#pragma once
// The remote record read from a local JSON file (`record.file`): the desktop's stand-in for the
// realtime database, and what the sim uses. The file holds the database from its root.
//
// Each read looks at the file's modification time and size; while they are unchanged the answer
// comes from what the last parse gave (the document, or why it was not one), so the home screen's
// read every frame costs one stat(), not a parse. Answers come at the next drain.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/services/NoticeQueue.h"
#include "engine/services/RemoteRecord.h"

namespace trevalon {

class FileRemoteRecord final : public RemoteRecord {
 public:
  static constexpr uintmax_t kDefaultMaxBytes = 1 << 20;

  FileRemoteRecord(std::shared_ptr<NoticeQueue> notices, std::filesystem::path file,
                   uintmax_t maxBytes = kDefaultMaxBytes);

  void read(std::string_view path, RecordCallback onAnswer) override;

  const std::filesystem::path& file() const { return file_; }
  // Times the file was read and parsed.
  int parses() const { return parses_; }

 private:
  // The file's modification time and size, from one stat().
  struct Stamp {
    int64_t seconds = 0, nanoseconds = 0;
    uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };

  // Empty when the file is a usable document; otherwise why not.
  std::string refresh();
  std::string noRecordFile(const std::error_code& ec) const;

  std::shared_ptr<NoticeQueue> notices_;
  std::filesystem::path file_;
  uintmax_t maxBytes_;
  std::optional<Stamp> parsedStamp_;  // the file as it was when last parsed
  nlohmann::json document_;
  std::string documentError_;  // why the last parse gave no document
  int parses_ = 0;
};

}  // namespace trevalon
