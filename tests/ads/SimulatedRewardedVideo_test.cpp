// The rewarded video as the window plays it: the manager over the desktop's simulated networks, with the
// player closing the video herself (no automatic close) and a game button lying under the close button.
// Closing early pays nothing; a second show asked while the video is up opens no second one; the tap that
// closes the video never reaches the game; the full watch pays once.
#include <gtest/gtest.h>

#include "ads/MyAdsManager.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/GameManager.h"
#include "support/EngineFixture.h"
#include "support/FakeAds.h"

namespace sd {
namespace {

using namespace sdk;

class SimulatedRewardedVideo : public test::EngineFixture {
 protected:
  SimulatedRewardedVideo() {
    ResetProcessRecords();
    GameManager::Instance().Initialized = true;
    ResetAdSdks();
    InstallAdNetwork(AdSdkId::Admob, admob);
    InstallAdNetwork(AdSdkId::Max, max);
    AdNetworkSimulation s;  // the window's: the player closes full-screen ads
    s.initSeconds = 0;
    s.rewardedSeconds = 5;
    s.closeAfterSeconds = 0;
    admob->Configure(s);
    max->Configure(s);
    AddWith<SimulatedAds>("SimulatedAds");
    manager = test::AddAdsManager(*scene());
    manager->onRewardedVideoAdCompletedEvent.Add(this, [this] { ++completed; });
    // A game button right under the ad's close button.
    GameObject* under = Add("UnderTheClose");
    under->size = {200, 200};
    under->localPosition = {kScreenWidth / 2.0f - 95, kScreenHeight / 2.0f - 95, 0};
    under->AddComponent<Image>();
    under->AddComponent<Button>()->AddListener(this, [this] { ++gameTaps; });
  }
  ~SimulatedRewardedVideo() override {
    ResetAdSdks();
    ResetProcessRecords();
  }
  void TapClose() {
    backend.Tap({kScreenWidth - 95.0f, 95.0f});
    Step(2);
  }
  bool ReadyWithin(double seconds) {
    return RunUntil([this] { return manager->IsRewardedAvailable(); }, seconds);
  }

  std::shared_ptr<SimulatedAdNetwork> admob = std::make_shared<SimulatedAdNetwork>(AdSdkId::Admob);
  std::shared_ptr<SimulatedAdNetwork> max = std::make_shared<SimulatedAdNetwork>(AdSdkId::Max);
  MyAdsManager* manager = nullptr;
  int completed = 0;
  int gameTaps = 0;
};

TEST_F(SimulatedRewardedVideo, PaysNothingForAnEarlyCloseAndOnceForAFullWatch) {
  ASSERT_TRUE(ReadyWithin(4));
  manager->ShowRewardedVideos();
  manager->ShowRewardedVideos();  // a second tap in the same frame
  ASSERT_TRUE(admob->HasFullScreen());
  RunFor(2);
  TapClose();
  EXPECT_FALSE(admob->HasFullScreen());
  RunFor(1);
  EXPECT_EQ(completed, 0);

  ASSERT_TRUE(ReadyWithin(4));
  manager->ShowRewardedVideos();
  RunFor(5.2);
  EXPECT_EQ(completed, 0);  // the game stands still under the video
  TapClose();
  RunFor(3);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(gameTaps, 0);
  EXPECT_FALSE(max->HasFullScreen());
  TapClose();  // with no ad up, the same point is the game's button
  EXPECT_EQ(gameTaps, 1);
  EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace sd
