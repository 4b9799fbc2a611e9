/*
 * Answers record reads from a JSON file, keeping the parsed document between reads. Each read
 * calls refresh, which compares the file's stamp with the one last parsed and loads the file again
 * only when they differ. Success and failure alike are answered through the notice queue, so a
 * callback does not run inside read.
 */
#include "platform/services/FileRemoteRecord.h"

#include <fmt/format.h>

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "engine/FileText.h"

namespace trevalon {

FileRemoteRecord::FileRemoteRecord(std::shared_ptr<NoticeQueue> notices, std::filesystem::path file,
                                   uintmax_t maxBytes)
    : notices_(std::move(notices)), file_(std::move(file)), maxBytes_(maxBytes) {}

std::string FileRemoteRecord::noRecordFile(const std::error_code& ec) const {
  return fmt::format("no record file {}: {}", file_.string(), ec.message());
}

std::string FileRemoteRecord::refresh() {
  // The home screen asks every frame: one stat() tells that nothing changed since the last parse.
  struct stat status {};
  if (::stat(file_.c_str(), &status) != 0) {
    // Forgetting the stamp forces a parse once the file is back, even if its time and size are the
    // old ones.
    parsedStamp_.reset();
    return noRecordFile(std::error_code(errno, std::generic_category()));
  }
  if (!S_ISREG(status.st_mode)) {
    // A folder or a device has no size to read: the errors std::filesystem::file_size gives for them.
    parsedStamp_.reset();
    return noRecordFile(
        std::make_error_code(S_ISDIR(status.st_mode) ? std::errc::is_a_directory : std::errc::not_supported));
  }
  const Stamp stamp{status.st_mtim.tv_sec, status.st_mtim.tv_nsec, uintmax_t(status.st_size)};
  // A remembered error is returned here too, so a malformed or oversized file is not parsed again
  // until it changes.
  if (parsedStamp_ == stamp) return documentError_;

  // The stamp dates from before the reading, so a file changed during the read no longer matches
  // it and is loaded again next time.
  parsedStamp_ = stamp;
  ++parses_;
  document_ = nullptr;
  if (stamp.size > maxBytes_) {
    documentError_ = fmt::format("the record file is larger than {} bytes", maxBytes_);
    return documentError_;
  }
  // The limit is applied again because the file may have grown since the stat.
  FileText read = readFileText(file_, maxBytes_);
  if (!read.error.empty()) {
    parsedStamp_.reset();  // a file that cannot be read now may be readable next time
    return documentError_ = fmt::format("the record file: {}", read.error);
  }
  RecordDocument parsed = parseRecordDocument(read.text);
  document_ = std::move(parsed.value);
  documentError_ = parsed.error.empty() ? "" : fmt::format("the record file: {}", parsed.error);
  return documentError_;
}

void FileRemoteRecord::read(std::string_view path, RecordCallback onAnswer) {
  RecordAnswer answer;
  answer.path = path;
  if (!isValidRecordPath(path)) {
    answer.error = fmt::format("\"{}\" is not a record path", path);
  } else if (std::string why = refresh(); !why.empty()) {
    answer.error = std::move(why);
  } else {
    answer.completed = true;
    // A path the document does not hold is still a completed answer; its value is just not set
    // here.
    if (const nlohmann::json* child = findRecordChild(document_, path)) answer.value = *child;
  }
  notices_->push([answer = std::move(answer), onAnswer = std::move(onAnswer)] { onAnswer(answer); });
}

}  // namespace trevalon
