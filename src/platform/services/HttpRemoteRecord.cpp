/*
 * Reads records over HTTP on one worker thread and delivers the answers on the frame loop. read
 * queues a callback under its path and starts a job only for the first one; the job runs fetch,
 * which answers from the cache or the server, and posts a notice that calls everyone waiting. Both
 * sides share a Core: the frame loop owns the waiting lists, the worker owns the cache and the
 * client, and only the atomics are touched by both. The Core is held by shared pointers so that a
 * job can outlast the record object.
 */
#include "platform/services/HttpRemoteRecord.h"

#include <fmt/format.h>

#include <cctype>
#include <chrono>
#include <map>
#include <vector>

#include "engine/services/SettingsFile.h"
#include "platform/services/HttpClient.h"

namespace trevalon {

namespace {
using Steady = std::chrono::steady_clock;
}  // namespace

struct HttpRemoteRecord::Core {
  std::shared_ptr<NoticeQueue> notices;
  HttpRecordOptions options;
  std::atomic<bool> stopping{false};
  std::atomic<int> requests{0}, parses{0}, reused{0};

  // Worker thread only.
  struct Cached {
    std::string etag;
    nlohmann::json value;
    // When the request behind this answer was begun, or last confirmed by a 304; maxAge counts
    // from here.
    Steady::time_point at;
  };
  std::map<std::string, Cached> cache;
  HttpClient client;

  // Frame loop only: the callbacks waiting for each path's answer; non-empty while it is on its way.
  std::map<std::string, std::vector<RecordCallback>> waiting;

  RecordAnswer fetch(const std::string& path);
};

HttpRecordOptions HttpRecordOptions::fromSettings(const Settings& settings) {
  HttpRecordOptions o;
  o.url = settings.get("record.url");
  o.timeout = settingNumber(settings, "record.timeout", o.timeout);
  o.connectTimeout = settingNumber(settings, "record.connectTimeout", o.connectTimeout);
  const double maxBytes = settingNumber(settings, "record.maxBytes", static_cast<double>(o.maxBytes));
  // A limit below 1 is ignored and the default stays.
  if (maxBytes >= 1) o.maxBytes = static_cast<uintmax_t>(maxBytes);
  o.maxAge = settingNumber(settings, "record.maxAge", o.maxAge);
  return o;
}

std::string checkRecordUrl(std::string_view url) {
  for (char c : url) {
    // Both tests together catch non-ASCII bytes whether char is signed (they are negative) or
    // unsigned (they are above 0x7f).
    if (c <= ' ' || c >= 0x7f) return "the record URL holds a space, a control or a non-ASCII character";
  }
  const size_t colon = url.find("://");
  // Without "://" the scheme comes out empty and is refused below, so colon + 3 is never computed
  // from npos.
  std::string scheme(url.substr(0, colon == std::string_view::npos ? 0 : colon));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https") return "the record URL must start with http:// or https://";
  const std::string_view rest = url.substr(colon + 3);
  if (rest.find_first_of("?#") != std::string_view::npos)
    return "the record URL cannot have a query or fragment";
  if (rest.empty() || rest.front() == '/') return "the record URL has no host";
  return {};
}

// Trailing slashes are cut from the accepted URL because fetch adds its own before the path.
std::unique_ptr<HttpRemoteRecord> HttpRemoteRecord::create(std::shared_ptr<NoticeQueue> notices,
                                                           HttpRecordOptions options, std::string* error) {
  std::string why = checkRecordUrl(options.url);
  if (why.empty() && !HttpClient::available()) why = "this build has no HTTP client (libcurl)";
  if (!why.empty()) {
    if (error) *error = why;
    return nullptr;
  }
  while (options.url.ends_with('/')) options.url.pop_back();
  auto core = std::make_shared<Core>();
  core->notices = std::move(notices);
  core->options = std::move(options);
  return std::unique_ptr<HttpRemoteRecord>(new HttpRemoteRecord(std::move(core)));
}

HttpRemoteRecord::HttpRemoteRecord(std::shared_ptr<Core> core) : core_(std::move(core)) {}

HttpRemoteRecord::~HttpRemoteRecord() {
  // Raised before the worker is stopped, so that an open request gives up early instead of running
  // on to its timeout.
  core_->stopping = true;  // cancels a request in progress
  worker_.stop();
}

int HttpRemoteRecord::requests() const {
  return core_->requests;
}
int HttpRemoteRecord::parses() const {
  return core_->parses;
}
int HttpRemoteRecord::reusedAnswers() const {
  return core_->reused;
}

void HttpRemoteRecord::read(std::string_view path, RecordCallback onAnswer) {
  if (!isValidRecordPath(path)) {
    RecordAnswer answer{std::string(path), false, nullptr, fmt::format("\"{}\" is not a record path", path)};
    core_->notices->push([answer = std::move(answer), onAnswer = std::move(onAnswer)] { onAnswer(answer); });
    return;
  }
  auto& waiting = core_->waiting[std::string(path)];
  waiting.push_back(std::move(onAnswer));
  // Three reads of one path before its answer is delivered make one request and three callbacks.
  if (waiting.size() > 1) return;  // its request is on its way; the answer serves every reader

  // The job holds the Core itself, not this object, so the cache, client and stop flag live as
  // long as the job runs.
  worker_.after(0, [core = core_, path = std::string(path)] {
    RecordAnswer answer = core->fetch(path);
    // A weak pointer, because the Core owns the queue: a strong one in a queued notice would form
    // a cycle. Once the record is gone the notice does nothing.
    core->notices->push([weak = std::weak_ptr<Core>(core), answer = std::move(answer)] {
      auto c = weak.lock();
      if (!c) return;
      auto it = c->waiting.find(answer.path);
      if (it == c->waiting.end()) return;
      const std::vector<RecordCallback> callbacks = std::move(it->second);
      c->waiting.erase(it);  // before calling: a callback may read again
      for (const auto& callback : callbacks) callback(answer);
    });
  });
}

// Runs on the worker. A young cached answer is returned at once; otherwise the server is asked,
// and a 304 renews the cached answer while a 200 replaces it.
RecordAnswer HttpRemoteRecord::Core::fetch(const std::string& path) {
  RecordAnswer answer;
  answer.path = path;
  // Taken before the request, so the time on the wire counts towards the age: with maxAge 1, an
  // answer that took 0.4 seconds is reused for 0.6 more.
  const Steady::time_point now = Steady::now();
  auto cached = cache.find(path);
  // With maxAge 0 or less this never holds, and each fetch asks the server.
  if (cached != cache.end() && now - cached->second.at < std::chrono::duration<double>(options.maxAge)) {
    ++reused;
    answer.completed = true;
    answer.value = cached->second.value;
    return answer;
  }

  HttpGet get;
  get.url = fmt::format("{}/{}.json", options.url, path);
  get.ifNoneMatch = cached != cache.end() ? cached->second.etag : "";
  get.timeout = options.timeout;
  get.connectTimeout = options.connectTimeout;
  get.maxBytes = options.maxBytes;
  get.cancel = &stopping;
  ++requests;
  HttpResult result = client.get(get);
  // A failed request leaves the cached answer and its tag in place for the next attempt, but the
  // reader gets the error, not the old value.
  if (!result.error.empty()) {
    answer.error = std::move(result.error);
    return answer;
  }
  // A 304 with nothing cached has no value to give and falls through to the status error.
  if (result.status == 304 && cached != cache.end()) {
    cached->second.at = now;
    ++reused;
    answer.completed = true;
    answer.value = cached->second.value;
    return answer;
  }
  if (result.status != 200) {
    answer.error = fmt::format("the server answered HTTP {}", result.status);
    return answer;
  }
  ++parses;
  RecordDocument parsed = parseRecordDocument(result.body);
  if (!parsed.error.empty()) {
    // The old entry goes too, so the next request carries no tag and must bring a full answer.
    cache.erase(path);
    answer.error = fmt::format("the server's answer: {}", parsed.error);
    return answer;
  }
  answer.completed = true;
  // Copied before the next line moves the value into the cache.
  answer.value = parsed.value;
  cache[path] = Cached{std::move(result.etag), std::move(parsed.value), now};
  return answer;
}

}  // namespace trevalon
