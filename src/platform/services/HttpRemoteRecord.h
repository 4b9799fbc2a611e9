#pragma once
// The remote record over HTTP (`record.url`): a JSON endpoint laid out as the realtime database's
// REST interface, where the record at path P is `<url>/P.json`.
//
// Reads go to one worker thread and their answers come back through the notice queue. Repeated
// reads stay cheap: reads of a path already on its way share that request's answer; an answer
// younger than `record.maxAge` is reused without asking; after that the server is asked with the
// entity tag of the last answer and a "not modified" reuses it without a parse. A slow, failing or
// malformed answer is an error answer, never a crash. The worker stops, and an open request is
// cancelled, when the record goes away.

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Settings.h"
#include "engine/services/NoticeQueue.h"
#include "engine/services/RemoteRecord.h"
#include "platform/services/BackgroundWorker.h"

namespace trevalon {

struct HttpRecordOptions {
  std::string url;  // the database's base URL
  double timeout = 10;
  double connectTimeout = 5;
  uintmax_t maxBytes = 1 << 20;
  double maxAge = 1;  // seconds an answer is reused without asking the server

  static HttpRecordOptions fromSettings(const Settings& settings);
};

// Empty when the URL can be a record endpoint: http or https, a host, printable ASCII, and no query
// or fragment (the record's path is added to its end). Otherwise one line saying why not.
std::string checkRecordUrl(std::string_view url);

class HttpRemoteRecord final : public RemoteRecord {
 public:
  // Null, with one line in *error, when the URL is refused or this build has no HTTP client.
  static std::unique_ptr<HttpRemoteRecord> create(std::shared_ptr<NoticeQueue> notices,
                                                  HttpRecordOptions options, std::string* error);
  ~HttpRemoteRecord() override;
  HttpRemoteRecord(const HttpRemoteRecord&) = delete;
  HttpRemoteRecord& operator=(const HttpRemoteRecord&) = delete;

  void read(std::string_view path, RecordCallback onAnswer) override;

  // Requests sent to the server; answers parsed; answers given from what an earlier one held.
  int requests() const;
  int parses() const;
  int reusedAnswers() const;

 private:
  struct Core;
  explicit HttpRemoteRecord(std::shared_ptr<Core> core);

  std::shared_ptr<Core> core_;
  BackgroundWorker worker_;
};

}  // namespace trevalon
