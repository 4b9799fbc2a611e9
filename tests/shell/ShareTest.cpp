// The share button on the real home screen: the picture is taken for each share at the end of the
// frame of the press, without the settings panel, written whole into the cache folder and then handed
// to the share sheet with the invitation and the Android store link; when no picture can be made a
// notice shows and nothing is shared. Then the same through `trevalon sim`.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/RunTrevalon.h"
#include "engine/ScreenCapture.h"
#include "engine/services/Device.h"
#include "engine/services/ShareSheet.h"
#include "home/HomeSceneFixture.h"
#include "platform/SaveFolder.h"

namespace trevalon {
namespace {

namespace fs = std::filesystem;

class CacheDevice : public Device {
 public:
  explicit CacheDevice(fs::path cache) : cache_(std::move(cache)) {}
  void vibrate() override {}
  Reachability reachability() const override { return Reachability::LocalArea; }
  std::string versionText() const override { return "1.0"; }
  bool openLink(std::string_view) override { return true; }
  fs::path cacheFolder() const override { return cache_; }

 private:
  fs::path cache_;
};

// A screen whose picture names the moment it was taken; it notes whether the settings panel showed.
class NumberedScreen : public ScreenCapture {
 public:
  std::optional<Image> capture() override {
    panelShownAtCapture.push_back(settingsShown && settingsShown());
    if (fails) return std::nullopt;
    return Image{1, 1, {uint8_t(++taken), 0, 0}};
  }
  std::vector<uint8_t> encodePng(const Image& image) const override {
    const std::string bytes = "picture " + std::to_string(image.rgb[0]);
    return {bytes.begin(), bytes.end()};
  }
  std::function<bool()> settingsShown;
  std::vector<bool> panelShownAtCapture;
  bool fails = false;
  int taken = 0;
};

class RecordingSheet : public ShareSheet {
 public:
  struct Shared {
    ShareRequest request;
    std::string bytes;  // the file as the sheet found it
  };
  bool share(const ShareRequest& request) override {
    std::ifstream in(request.file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    shared.push_back({request, bytes.str()});
    return true;
  }
  std::vector<Shared> shared;
};

class ShareButton : public testing::HomeSceneFixture {
 protected:
  ShareButton() {
    prepare = [this](Engine& e) {
      e.settings().set("links.androidRate", "https://store.example.com/trevalon");
      e.services().put<Device>(device);
      e.services().put<ScreenCapture>(screen);
      e.services().put<ShareSheet>(sheet);
      screen->settingsShown = [this] { return shown("settingPanel"); };
    };
  }
  void shareFromTheSettings() {
    click("SettingButton");
    ASSERT_TRUE(shown("settingPanel"));
    click("ShareButton");
  }

  TemporarySaveFolder folder;
  std::shared_ptr<CacheDevice> device = std::make_shared<CacheDevice>(folder.path());
  std::shared_ptr<NumberedScreen> screen = std::make_shared<NumberedScreen>();
  std::shared_ptr<RecordingSheet> sheet = std::make_shared<RecordingSheet>();
};

TEST_F(ShareButton, SharesAPictureTakenWithoutTheSettingsPanelAndTheInvitationWithTheStoreLink) {
  open(laterStart({}));
  shareFromTheSettings();
  ASSERT_EQ(sheet->shared.size(), 1u) << "shared at the end of the frame of the press";
  EXPECT_EQ(screen->panelShownAtCapture, std::vector<bool>{false}) << "the panel went before the picture";
  EXPECT_FALSE(shown("settingPanel"));
  const RecordingSheet::Shared& s = sheet->shared[0];
  EXPECT_EQ(s.request.file, folder.path() / "sharedimg.png");
  EXPECT_EQ(s.bytes, "picture 1") << "the file was whole when the sheet got it";
  EXPECT_EQ(s.request.subject, "Trevalon Game");
  EXPECT_EQ(s.request.text,
            "It's an amazing Game. \nLet's play Trevalon! \n\nDownload it now : "
            "https://store.example.com/trevalon");
  EXPECT_FALSE(fs::exists(folder.path() / "sharedimg.png.part"));

  shareFromTheSettings();  // every share takes its own picture
  ASSERT_EQ(sheet->shared.size(), 2u);
  EXPECT_EQ(sheet->shared[1].bytes, "picture 2");
}

TEST_F(ShareButton, NoPictureMeansANoticeAndNoShareNeverTheLastPicture) {
  open(laterStart({}));
  shareFromTheSettings();
  ASSERT_EQ(sheet->shared.size(), 1u);

  screen->fails = true;  // the screen cannot be read
  shareFromTheSettings();
  EXPECT_EQ(sheet->shared.size(), 1u);
  EXPECT_TRUE(shown("shareFailedNotice"));
  runSeconds(2.1);
  EXPECT_FALSE(shown("shareFailedNotice")) << "the notice goes after a moment";

  screen->fails = false;  // the picture is made, but the cache folder takes no file
  fs::remove_all(folder.path());
  std::ofstream(folder.path()) << "a file where the folder was";
  shareFromTheSettings();
  EXPECT_EQ(sheet->shared.size(), 1u);
  EXPECT_TRUE(shown("shareFailedNotice"));
  fs::remove(folder.path());
}

TEST(ShareFromTheSim, ThePictureIsMadeInTheFrameOfThePressAndLandsWhereThePlayerCanReachIt) {
  testing::ScratchFolder scratch;
  const fs::path save = scratch / "save";
  std::ofstream(scratch / "in.txt") << "1.0 click SettingButton\n1.5 click ShareButton\n";
  const auto trace = scratch / "t.jsonl";
  const auto r =
      testing::runTrevalon("sim --scene HomeScene --seconds 2.5 --save '" + save.string() + "' --input '" +
                               (scratch / "in.txt").string() + "' --trace '" + trace.string() + "'",
                           scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(testing::readFile(trace));
  long long pressed = -1, hidden = -1;
  std::optional<nlohmann::json> share;
  for (std::string line; std::getline(lines, line);) {
    const auto e = nlohmann::json::parse(line);
    if (e["ev"] == "button" && e["name"] == "ShareButton") pressed = e["f"];
    if (e["ev"] == "active" && e["name"] == "settingPanel" && e["active"] == false) hidden = e["f"];
    if (e["ev"] == "share") share = e;
  }
  ASSERT_TRUE(share) << "nothing shared";
  EXPECT_EQ((*share)["f"], pressed) << "taken and shared at the end of the frame of the press";
  EXPECT_EQ(hidden, pressed);
  EXPECT_EQ((*share)["file"], "sharedimg.png");
  const std::string text = (*share)["text"];
  EXPECT_EQ(text.rfind("It's an amazing Game. \nLet's play Trevalon! \n\nDownload it now : ", 0), 0u) << text;
  // The picture: a whole PNG of the 540x960 screen, in the save's cache and shared folders alike.
  for (const fs::path& file : {save / "cache" / "sharedimg.png", save / "shared" / "sharedimg.png"}) {
    SCOPED_TRACE(file.string());
    const std::string png = testing::readFile(file);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto be32 = [&](size_t at) {
      return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
             (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
    };
    EXPECT_EQ(be32(16), 540u);
    EXPECT_EQ(be32(20), 960u);
    EXPECT_EQ(png.size(), (*share)["bytes"].get<size_t>());
  }
}

}  // namespace
}  // namespace trevalon
