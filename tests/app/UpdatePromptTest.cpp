// The update prompt played through `trevalon sim` against a version record of the test's own:
// versions compare part by part as dotted numbers ("1.10" is after "1.9"), and a version the game
// cannot read gives no prompt rather than the hard one.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/SimRun.h"

namespace trevalon {
namespace {

using testing::SceneDump;
using testing::ScratchFolder;

enum class Prompt { None, Soft, Hard };

TEST(UpdatePrompt, VersionsCompareAsDottedNumbers) {
  const struct {
    const char* installed;
    double min, current;
    Prompt prompt;
  } cases[] = {
      {"1.10", 1.9, 1.9, Prompt::None},   // read as 1.1 it was below 1.9
      {"1.10", 1.9, 1.11, Prompt::Soft},  //
      {"1.8", 1.9, 2.0, Prompt::Hard},    //
      {"1.2.0", 1.2, 1.3, Prompt::None},  // the minimum itself
      {"2", 1.9, 2.0, Prompt::None},      //
      {"1.0-beta", 1.9, 2.0, Prompt::None}, {"", 1.9, 2.0, Prompt::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.installed);
    ScratchFolder scratch;
    const auto record = scratch / "record.json";
    std::ofstream(record) << nlohmann::json{{"VersionManagement",
                                             {{"Android",
                                               {{"MinVersion", c.min},
                                                {"CurrentVersion", c.current},
                                                {"HardMessage", "Update to keep playing"},
                                                {"SoftMessage", "A new version is out"}}}}}}
                                 .dump();
    const auto dump = scratch / "home.json";
    const auto r = testing::runTrevalon(
        "sim --scene HomeScene --seconds 1 --set 'app.version=" + std::string(c.installed) +
            "' --set record.file=" + testing::quoted(record) + " --dump 0.9=" + testing::quoted(dump),
        scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    const SceneDump home(dump);
    ASSERT_GE(home.time, 0);
    const bool panel = home.shownNamed("appUpdatepanel") != nullptr;
    const Prompt shown = !panel ? Prompt::None : home.shownNamed("HardUpdate") ? Prompt::Hard : Prompt::Soft;
    EXPECT_EQ(shown, c.prompt);
  }
}

}  // namespace
}  // namespace trevalon
