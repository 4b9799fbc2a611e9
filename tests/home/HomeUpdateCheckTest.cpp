// The update prompt from the remote version record and the rate-us stages, on the real home scene
// with a version record the test answers.
#include <gtest/gtest.h>

#include <vector>

#include "engine/services/RemoteRecord.h"
#include "home/HomeSceneFixture.h"

namespace trevalon {
namespace {

using testing::HomeSceneFixture;

// Keeps every read until the test answers them all with its record.
class HeldRecord : public RemoteRecord {
 public:
  // The path is copied into a string because the view may point at text that is gone by the time
  // the test answers.
  void read(std::string_view path, RecordCallback onAnswer) override {
    pending.push_back({std::string(path), std::move(onAnswer)});
  }
  void answerAll() {
    // The list is taken out before the callbacks run. A callback may start another read, which
    // then lands in the emptied list and waits for the next answer instead of disturbing this
    // loop.
    auto reads = std::move(pending);
    pending.clear();
    for (auto& [path, callback] : reads) {
      // A path that is missing from the record is still answered, with a null value, so no reader
      // is left waiting.
      const nlohmann::json* value = findRecordChild(record, path);
      callback({path, true, value ? *value : nlohmann::json(), {}});
    }
  }
  nlohmann::json record;
  std::vector<std::pair<std::string, RecordCallback>> pending;
};

struct HomeUpdateCheckTest : HomeSceneFixture {
  // Puts the installed version and the held record into the engine through prepare, before the
  // home screen starts asking. The lambda keeps the bare pointer to the version text, so callers
  // have to pass one that outlives the opening, such as a literal.
  void openWith(const char* installed, double min, double current) {
    record = std::make_shared<HeldRecord>();
    record->record = {{"VersionManagement",
                       {{"Android",
                         {{"MinVersion", min},
                          {"CurrentVersion", current},
                          {"HardMessage", "Update to keep playing"},
                          {"SoftMessage", "A new version is out"}}}}}};
    prepare = [this, installed](Engine& e) {
      e.settings().set("app.version", installed);
      e.services().put<RemoteRecord>(record);
    };
    open(laterStart({}));
  }
  // The first frame lets the screen send its read, and the last one lets it act on the answer.
  // Without the first there might be nothing to answer.
  void answer() {
    frames(1);
    record->answerAll();
    frames(1);
  }
  // Shared with the engine's service, so a test can change the record while the screen is up and
  // the next answer carries the change.
  std::shared_ptr<HeldRecord> record;
};

TEST_F(HomeUpdateCheckTest, ABelowMinimumVersionGetsTheHardPromptBackAfterLater) {
  openWith("1.0", 1.1, 1.2);
  answer();
  ASSERT_TRUE(shown("appUpdatepanel"));
  EXPECT_TRUE(shown("HardUpdate"));
  EXPECT_FALSE(shown("SoftUpdate"));
  EXPECT_EQ(text("appUpdateMessage"), "Update to keep playing");
  // Putting off a hard prompt hides it just until the next answer, because 1.0 is still below the
  // minimum of 1.1.
  home().onClickLaterButtonn();
  EXPECT_FALSE(shown("appUpdatepanel"));
  answer();
  EXPECT_TRUE(shown("appUpdatepanel"));
}

TEST_F(HomeUpdateCheckTest, TheSoftPromptStaysPutOffUntilTheGameResumes) {
  // 1.1 is above the minimum of 1.0 and below the current 1.2, which is the range for the soft
  // prompt.
  openWith("1.1", 1.0, 1.2);
  answer();
  ASSERT_TRUE(shown("appUpdatepanel"));
  EXPECT_TRUE(shown("SoftUpdate"));
  EXPECT_FALSE(shown("HardUpdate"));
  EXPECT_EQ(text("appUpdateMessage"), "A new version is out");
  click("UpdateLaterButton");
  EXPECT_EQ(prefs().getInt("ShowAppUpdate"), 1);
  answer();
  EXPECT_FALSE(shown("appUpdatepanel"));
  // Going to the background and back clears the stored postponement, so the next answer may show
  // the prompt again.
  engine->notifyPause(true);
  engine->notifyPause(false);
  EXPECT_EQ(prefs().getInt("ShowAppUpdate"), 0);
  answer();
  EXPECT_TRUE(shown("appUpdatepanel"));
}

TEST_F(HomeUpdateCheckTest, AnUpToDateOrMinimumVersionGetsNoPrompt) {
  for (const auto& [installed, min, current] :
       {std::tuple{"1.0", 1.0, 1.2}, std::tuple{"1.2", 1.0, 1.2}, std::tuple{"1.3", 1.0, 1.2}}) {
    SCOPED_TRACE(installed);
    openWith(installed, min, current);
    answer();
    EXPECT_FALSE(shown("appUpdatepanel"));
  }
}

TEST_F(HomeUpdateCheckTest, ARecordThatChangesWhileTheScreenIsUpIsFollowed) {
  openWith("1.0", 1.0, 1.2);
  answer();
  EXPECT_FALSE(shown("appUpdatepanel"));
  // A reference into the held record, so the assignments below change what later reads are
  // answered with.
  auto& android = record->record["VersionManagement"]["Android"];
  android["MinVersion"] = 1.1;
  answer();
  ASSERT_TRUE(shown("appUpdatepanel"));
  EXPECT_EQ(text("appUpdateMessage"), "Update to keep playing");
  android["HardMessage"] = "Update now";
  answer();
  EXPECT_EQ(text("appUpdateMessage"), "Update now");
}

TEST_F(HomeUpdateCheckTest, RateUsShowsOnceAtEachOfItsLevels) {
  const struct {
    int level, stage;
    bool shown;
    int newStage;
  } cases[] = {{2, 0, true, 1},  {2, 1, false, 1}, {5, 1, true, 2}, {7, 2, true, 3},
               {7, 3, false, 3}, {5, 0, false, 0}, {3, 0, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.level << "/" << c.stage);
    open(laterStart({{"gamelevel", c.level}, {"isRateUsOpen", c.stage}}));
    EXPECT_EQ(shown("rateUsPanel"), c.shown);
    EXPECT_EQ(prefs().getInt("isRateUsOpen"), c.newStage);
  }
}

}  // namespace
}  // namespace trevalon
