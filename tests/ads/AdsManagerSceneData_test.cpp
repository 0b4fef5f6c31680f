// The ad manager's object in the first scene loads without a bad key and gives the build's settings; the
// desktop simulation sits beside it as an object of its own.
#include <gtest/gtest.h>


#include "ads/MyAdsManager.h"
#include "platform/data/SceneLoader.h"
#include "platform/sdk/SimulatedAdNetwork.h"

namespace sd {
namespace {

TEST(AdsManagerSceneData, ObjectLoadsWithTheBuildSettings) {
  std::vector<std::string> errors;
  std::unique_ptr<Scene> scene = SceneLoader().Load("Concent", 0, errors);
  ASSERT_TRUE(scene);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
  GameObject* obj = scene->Find("/MyAdsManager");
  ASSERT_TRUE(obj);
  auto* m = obj->GetComponent<MyAdsManager>();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->adsType, AdsType::TestAds);
  for (AdSequence s : {m->bannerAdSequence, m->interstitialAdSequence, m->rewardedAdSequence})
    EXPECT_EQ(s, AdSequence::Admob_Applovin);
  EXPECT_FALSE(m->isDebugLog);
  EXPECT_EQ(m->applovinBannerPosition, sdk::maxads::BannerPosition::TopCenter);
  GameObject* simObj = scene->Find("/SimulatedAds");
  ASSERT_TRUE(simObj);
  auto* sim = simObj->GetComponent<sdk::SimulatedAds>();
  ASSERT_TRUE(sim);
  EXPECT_EQ(sim->admobSimulation.rewardedSeconds, 5.0f);
  EXPECT_EQ(sim->maxSimulation.loadSeconds, 0.5f);
}

}  // namespace
}  // namespace sd
