/*
 * Performs one blocking GET at a time and turns every outcome into an HttpResult. With libcurl,
 * get sets up the kept handle anew for each request, and three callbacks collect the body, pick
 * out the entity tag and watch the cancel flag through a shared Transfer. Without libcurl the same
 * methods exist, but each request gives an error.
 */
#include "platform/services/HttpClient.h"

#ifdef TREVALON_HAVE_CURL

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <string_view>

namespace trevalon {

namespace {

// Lives on get's stack for the length of one transfer; the callbacks receive it as their user
// pointer.
struct Transfer {
  const HttpGet* request;
  HttpResult* result;
  bool tooLarge = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // Checked before appending, so the body never grows past maxBytes even when the server announced
  // no length.
  if (t->result->body.size() + bytes > t->request->maxBytes) {
    t->tooLarge = true;
    return 0;  // makes libcurl stop with a write error
  }
  t->result->body.append(data, bytes);
  return bytes;
}

// libcurl hands over one header line per call, without a terminating zero. Names are compared in
// lower case, and the quotes around the tag are kept because If-None-Match must send it back
// unchanged: ETag: "abc" and its line end give "abc" with its quotes.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  std::string_view line(data, bytes);
  constexpr std::string_view kName = "etag:";
  if (line.size() > kName.size()) {
    bool match = true;
    for (size_t i = 0; i < kName.size(); ++i) {
      match = match && std::tolower(static_cast<unsigned char>(line[i])) == kName[i];
    }
    if (match) {
      line.remove_prefix(kName.size());
      while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
      while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
      t->result->etag = line;
    }
  }
  // The full count is returned for every line, matched or not; any other number would make libcurl
  // abort the transfer.
  return bytes;
}

// A non-zero return ends the transfer with CURLE_ABORTED_BY_CALLBACK, which get reports as
// cancelled.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* t = static_cast<Transfer*>(user);
  return t->request->cancel && t->request->cancel->load() ? 1 : 0;
}

// Zero would mean no limit, or libcurl's own default, so anything below a millisecond becomes 1
// ms: 2.5 gives 2500, and 0 or -3 gives 1.
long millis(double seconds) {
  return std::lround(std::max(seconds, 0.001) * 1000);
}

}  // namespace

HttpClient::HttpClient() {
  // Global initialisation belongs to the process, not to a client, so it runs once however many
  // clients are made.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  handle_ = curl_easy_init();
}

HttpClient::~HttpClient() {
  if (handle_) curl_easy_cleanup(static_cast<CURL*>(handle_));
}

bool HttpClient::available() {
  return true;
}

HttpResult HttpClient::get(const HttpGet& request) {
  HttpResult result;
  CURL* curl = static_cast<CURL*>(handle_);
  if (!curl) {
    result.error = "libcurl could not start";
    return result;
  }
  curl_easy_reset(curl);  // keeps the connection cache
  Transfer transfer{&request, &result};
  curl_slist* headers = curl_slist_append(nullptr, "Accept: application/json");
  if (!request.ifNoneMatch.empty()) {
    headers = curl_slist_append(headers, fmt::format("If-None-Match: {}", request.ifNoneMatch).c_str());
  }
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect comes back as its own status, such as 302, for the caller to judge.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // timeouts without signals: we run on a worker thread
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, millis(request.timeout));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, millis(request.connectTimeout));
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
  // Servers on this machine are reached directly even when the environment names a proxy.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Trevalon");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  // libcurl calls the progress function only with this set to 0; without it the cancel flag would
  // go unnoticed.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

  const CURLcode code = curl_easy_perform(curl);
  // libcurl does not copy the header list, so it must last until the transfer is over.
  curl_slist_free_all(headers);
  // An HTTP failure such as 404 also lands here: the status is for the caller to check, and error
  // stays empty.
  if (code == CURLE_OK) {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    return result;
  }
  result.body.clear();
  // The flag is needed because a stop by onBody reaches us as a plain write error.
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = fmt::format("the answer is larger than {} bytes", request.maxBytes);
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    result.error = "the request timed out";
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    result.error = "the request was cancelled";
  } else {
    result.error = curl_easy_strerror(code);
  }
  return result;
}

}  // namespace trevalon

#else  // built without libcurl: the remote record reads its local file instead

namespace trevalon {

HttpClient::HttpClient() = default;
HttpClient::~HttpClient() = default;

bool HttpClient::available() {
  return false;
}

HttpResult HttpClient::get(const HttpGet&) {
  HttpResult result;
  result.error = "this build has no HTTP client";
  return result;
}

}  // namespace trevalon

#endif
