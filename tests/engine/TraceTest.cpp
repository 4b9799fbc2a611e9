// Who hears the trace: the file gets every event, an observer only the kinds it asked for, and
// emitters learn beforehand whether an event is wanted at all.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/Trace.h"

namespace trevalon {
namespace {

// Feeds events of chosen kinds through one trace and compares what its two outlets, an observer
// callback and a text stream, receive. The steps build on each other: the observer's list keeps
// growing through the test, so later checks include what came earlier. This helper cuts the
// recorded events down to their kinds, in order of arrival.
std::vector<std::string> kindsOf(const std::vector<nlohmann::ordered_json>& events) {
  std::vector<std::string> kinds;
  for (const auto& e : events) kinds.push_back(e["ev"]);
  return kinds;
}

TEST(Trace, AnObserverOfSomeKindsHearsOnlyThoseWhileTheFileGetsEverything) {
  Clock clock;
  Trace trace(clock);
  EXPECT_FALSE(trace.wants("store")) << "nobody listens";

  std::vector<nlohmann::ordered_json> heard;
  trace.setObserver([&](const nlohmann::ordered_json& e) { heard.push_back(e); }, {"store", "scene"});
  EXPECT_TRUE(trace.wants("store"));
  EXPECT_FALSE(trace.wants("text"));
  // A kind has to match as a whole name: "stor" is the start of "store" and is still refused.
  EXPECT_FALSE(trace.wants("stor"));
  trace.emit("text", {{"name", "coinAmtText"}, {"text", "5"}});
  trace.emit("store", {{"key", "HomeScore"}, {"value", 5}});
  EXPECT_EQ(kindsOf(heard), (std::vector<std::string>{"store"}));

  std::ostringstream file;
  trace.setOutput(&file);
  EXPECT_TRUE(trace.wants("text")) << "the file takes every kind";
  // The frame number comes out as "f" in the lines below; the clock's times are left alone and
  // stay 0.0.
  clock.frameCount = 2;
  trace.emit("text", {{"name", "coinAmtText"}, {"text", "6"}});
  trace.emit("scene", {{"index", 0}, {"name", "HomeScene"}});
  EXPECT_EQ(file.str(),
            "{\"f\":2,\"t\":0.0,\"u\":0.0,\"ev\":\"text\",\"name\":\"coinAmtText\",\"text\":\"6\"}\n"
            "{\"f\":2,\"t\":0.0,\"u\":0.0,\"ev\":\"scene\",\"index\":0,\"name\":\"HomeScene\"}\n");
  EXPECT_EQ(kindsOf(heard), (std::vector<std::string>{"store", "scene"}));
  EXPECT_EQ(heard.back().dump(),
            "{\"f\":2,\"t\":0.0,\"u\":0.0,\"ev\":\"scene\",\"index\":0,\"name\":\"HomeScene\"}");

  // With the stream detached, the next answer rests on the observer alone. Setting an observer
  // without a list of kinds replaces the earlier filter.
  trace.setOutput(nullptr);
  trace.setObserver([&](const nlohmann::ordered_json& e) { heard.push_back(e); });
  EXPECT_TRUE(trace.wants("text")) << "an observer of everything";
  trace.emit("text", {{"name", "coinAmtText"}, {"text", "7"}});
  EXPECT_EQ(heard.back()["text"], "7");
}

}  // namespace
}  // namespace trevalon
