// The ad manager's object in the first scene loads without a bad key and gives the build's settings.
#include <gtest/gtest.h>


#include "ads/MyAdsManager.h"
#include "platform/data/SceneLoader.h"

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
  EXPECT_EQ(m->admobSimulation.rewardedSeconds, 5.0f);
  EXPECT_EQ(m->maxSimulation.loadSeconds, 0.5f);
}

}  // namespace
}  // namespace sd
