// The analytics wrapper, the SDK stand-in's events file, and the scene event.
#include "analytics/GAManager.h"

#include <fstream>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/sdk/analytics/AnalyticsSdk.h"
#include "shell/SceneFlow.h"
#include "shell/ShellTestHome.h"
#include "support/EngineFixture.h"

namespace sd {
namespace {

using Json = nlohmann::ordered_json;

class AnalyticsTest : public test::EngineFixture {
 protected:
  AnalyticsTest() { AnalyticsSdk::Reset(); }
  ~AnalyticsTest() override { AnalyticsSdk::Reset(); }
  testing::ShellTestHome home;

  std::vector<Json> FileLines() const {
    std::vector<Json> out;
    // The file holds one JSON object a line. If it does not exist the stream fails to open, the
    // loop never runs and the result is empty.
    std::ifstream in(home.data() / AnalyticsSdk::kEventsFile);
    for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
    return out;
  }
};

TEST_F(AnalyticsTest, FirstWrapperRegistersAndALaterCopyStartsTheSdkAgainThenGoes) {
  EXPECT_EQ(GAManager::Instance(), nullptr);
  auto* first = AddWith<GAManager>("GAManager");
  EXPECT_EQ(GAManager::Instance(), first);
  EXPECT_TRUE(first->gameObject()->persistent());
  EXPECT_EQ(AnalyticsSdk::InitializeCount(), 1);

  auto* copy = AddWith<GAManager>("GAManager");
  EXPECT_EQ(AnalyticsSdk::InitializeCount(), 2);
  // The copy starts the SDK before it goes, hence the count of 2. The frame and the scene load
  // that follow check that its removal does not clear or replace the first instance.
  EXPECT_TRUE(copy->gameObject()->IsDestroyed());
  Step();
  EXPECT_EQ(GAManager::Instance(), first);
  LoadAndStep("Other");
  EXPECT_EQ(GAManager::Instance(), first);
}

TEST_F(AnalyticsTest, SceneEventCarriesNameAndBuildIndexAndIsNeverDeduplicated) {
  SendSceneEvent();  // no wrapper yet: skipped
  EXPECT_TRUE(AnalyticsSdk::RecordedEvents().empty());

  AddWith<GAManager>("GAManager");
  SendSceneEvent();
  LoadAndStep("Third");
  SendSceneEvent();
  LoadAndStep("Test");
  SendSceneEvent();
  SendSceneEvent();
  // The id joins name and build index with no separator: scene Third at index 2 gives
  // "Scene:Third2". The two sends in a row from Test stay two entries.
  EXPECT_EQ(AnalyticsSdk::RecordedEvents(),
            (std::vector<std::string>{"Scene:Test0", "Scene:Third2", "Scene:Test0", "Scene:Test0"}));

  auto lines = FileLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1]["id"], "Scene:Third2");
  EXPECT_EQ(lines[1]["event"], "design");
  // The test clock is fixed at 2024-05-01 12:00:00 UTC; the stamp is local time.
  EXPECT_TRUE(lines[1]["time"].get<std::string>().starts_with("2024-05-0")) << lines[1].dump();
}

TEST_F(AnalyticsTest, EventsSentBeforeTheSdkStartsAreWrittenWhenItDoes) {
  AnalyticsSdk::NewDesignEvent("early");
  EXPECT_TRUE(FileLines().empty());
  AnalyticsSdk::Initialize();
  AnalyticsSdk::NewDesignEvent("late");
  auto lines = FileLines();
  // The early event was held back, not lost, and is written ahead of the late one, so the order of
  // sending survives the start.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["id"], "early");
  EXPECT_EQ(lines[1]["id"], "late");
}

}  // namespace
}  // namespace sd
