// The frame loop's notice queue, the settings file, and the desktop's share sheet, device and push
// messages.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/services/NoticeQueue.h"
#include "engine/services/RemoteRecord.h"
#include "engine/services/SettingsFile.h"
#include "platform/SaveFolder.h"
#include "platform/services/DesktopDevice.h"
#include "platform/services/DesktopShareSheet.h"
#include "platform/services/LocalPushMessages.h"

namespace trevalon {
namespace {

namespace fs = std::filesystem;

// Runs the services on the test's own thread, with temporary folders for files and lambdas in
// place of whatever would open a link or folder, so nothing leaves the process but files. Work
// that arrives from elsewhere waits in a NoticeQueue until drain() is called, and timed notices
// also need engine.frame() to move the clock. What a service did is checked three ways: its return
// value, the files or calls it made, and the trace lines collected by TraceLog. QuietLog silences
// the log for one scope, and its destructor turns it on again even when a failed ASSERT leaves the
// test early.
struct QuietLog {
  QuietLog() { setLogSilenced(true); }
  ~QuietLog() { setLogSilenced(false); }
};

// Binary mode keeps the bytes as they are, which PNG data needs. A file that cannot be opened
// gives an empty string, so comparing with expected content fails as it should.
std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every trace line, as its JSON.
struct TraceLog {
  // The observer holds this object's address, so the log must not be copied or moved and has to be
  // alive while the engine traces. Lines are copied into the vector and can be read after the call
  // that wrote them.
  explicit TraceLog(Engine& engine) {
    engine.trace().setObserver([this](const nlohmann::ordered_json& line) { lines.push_back(line); });
  }
  std::vector<nlohmann::ordered_json> lines;
};

// --- notice queue ----------------------------------------------------------------------------------

TEST(NoticeQueue, NoticesFromAnotherThreadArriveInOrderOnTheFrameLoop) {
  Engine engine;
  NoticeQueue queue(engine.clock());
  constexpr int kCount = 2000;
  std::vector<int> got;
  bool allOnThisThread = true;
  const auto frameThread = std::this_thread::get_id();
  // The number is captured by value since the loop moves on before the notice runs. The vector and
  // the flag need no lock as long as notices run inside drain() on this thread, which is the very
  // thing the flag checks.
  std::thread sender([&] {
    for (int i = 0; i < kCount; ++i) {
      queue.push([&, i] {
        got.push_back(i);
        allOnThisThread = allOnThisThread && std::this_thread::get_id() == frameThread;
      });
    }
  });
  // Drained while the sender is still pushing.
  for (int spins = 0; spins < 100000 && got.size() < kCount; ++spins) {
    engine.frame();
    queue.drain();
    if (got.size() < kCount) std::this_thread::yield();
  }
  // Joining comes before the last drain, so that nothing can be pushed after it. It also comes
  // before the first ASSERT: leaving the test with a thread not yet joined would end the whole
  // process.
  sender.join();
  queue.drain();
  ASSERT_EQ(got.size(), size_t{kCount});
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(got[i], i);
  EXPECT_TRUE(allOnThisThread);
}

TEST(NoticeQueue, TimedNoticesWaitForTheFrameClock) {
  Engine engine;
  NoticeQueue queue(engine.clock());
  std::vector<std::string> got;
  // The later time is pushed first, so the order at the end can come only from the due times and
  // not from the order of pushing.
  queue.pushAt(0.1, [&] { got.push_back("at 0.1"); });
  queue.pushAt(0.05, [&] { got.push_back("at 0.05"); });
  queue.push([&] {
    got.push_back("now");
    // A notice pushed while draining waits for the next drain. Otherwise one that pushes itself
    // again would keep the frame from ending.
    queue.push([&] { got.push_back("pushed while draining"); });
  });
  queue.push([] { throw std::runtime_error("a broken notice"); });
  queue.push([&] { got.push_back("after the broken one"); });
  {
    QuietLog quiet;
    // The three are "now", the one that throws and the one after it. A broken notice counts as
    // handled and does not hold up those behind it.
    EXPECT_EQ(queue.drain(), 3u);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"now", "after the broken one"}));
  engine.frame();  // 0.029 s
  queue.drain();
  EXPECT_EQ(got.back(), "pushed while draining");
  // The notice for 0.05 is already due after two frames, but nothing is drained until 0.1 has
  // passed as well. Both then come out of one drain, which puts their sorting to the test.
  for (int i = 0; i < 3; ++i) engine.frame();  // 0.114 s: both timed ones are due, earliest first
  queue.drain();
  EXPECT_EQ(got, (std::vector<std::string>{"now", "after the broken one", "pushed while draining", "at 0.05",
                                           "at 0.1"}));
  EXPECT_EQ(queue.pending(), 0u);
}

// --- settings file ---------------------------------------------------------------------------------

TEST(SettingsFile, FlatAndNestedNamesAndTheCommandLineWins) {
  Settings s;
  // The value is set before the file is read, and the file must not replace it. This lets a file
  // supply defaults without undoing what was chosen for this run.
  s.set("ads.fillRate", "0");  // from --set
  const SettingsFileResult r = parseSettings(R"({
    // a comment
    "ads.fillRate": 1,
    "ads": {"length": 5.5, "choice": "close", "home": {"appId": "app"}},
    "device.network": "none",
    "flag": true
  })",
                                             s);
  ASSERT_EQ(r.error, "");
  // The file holds six values and the one for ads.fillRate is passed over, which leaves five.
  // Nested objects add their names with dots, so "home" inside "ads" gives ads.home.appId.
  EXPECT_EQ(r.applied, 5);
  EXPECT_EQ(s.get("ads.fillRate"), "0");
  EXPECT_EQ(s.get("ads.length"), "5.5");
  EXPECT_EQ(s.get("ads.choice"), "close");
  EXPECT_EQ(s.get("ads.home.appId"), "app");
  EXPECT_EQ(s.get("device.network"), "none");
  EXPECT_EQ(s.get("flag"), "true");
}

TEST(SettingsFile, FaultyFileAddsNothing) {
  // Most of these put a good ads.length before the fault. It must not be kept, so a file has to be
  // checked in full before its first value is stored.
  const char* faulty[] = {
      "{\"ads.length\": 5",                        // cut short
      "[1, 2]",                                    // not an object
      R"({"ads.length": 5, "links": [1]})",        // an array
      R"({"ads.length": 5, "record.url": null})",  // null
      R"({"ads": {"": 1}})",                       // no name
  };
  for (const char* text : faulty) {
    SCOPED_TRACE(text);
    Settings s;
    const SettingsFileResult r = parseSettings(text, s);
    EXPECT_NE(r.error, "");
    EXPECT_EQ(r.applied, 0);
    EXPECT_FALSE(s.has("ads.length"));
  }
  Settings s;
  // A file that cannot be opened reports an error in the same way as one that cannot be parsed.
  EXPECT_NE(loadSettings("/nonexistent/settings.json", s).error, "");
}

TEST(SettingsFile, NumbersFallBackWhenTheyAreNot) {
  QuietLog quiet;
  Settings s;
  // Each value fails for its own reason: "fast" is no number, "1e999" is too large for a double,
  // and "2 " has a character left over after the number. The good value 0.25 is exact in binary,
  // so it can be compared with plain equality.
  s.set("a", "0.25");
  s.set("b", "fast");
  s.set("c", "1e999");
  s.set("d", "2 ");
  EXPECT_EQ(settingNumber(s, "a", 9), 0.25);
  EXPECT_EQ(settingNumber(s, "b", 9), 9);
  EXPECT_EQ(settingNumber(s, "c", 9), 9);
  EXPECT_EQ(settingNumber(s, "d", 9), 9);
  EXPECT_EQ(settingNumber(s, "unset", 9), 9);
}

// The repository's defaults: every advert unit and link the game asks for, and a version record.
TEST(SettingsFile, RepositoryDefaultsHoldWhatTheGameAsksFor) {
  // The path comes from the build and not from the working directory, so the test finds the real
  // settings wherever it is started.
  const fs::path content = fs::path(TREVALON_SOURCE_DIR) / "content";
  Settings s;
  const SettingsFileResult r = loadSettings(content / "settings.json", s);
  ASSERT_EQ(r.error, "");
  const char* required[] = {
      "ads.home.appId",
      "ads.home.interstitial.settingClose",
      "ads.home.interstitial.rewardCoinClose",
      "ads.home.interstitial.rewardPowerClose",
      "ads.home.interstitial.powerWarningClose",
      "ads.home.interstitial.rateUsClose",
      "ads.home.rewarded.coins",
      "ads.home.rewarded.power",
      "ads.home.rewarded.notEnoughPower",
      "ads.home.rewarded.offline3x",
      "ads.home.rewarded.victory3x",
      "ads.home.rewarded.defeat3x",
      "ads.home.rewarded.revive",
      "ads.splash.appId",
      "ads.splash.interstitial",
      "links.androidRate",
      "links.iosRate",
      "links.privacy",
      "app.version",
  };
  for (const char* key : required) EXPECT_NE(s.get(key), "") << key;
  for (const char* link : {"links.androidRate", "links.iosRate", "links.privacy"}) {
    EXPECT_TRUE(isOpenableLink(s.get(link))) << link;
  }
  EXPECT_EQ(s.get("record.url"), "");  // tests and the sim never reach for the network

  // The record's file name is relative to the content folder, like the settings file itself.
  std::ifstream in(content / s.get("record.file"));
  // The last argument turns exceptions off: bad JSON gives a discarded value, which the next line
  // turns into a plain test failure.
  const auto record = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(record.is_discarded());
  for (const char* platform : {"Android", "iOS"}) {
    const std::string base = std::string("VersionManagement/") + platform;
    for (const char* field : {"CurrentVersion", "MinVersion"}) {
      // The lookup takes a path with slashes, such as VersionManagement/Android/MinVersion. It
      // yields a pointer that may be null, so each check tests the pointer before asking for the
      // type.
      const nlohmann::json* v = findRecordChild(record, base + "/" + field);
      ASSERT_TRUE(v && v->is_number()) << base << "/" << field;
    }
    for (const char* field : {"SoftMessage", "HardMessage"}) {
      const nlohmann::json* v = findRecordChild(record, base + "/" + field);
      ASSERT_TRUE(v && v->is_string()) << base << "/" << field;
    }
  }
}

// --- share sheet -----------------------------------------------------------------------------------

TEST(ShareSheet, WritesTheFileAndItsTextsAndOpensTheFolder) {
  TemporarySaveFolder save;
  Engine engine;
  TraceLog trace(engine);
  std::vector<std::string> opened;
  const fs::path folder = save.path() / "shared";
  // The opener only notes the address and reports success, so the test can count how often a
  // folder would have been opened.
  DesktopShareSheet sheet(engine.trace(), folder, [&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // The length is given because the data contains zero bytes, where a plain C string would end: 8
  // of signature, 4 of chunk length and 4 of type make 16.
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  const std::string body =
      "It's an amazing Game. \nLet's play Trevalon! \n\nDownload it now : https://example.com/t";
  const fs::path cache = save.path() / "cache";
  fs::create_directories(cache);
  auto written = [&](const std::string& name, const std::string& bytes) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the path is handed to share().
    std::ofstream(cache / name, std::ios::binary) << bytes;
    return cache / name;
  };
  ASSERT_TRUE(sheet.share({written("sharedimg.png", png), "Trevalon Game", body}));
  EXPECT_EQ(readBytes(folder / "sharedimg.png"), png);
  // The text file takes the picture's name with .txt and holds the subject, an empty line, the
  // body and a final newline. The trace below carries the body alone.
  EXPECT_EQ(readBytes(folder / "sharedimg.txt"), "Trevalon Game\n\n" + body + "\n");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], fileUrl(folder));
  EXPECT_TRUE(opened[0].starts_with("file:///"));
  ASSERT_EQ(trace.lines.size(), 1u);
  EXPECT_EQ(trace.lines[0]["ev"], "share");
  EXPECT_EQ(trace.lines[0]["file"], "sharedimg.png");
  EXPECT_EQ(trace.lines[0]["text"], body);

  // The next share overwrites, and leaves no half-written files behind.
  ASSERT_TRUE(sheet.share({written("sharedimg.png", "second"), "s", "t"}));
  EXPECT_EQ(readBytes(folder / "sharedimg.png"), "second");
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
  // One picture and one text: the second share reused both names, and no temporary file was left
  // beside them.
  EXPECT_EQ(files, 2u);

  // A file that cannot be read is not shared, and the last share's files stay.
  EXPECT_FALSE(sheet.share({cache / "missing.png", "s", "t"}));
  EXPECT_EQ(readBytes(folder / "sharedimg.png"), "second");
}

TEST(ShareSheet, RefusesNamesThatAreNotPlain) {
  QuietLog quiet;
  TemporarySaveFolder save;
  Engine engine;
  const fs::path folder = save.path() / "deep" / "shared";
  bool opened = false;
  DesktopShareSheet sheet(engine.trace(), folder, [&](const std::string&) { return opened = true; });
  // Only the file's own name is used, so a folder in the request goes nowhere; names that are not
  // plain are refused.
  const fs::path cache = save.path() / "cache";
  fs::create_directories(cache);
  // A leading dot, a backslash, a space and a length of 101 are each enough to be refused.
  const std::string names[] = {".hidden.png", "back\\slash.png", "space name.png", std::string(101, 'a')};
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    // The file really exists under the odd name, so the refusal is due to the name and not to a
    // missing source.
    std::ofstream(cache / name) << "x";
    EXPECT_FALSE(sheet.share({cache / name, "s", "t"}));
  }
  // These paths end in no usable file name: the first and last have none at all, and the middle
  // one ends in "..".
  for (const fs::path& odd : {fs::path(""), cache / "..", fs::path("/")})
    EXPECT_FALSE(sheet.share({odd, "s", "t"}));
  EXPECT_FALSE(opened);
  EXPECT_FALSE(fs::exists(save.path() / "deep" / "escaped.png"));
  EXPECT_FALSE(fs::exists(save.path() / "escaped.png"));
  // Even the share folder is absent, so a refused request is turned away before anything is
  // created.
  EXPECT_FALSE(fs::exists(folder));
}

TEST(ShareSheet, DefaultFolderInTheSimIsUnderTheSave) {
  EXPECT_EQ(defaultShareFolder("/save", false), fs::path("/save/shared"));
}

// --- device ----------------------------------------------------------------------------------------

TEST(Device, VibrationIsTracedAndShakesTheWindow) {
  TemporarySaveFolder save;
  Engine engine;
  TraceLog trace(engine);
  DesktopDevice device(engine, save.path() / "cache", nullptr);
  int shakes = 0;
  // Without a hook the call still has to work and be traced. That is why two lines are expected
  // below but one shake.
  device.vibrate();
  device.setVibrationHook([&] { ++shakes; });
  device.vibrate();
  EXPECT_EQ(shakes, 1);
  ASSERT_EQ(trace.lines.size(), 2u);
  EXPECT_EQ(trace.lines[1]["ev"], "vibrate");
  EXPECT_TRUE(fs::is_directory(device.cacheFolder()));
}

TEST(Device, ReachabilityAndVersionFollowTheSettings) {
  TemporarySaveFolder save;
  Engine engine;
  DesktopDevice device(engine, save.path() / "cache", nullptr);
  // With nothing set, the device reports a local network and version 1.0. An unknown word such as
  // "garbage" falls back to the same network instead of counting as offline.
  EXPECT_EQ(device.reachability(), Reachability::LocalArea);
  EXPECT_EQ(device.versionText(), "1.0");
  const std::pair<const char*, Reachability> cases[] = {{"none", Reachability::None},
                                                        {"carrier", Reachability::Carrier},
                                                        {"local", Reachability::LocalArea},
                                                        {"garbage", Reachability::LocalArea}};
  for (const auto& [value, expected] : cases) {
    // The setting changes after the device was made, so the device has to look it up on each call
    // and not keep it from its construction.
    engine.settings().set("device.network", value);
    EXPECT_EQ(device.reachability(), expected) << value;
    EXPECT_EQ(device.hasNetwork(), expected != Reachability::None) << value;
  }
  engine.settings().set("app.version", "1.3");
  EXPECT_EQ(device.versionText(), "1.3");
}

TEST(Device, OpensOnlyWebMailAndStoreLinks) {
  QuietLog quiet;
  TemporarySaveFolder save;
  Engine engine;
  TraceLog trace(engine);
  std::vector<std::string> opened;
  DesktopDevice device(engine, save.path() / "cache", [&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // The scheme is matched without regard to case. Refused are other schemes, a text starting with
  // a dash that a command could take for an option, an address without a host, and spaces or line
  // breaks inside.
  const std::pair<std::string, bool> cases[] = {
      {"https://store.example.com/apps/details?id=com.example.trevalon", true},
      {"HTTP://example.com/privacy", true},
      {"market://details?id=com.example.trevalon", true},
      {"itms-apps://apps.example.com/app/id1", true},
      {"mailto:support@example.com", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-e https://example.com", false},
      {"https:///nohost", false},
      {"https://exa mple.com", false},
      {"https://example.com/\n--evil", false},
      {"", false},
      {"not a link", false},
  };
  for (const auto& [url, allowed] : cases) {
    SCOPED_TRACE(url);
    EXPECT_EQ(isOpenableLink(url), allowed);
    // One device and one trace serve all the cases, so both records are emptied to make the counts
    // below belong to this link alone.
    opened.clear();
    trace.lines.clear();
    EXPECT_EQ(device.openLink(url), allowed);
    EXPECT_EQ(opened.size(), allowed ? 1u : 0u);
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_EQ(trace.lines[0]["ev"], "link");
    EXPECT_EQ(trace.lines[0]["url"], url);
    // A refused link is traced too, with its text unchanged. The extra "refused" key is what tells
    // the two outcomes apart.
    EXPECT_EQ(trace.lines[0].contains("refused"), !allowed);
  }
}

TEST(DevicePushMessages, TokenArrivesAtTheNextDrain) {
  Engine engine;
  // The push messages and the test share this queue, so the test decides when a delivery happens.
  auto notices = std::make_shared<NoticeQueue>(engine.clock());
  LocalPushMessages push(engine.trace(), notices, "local-token");
  std::vector<std::string> tokens;
  push.subscribeToken([&](const std::string& t) { tokens.push_back("a:" + t); });
  const ListenerId dropped = push.subscribeToken([&](const std::string& t) { tokens.push_back("b:" + t); });
  push.subscribeMessages([&](const PushMessage&) { tokens.push_back("message"); });
  EXPECT_TRUE(tokens.empty());
  // The second listener leaves before the token is delivered, so the list of listeners that counts
  // is the one at the drain.
  push.unsubscribe(dropped);
  notices->drain();
  EXPECT_EQ(tokens, (std::vector<std::string>{"a:local-token"}));
  notices->drain();
  // A second drain adds nothing: the token is delivered once and not again on every frame.
  EXPECT_EQ(tokens.size(), 1u);
}

}  // namespace
}  // namespace trevalon
