// Both ad networks replaced by scriptable fakes for the life of the object, for any test whose screen
// talks to the ad manager.
//
//   sd::test::FakeAds ads;                                 // a member of the fixture
//   auto* m = sd::test::AddAdsManager(*scene(), [](auto& m) { m.rewardedAdSequence = sd::AdSequence::Admob; });
//   Step();                                                // the manager starts both SDKs
//   ads.CompleteInits(); Step();                           // both networks ready; AdMob's result lands
//   RunFor(2.1);                                           // the start-up loads are asked
//   ads.admob->Fill(sd::sdk::AdFormat::Rewarded);
//
// Declare it after the engine (EngineFixture as the base): the networks go first, then the manager.
#pragma once

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "ads/MyAdsManager.h"
#include "support/FakeAdNetwork.h"

namespace sd::test {

struct FakeAds {
  FakeAds();
  ~FakeAds();
  FakeAds(const FakeAds&) = delete;
  FakeAds& operator=(const FakeAds&) = delete;

  // Completes both initialisations (AdMob's result reaches the manager at the next frame).
  void CompleteInits();

  std::shared_ptr<sdk::FakeAdNetwork> admob;
  std::shared_ptr<sdk::FakeAdNetwork> max;
};

// A root object "AdsManager" in `scene` carrying a manager (awake; it starts at the next frame) with all three
// sequences Admob_Applovin, then `configure` applied.
MyAdsManager* AddAdsManager(Scene& scene, const std::function<void(MyAdsManager&)>& configure = {});

}  // namespace sd::test
