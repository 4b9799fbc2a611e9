// The remote record: paths, the local file backend and the HTTP backend (against a tiny server on
// 127.0.0.1 that answers a fixed list of replies and stops by itself).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/SaveFolder.h"
#include "platform/services/DesktopServices.h"
#include "platform/services/FileRemoteRecord.h"
#include "platform/services/HttpClient.h"
#include "platform/services/HttpRemoteRecord.h"

namespace trevalon {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The iOS part has no MinVersion, so a lookup can reach an existing parent and still miss.
const char* kRecord = R"({"VersionManagement": {"Android": {"CurrentVersion": 1.2, "MinVersion": 1.0,
  "SoftMessage": "soft", "HardMessage": "hard"}, "iOS": {"CurrentVersion": 1.3}}})";

void writeText(const fs::path& file, std::string_view text) {
  // The stream is a temporary that closes at the end of the statement, so the text is in the file
  // when the caller goes on to read it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Drains until `done` holds; bounded, for answers that come from another thread.
template <class Done>
bool drainUntil(NoticeQueue& notices, Done done) {
  // At most 1000 rounds with a sleep of 5 ms, so a missing answer costs about five seconds. The
  // second check skips the sleep once a drain has brought the answer.
  for (int i = 0; i < 1000 && !done(); ++i) {
    notices.drain();
    if (!done()) std::this_thread::sleep_for(5ms);
  }
  return done();
}

TEST(RecordPath, NamesJoinedBySlashes) {
  // An empty path is valid and means the whole record. Dots are refused altogether, which rules
  // out "..", "." and file endings alike.
  const std::pair<const char*, bool> cases[] = {
      {"", true},
      {"VersionManagement", true},
      {"VersionManagement/Android", true},
      {"a_b-c/D9", true},
      {"/Version", false},
      {"Version/", false},
      {"a//b", false},
      {"../secret", false},
      {"a/./b", false},
      {"a b", false},
      {"a?x=1", false},
      {"a.json", false},
  };
  for (const auto& [path, valid] : cases) EXPECT_EQ(isValidRecordPath(path), valid) << path;

  const auto root = nlohmann::json::parse(kRecord);
  EXPECT_EQ(*findRecordChild(root, "VersionManagement/Android/CurrentVersion"), 1.2);
  // The result points into the document itself, so the empty path gives the address of the root
  // and not a copy.
  EXPECT_EQ(findRecordChild(root, ""), &root);
  EXPECT_EQ(findRecordChild(root, "VersionManagement/iOS/MinVersion"), nullptr);
  // SoftMessage is a text, and going below it must count as a missing child rather than throw.
  EXPECT_EQ(findRecordChild(root, "VersionManagement/Android/SoftMessage/deeper"), nullptr);
}

TEST(RecordDocument, NestingDeeperThanTheBoundIsRefusedBeforeAnythingWalksIt) {
  // For example, nested(2, "x") gives "[[x]]".
  auto nested = [](int depth, std::string_view inside = "") {
    return std::string(depth, '[') + std::string(inside) + std::string(depth, ']');
  };
  EXPECT_EQ(parseRecordDocument(nested(kMaxRecordDepth)).error, "");
  EXPECT_EQ(parseRecordDocument(nested(kMaxRecordDepth + 1)).error, "the record nests deeper than 64 levels");
  // A document this deep must come back as an ordinary error instead of using up the stack.
  EXPECT_FALSE(parseRecordDocument(nested(100000)).error.empty());
  // Brackets in texts, escaped quotes included, are not nesting.
  const RecordDocument text = parseRecordDocument("{\"a\": \"\\\"" + nested(100) + "\"}");
  EXPECT_EQ(text.error, "");
  // The text holds one quote and 100 brackets each way: 1 + 200 = 201. The escaped quote comes
  // first, so a scan that took it for the end of the text would count 100 levels and refuse the
  // document.
  EXPECT_EQ(text.value["a"].get<std::string>().size(), 201u);
  EXPECT_EQ(parseRecordDocument("{\"a\": ").error, "the record is not valid JSON");
  EXPECT_TRUE(parseRecordDocument("{\"a\": ").value.is_null());
}

// --- the local file --------------------------------------------------------------------------------

class RecordFile : public ::testing::Test {
 protected:
  // The callback writes to locals of this function, so the answer has to come in the drain below,
  // before they are gone. That drain also proves that a read needs no waiting.
  RecordAnswer readNow(FileRemoteRecord& record, std::string_view path) {
    RecordAnswer got;
    bool answered = false;
    record.read(path, [&](const RecordAnswer& a) {
      got = a;
      answered = true;
    });
    EXPECT_FALSE(answered);  // never inside the read
    notices->drain();
    EXPECT_TRUE(answered);
    return got;
  }

  TemporarySaveFolder folder;
  // Members are built in the order they are declared: this needs the folder above it, and the
  // queue below needs the engine's clock.
  fs::path file = folder.path() / "record.json";
  Engine engine;
  std::shared_ptr<NoticeQueue> notices = std::make_shared<NoticeQueue>(engine.clock());
};

TEST_F(RecordFile, AnswersTheChildAtTheNextDrain) {
  writeText(file, kRecord);
  FileRemoteRecord record(notices, file);
  RecordAnswer a = readNow(record, "VersionManagement/Android");
  EXPECT_TRUE(a.completed);
  EXPECT_EQ(a.path, "VersionManagement/Android");
  // The value is the child asked for, so its fields are found directly in it, without the path
  // leading there.
  EXPECT_EQ(a.value["MinVersion"], 1.0);
  EXPECT_EQ(a.value["HardMessage"], "hard");
  a = readNow(record, "VersionManagement/Windows");
  EXPECT_TRUE(a.completed);  // as the database does: a missing child is an empty answer, not a failure
  EXPECT_TRUE(a.value.is_null());
}

TEST_F(RecordFile, FaultsAreErrorAnswers) {
  struct Case {
    const char* name;
    const char* contents;  // nullptr: no file
    const char* path;
  };
  const Case cases[] = {
      {"missing file", nullptr, "VersionManagement"},
      {"bad JSON", R"({"VersionManagement": {"Android": )", "VersionManagement"},
      {"too large", kRecord, "VersionManagement"},
      {"bad path", kRecord, "../VersionManagement"},
      {"nested too deep",
       "{\"VersionManagement\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
       "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}",
       "VersionManagement"},
  };
  // Checks the bracket run typed by hand against the bound, so the case fails loudly if the bound
  // changes. The index is the case's place in the table and must follow if cases are added before
  // it.
  ASSERT_EQ(std::count(cases[4].contents, cases[4].contents + std::strlen(cases[4].contents), '['),
            kMaxRecordDepth + 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before wrote; removing a file that is not there is no error.
    fs::remove(file);
    if (c.contents) writeText(file, c.contents);
    // Only the "too large" case gets a limit of 16 bytes, which the record exceeds; the others get
    // 1 << 20, so size cannot be what refuses them.
    FileRemoteRecord record(notices, file, std::string_view(c.name) == "too large" ? 16 : 1 << 20);
    const RecordAnswer a = readNow(record, c.path);
    EXPECT_FALSE(a.completed);
    EXPECT_NE(a.error, "");
    EXPECT_TRUE(a.value.is_null());
    if (!c.contents) {
      EXPECT_EQ(a.error, "no record file " + file.string() + ": No such file or directory");
    }
  }
  fs::remove(file);
  // A directory under the record's name exists but holds no text, and the answer must say so
  // instead of looking like an empty record.
  fs::create_directory(file);
  FileRemoteRecord folder(notices, file);
  EXPECT_EQ(readNow(folder, "VersionManagement").error,
            "no record file " + file.string() + ": Is a directory");
  fs::remove(file);
}

// The reader remembers the last parse and repeats it only when the file's size or time has
// changed. The counter includes parses that failed.
TEST_F(RecordFile, UnchangedFileIsParsedOnce) {
  writeText(file, kRecord);
  FileRemoteRecord record(notices, file);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(readNow(record, "VersionManagement").completed);
  EXPECT_EQ(record.parses(), 1);

  // Much shorter than the first text, so the size gives the change away even if both writes get
  // the same time.
  writeText(file, R"({"VersionManagement": {"Android": {"MinVersion": 2.0}}})");
  EXPECT_EQ(readNow(record, "VersionManagement/Android/MinVersion").value, 2.0);
  EXPECT_EQ(record.parses(), 2);

  writeText(file, "{broken");  // a broken file is not parsed again either, until it changes
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(readNow(record, "VersionManagement").completed);
  EXPECT_EQ(record.parses(), 3);

  // Mended at the same size: only the file's time tells, and that is enough.
  const fs::file_time_type brokenAt = fs::last_write_time(file);
  // Seven bytes, just as many as "{broken".
  writeText(file, R"({"a":1})");
  // Set by hand, because two quick writes may get the same time stamp.
  fs::last_write_time(file, brokenAt + std::chrono::seconds(1));
  EXPECT_EQ(readNow(record, "a").value, 1);
  EXPECT_EQ(record.parses(), 4);

  fs::remove(file);
  // This failed read has to forget the earlier parse. The file comes back with the same size and
  // the same time as before, so a remembered parse would answer 1 where the file now says 2.
  EXPECT_FALSE(readNow(record, "a").completed);
  writeText(file, R"({"a":2})");
  fs::last_write_time(file, brokenAt + std::chrono::seconds(1));  // back as it was but for its text
  EXPECT_EQ(readNow(record, "a").value, 2) << "a file that was gone is read again";
}

// --- HTTP --------------------------------------------------------------------------------------------

std::string httpReply(int status, std::string_view body, std::string_view headers = "") {
  // Extra headers must each bring their own line end, as in "ETag: \"v1\"\r\n", because the blank
  // line that ends the headers follows them directly.
  return fmt::format("HTTP/1.1 {} X\r\nContent-Length: {}\r\nConnection: close\r\n{}\r\n{}", status,
                     body.size(), headers, body);
}

// Serves each reply to one connection in turn, after its delay, then stops; gives up by itself
// after a few seconds.
class TinyHttpServer {
 public:
  struct Reply {
    std::string text;
    std::chrono::milliseconds delay{0};
  };

  explicit TinyHttpServer(std::vector<Reply> replies) : replies_(std::move(replies)) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Zeroed, so the port is 0 and the system picks a free one; getsockname then tells which.
    // Tests running side by side thus do not fight over a port.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The steps run in order and stop at the first failure. No thread is started then, and the
    // destructor copes with a missing thread or socket.
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 8) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ADD_FAILURE() << "cannot listen on 127.0.0.1";
      return;
    }
    port_ = ntohs(address.sin_port);
    // Started last, since the thread uses the listener from its first step.
    thread_ = std::thread([this] { serve(); });
  }
  ~TinyHttpServer() {
    // The order matters: the flag ends the thread's waits, the join sees it out, and only then is
    // the socket closed that it was polling.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
  }

  std::string url() const { return fmt::format("http://127.0.0.1:{}", port_); }
  std::vector<std::string> requests() const {
    // Returns a copy made under the lock, because the server thread may be adding a request at the
    // same time.
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  // Waits in slices of 20 ms, so a stop is noticed quickly even when nothing arrives. False means
  // stopped or out of time.
  bool waitReadable(int fd, std::chrono::steady_clock::time_point deadline) {
    while (!stop_ && std::chrono::steady_clock::now() < deadline) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 20) > 0) return true;
    }
    return false;
  }

  void serve() {
    // One deadline for all the replies together, not a new one for each.
    const auto deadline = std::chrono::steady_clock::now() + 8s;
    for (const Reply& reply : replies_) {
      if (!waitReadable(listener_, deadline)) return;
      const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) return;
      std::string request;
      char buffer[4096];
      // A request may arrive in pieces, so reading goes on until the blank line that ends its
      // headers. A GET has no body to wait for.
      while (request.find("\r\n\r\n") == std::string::npos && waitReadable(client, deadline)) {
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      {
        // Noted before the delay, so a test can see that a request is open while its reply is held
        // back. The lock ends with this block; held through the delay, it would block requests()
        // for as long.
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
      }
      const auto sendAt = std::chrono::steady_clock::now() + reply.delay;
      while (!stop_ && std::chrono::steady_clock::now() < sendAt) std::this_thread::sleep_for(10ms);
      // The client may have timed out and hung up by now. Without MSG_NOSIGNAL, sending to it
      // could raise SIGPIPE and end the whole test run.
      send(client, reply.text.data(), reply.text.size(), MSG_NOSIGNAL);
      close(client);
    }
  }

  std::vector<Reply> replies_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

class RecordHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HttpClient::available()) GTEST_SKIP() << "built without libcurl";
  }
  // With a maxAge of 0 each later read asks the server again. A refused URL gives a null record,
  // so callers check the result before using it.
  std::unique_ptr<HttpRemoteRecord> make(std::string url, double maxAge = 0, double timeout = 5,
                                         uintmax_t maxBytes = 1 << 20) {
    HttpRecordOptions o;
    o.url = std::move(url);
    o.maxAge = maxAge;
    o.timeout = timeout;
    o.maxBytes = maxBytes;
    std::string error;
    auto record = HttpRemoteRecord::create(notices, o, &error);
    EXPECT_TRUE(record) << error;
    return record;
  }
  // One read, waited for.
  RecordAnswer readAndWait(HttpRemoteRecord& record, std::string_view path) {
    std::optional<RecordAnswer> got;
    record.read(path, [&](const RecordAnswer& a) { got = a; });
    EXPECT_TRUE(drainUntil(*notices, [&] { return got.has_value(); }));
    // If no answer came, the check above has failed already and the caller gets an empty answer to
    // go on with.
    return got.value_or(RecordAnswer{});
  }

  Engine engine;
  std::shared_ptr<NoticeQueue> notices = std::make_shared<NoticeQueue>(engine.clock());
};

TEST(RecordHttpUrl, OnlyHttpEndpointsWithAHost) {
  // The scheme may be in capitals. Queries and fragments are refused: the record's path goes after
  // the URL, as "/db/" becomes "/db/VersionManagement.json" in a request, and would end up inside
  // them.
  const std::pair<const char*, bool> cases[] = {
      {"https://trevalon.example.com", true},
      {"http://127.0.0.1:8080/db/", true},
      {"HTTPS://example.com", true},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"gopher://example.com", false},
      {"example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.com/?auth=x", false},
      {"https://example.com/#top", false},
      {"https://exa mple.com", false},
      {"https://example.com/\r\nHost: evil", false},
      {"", false},
  };
  // The check returns the complaint, so an empty text means the URL is accepted.
  for (const auto& [url, ok] : cases) EXPECT_EQ(checkRecordUrl(url).empty(), ok) << url;
  Engine engine;
  std::string error;
  EXPECT_FALSE(HttpRemoteRecord::create(std::make_shared<NoticeQueue>(engine.clock()), {"file:///etc/passwd"},
                                        &error));
  EXPECT_NE(error, "");
}

TEST_F(RecordHttp, UnchangedRecordIsNotParsedAgain) {
  const std::string body = nlohmann::json::parse(kRecord)["VersionManagement"].dump();
  // The 304 has no body, so the second answer can only come from the value kept from the first.
  // Its request has to send the ETag back with the quotes still on.
  TinyHttpServer server({{httpReply(200, body, "ETag: \"v1\"\r\n")}, {httpReply(304, "")}});
  auto record = make(server.url() + "/db/");
  ASSERT_TRUE(record);
  RecordAnswer first = readAndWait(*record, "VersionManagement");
  RecordAnswer second = readAndWait(*record, "VersionManagement");
  ASSERT_TRUE(first.completed) << first.error;
  ASSERT_TRUE(second.completed) << second.error;
  EXPECT_EQ(first.value["Android"]["CurrentVersion"], 1.2);
  EXPECT_EQ(second.value, first.value);
  EXPECT_EQ(record->requests(), 2);
  EXPECT_EQ(record->parses(), 1);
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_TRUE(requests[0].starts_with("GET /db/VersionManagement.json HTTP/1.1\r\n")) << requests[0];
  EXPECT_EQ(requests[0].find("If-None-Match"), std::string::npos);
  EXPECT_NE(requests[1].find("If-None-Match: \"v1\"\r\n"), std::string::npos) << requests[1];
}

TEST_F(RecordHttp, ReadsOnTheirWayShareOneRequestAndFreshAnswersAreReused) {
  // The 50 ms hold the reply back while the loop below issues all three reads. There is only one
  // reply, so a second request would fail.
  TinyHttpServer server({{httpReply(200, R"({"MinVersion": 1.1})"), 50ms}});
  auto record = make(server.url(), /*maxAge=*/60);
  ASSERT_TRUE(record);
  int answered = 0;
  for (int i = 0; i < 3; ++i) {
    record->read("VersionManagement/Android", [&](const RecordAnswer& a) {
      EXPECT_EQ(a.value["MinVersion"], 1.1);
      ++answered;
    });
  }
  ASSERT_TRUE(drainUntil(*notices, [&] { return answered == 3; }));
  // A fourth read within the 60 seconds is served from the kept answer. It alone counts as reused;
  // the three that shared the request do not.
  EXPECT_EQ(readAndWait(*record, "VersionManagement/Android").value["MinVersion"], 1.1);
  EXPECT_EQ(record->requests(), 1);
  EXPECT_EQ(record->reusedAnswers(), 1);
}

TEST_F(RecordHttp, FaultsAreErrorAnswers) {
  struct Case {
    const char* name;
    TinyHttpServer::Reply reply;
    std::string errorHas;
    // Small enough that 200 spaces and "{}" exceed it. The nested case raises it, since its 130
    // bytes would otherwise be refused for size before depth is looked at.
    uintmax_t maxBytes = 64;
  };
  const Case cases[] = {
      {"server error", {httpReply(500, "oops")}, "HTTP 500"},
      {"redirect", {httpReply(302, "", "Location: file:///etc/passwd\r\n")}, "HTTP 302"},
      {"not JSON", {httpReply(200, "{\"MinVersion\": ")}, "not valid JSON"},
      {"too large", {httpReply(200, std::string(200, ' ') + "{}")}, "larger than 64 bytes"},
      {"nested too deep",
       {httpReply(200, std::string(65, '[') + std::string(65, ']'))},
       "nests deeper than 64",
       1 << 20},
      {"slow", TinyHttpServer::Reply{httpReply(200, "{}"), std::chrono::milliseconds(3000)}, "timed out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TinyHttpServer server({c.reply});
    // The slow reply is held for 3 seconds, ten times this limit. The server's destructor cuts
    // that wait short, so the case does not last that long.
    auto record = make(server.url(), 0, /*timeout=*/0.3, c.maxBytes);
    ASSERT_TRUE(record);
    const RecordAnswer a = readAndWait(*record, "VersionManagement");
    EXPECT_FALSE(a.completed);
    EXPECT_NE(a.error.find(c.errorHas), std::string::npos) << a.error;
    EXPECT_TRUE(a.value.is_null());
  }
}

TEST_F(RecordHttp, NobodyListeningIsAnErrorAnswer) {
  std::string url;
  {
    // With no replies to give, its thread ends at once, but the socket listens until the
    // destructor closes it; the URL is therefore taken inside the block and used after it.
    TinyHttpServer closed({});  // takes a free port, then lets it go
    url = closed.url();
  }
  auto record = make(url);
  ASSERT_TRUE(record);
  EXPECT_FALSE(readAndWait(*record, "VersionManagement").completed);
}

TEST_F(RecordHttp, GoingAwayWhileARequestIsOpenCancelsIt) {
  TinyHttpServer server({{httpReply(200, "{}"), 3s}});
  // Longer than the 3 second delay, so a timeout cannot be what ends the request.
  auto record = make(server.url(), 0, /*timeout=*/10);
  ASSERT_TRUE(record);
  bool answered = false;
  record->read("VersionManagement", [&](const RecordAnswer&) { answered = true; });
  // Waits until the server has the request; a reset before that might find nothing open to cancel.
  ASSERT_TRUE(drainUntil(*notices, [&] { return !server.requests().empty(); }));
  record.reset();  // joins its worker, which gives up the open request
  // An answer that had been queued in spite of the reset would be delivered here and fail the
  // check below.
  notices->drain();
  EXPECT_FALSE(answered);
}

// --- which backend a run gets -------------------------------------------------------------------------

TEST(RecordBackendChoice, FileUnlessAUsableUrlIsSet) {
  const fs::path content = fs::path(TREVALON_SOURCE_DIR) / "content";
  struct Case {
    const char* url;
    bool http;
  };
  // A URL that is set but cannot be used falls back to the file, just like an empty one, so a run
  // still has a record to read.
  const Case cases[] = {{"", false}, {"file:///etc/passwd", false}, {"https://trevalon.example.com", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    if (c.http && !HttpClient::available()) continue;
    TemporarySaveFolder save;
    Engine engine;
    engine.settings().set("record.url", c.url);
    setLogSilenced(true);
    DesktopServices services = installDesktopServices(engine, {false, 1, save.path(), content, false});
    setLogSilenced(false);
    // The engine must hand out the very object the services own, not a second backend.
    EXPECT_EQ(engine.services().get<RemoteRecord>(), services.record.get());
    // The cast gives null for any other backend, which tells the two kinds apart behind the shared
    // interface.
    EXPECT_EQ(dynamic_cast<HttpRemoteRecord*>(services.record.get()) != nullptr, c.http);
    if (c.http) continue;  // no network in tests
    std::optional<RecordAnswer> got;
    services.record->read("VersionManagement/Android", [&](const RecordAnswer& a) { got = a; });
    engine.frame();
    services.notices->drain();
    // Stops here when no answer came, since the lines below dereference it.
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->completed) << got->error;
    EXPECT_TRUE(got->value["MinVersion"].is_number());
  }
}

}  // namespace
}  // namespace trevalon
