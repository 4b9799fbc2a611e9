#pragma once
// One HTTP GET at a time over libcurl, for the remote record's worker thread. Only http and https,
// no redirects, bounded in time and size, cancellable. The handle is kept between requests so the
// connection is reused. Built without libcurl, every request fails and available() says so.

#include <atomic>
#include <cstdint>
#include <string>

namespace trevalon {

struct HttpGet {
  std::string url;
  std::string ifNoneMatch;  // an entity tag from an earlier answer; empty: none
  double timeout = 10;      // seconds for the whole request
  double connectTimeout = 5;
  uintmax_t maxBytes = 1 << 20;
  const std::atomic<bool>* cancel = nullptr;  // set from another thread to give up early
};

struct HttpResult {
  std::string error;  // empty when the server answered (any status)
  long status = 0;
  std::string etag;
  std::string body;
};

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  static bool available();
  HttpResult get(const HttpGet& request);

 private:
  void* handle_ = nullptr;  // the libcurl easy handle
};

}  // namespace trevalon
