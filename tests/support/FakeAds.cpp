/*
 * Swaps both ad networks for fakes while a FakeAds object lives, and builds an ad manager whose
 * settings are complete before it is attached.
 */
#include "support/FakeAds.h"

#include "platform/engine/Scene.h"

namespace sd::test {

FakeAds::FakeAds() : admob(std::make_shared<sdk::FakeAdNetwork>()), max(std::make_shared<sdk::FakeAdNetwork>()) {
  sdk::ResetAdSdks();
  sdk::InstallAdNetwork(sdk::AdSdkId::Admob, admob);
  sdk::InstallAdNetwork(sdk::AdSdkId::Max, max);
}

FakeAds::~FakeAds() { sdk::ResetAdSdks(); }

void FakeAds::CompleteInits() {
  admob->CompleteInit();
  max->CompleteInit();
}

MyAdsManager* AddAdsManager(Scene& scene, const std::function<void(MyAdsManager&)>& configure) {
  GameObject* obj = scene.CreateRoot("AdsManager");
  // Settings go in before the manager wakes, as scene data would put them.
  auto m = std::make_unique<MyAdsManager>();
  m->bannerAdSequence = m->interstitialAdSequence = m->rewardedAdSequence = AdSequence::Admob_Applovin;
  // `configure` runs after the defaults, so whatever it sets wins.
  if (configure) configure(*m);
  // Taken before the move empties `m`; the caller gets a pointer it does not own.
  MyAdsManager* raw = m.get();
  obj->AttachComponent(std::move(m));
  return raw;
}

}  // namespace sd::test
