// The ad manager's object in the first scene loads without a bad key and gives the build's settings; the
// desktop simulation sits beside it as an object of its own. The style cards' screen holds the native ad panel.
#include <gtest/gtest.h>


#include "ads/MyAdsManager.h"
#include "ads/NativeAdHandler.h"
#include "platform/data/SceneLoader.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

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

// Every part of the ad has its element, inside the panel; the panel waits hidden and the screen opening shows it.
TEST(AdsManagerSceneData, StyleCardsScreenHoldsAWholeNativeAdPanel) {
  std::vector<std::string> errors;
  std::unique_ptr<Scene> scene = SceneLoader().Load("ModeSelection", 0, errors);
  ASSERT_TRUE(scene);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
  GameObject* controller = scene->Find("/ModeSelection");
  ASSERT_TRUE(controller);
  auto* h = controller->GetComponent<NativeAdHandler>();
  ASSERT_TRUE(h);
  EXPECT_FALSE(h->onButton);
  ASSERT_TRUE(h->adNativePanel);
  EXPECT_FALSE(h->adNativePanel->activeSelf());
  const std::pair<const char*, Component*> parts[] = {
      {"adIcon", h->adIcon},          {"adChoices", h->adChoices},           {"adHeadline", h->adHeadline},
      {"adBodyText", h->adBodyText},  {"adCallToAction", h->adCallToAction}, {"adAdvertiser", h->adAdvertiser},
      {"adBodyImage", h->adBodyImage}};
  for (auto [name, part] : parts) {
    ASSERT_TRUE(part) << name;
    GameObject* o = part->gameObject();
    while (o && o != h->adNativePanel) o = o->Parent();
    EXPECT_EQ(o, h->adNativePanel) << name << " lies outside the panel";
  }
}

}  // namespace
}  // namespace sd
