#include "platform/services/FileRemoteRecord.h"

#include <fmt/format.h>

#include <system_error>

#include "engine/FileText.h"

namespace trevalon {

FileRemoteRecord::FileRemoteRecord(std::shared_ptr<NoticeQueue> notices, std::filesystem::path file,
                                   uintmax_t maxBytes)
    : notices_(std::move(notices)), file_(std::move(file)), maxBytes_(maxBytes) {}

std::string FileRemoteRecord::refresh() {
  std::error_code ec;
  Stamp stamp;
  stamp.modified = std::filesystem::last_write_time(file_, ec);
  if (!ec) stamp.size = std::filesystem::file_size(file_, ec);
  if (ec) {
    parsedStamp_.reset();
    return fmt::format("no record file {}: {}", file_.string(), ec.message());
  }
  if (parsedStamp_ == stamp) return documentError_;

  parsedStamp_ = stamp;
  ++parses_;
  document_ = nullptr;
  if (stamp.size > maxBytes_) {
    documentError_ = fmt::format("the record file is larger than {} bytes", maxBytes_);
    return documentError_;
  }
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
    if (const nlohmann::json* child = findRecordChild(document_, path)) answer.value = *child;
  }
  notices_->push([answer = std::move(answer), onAnswer = std::move(onAnswer)] { onAnswer(answer); });
}

}  // namespace trevalon
