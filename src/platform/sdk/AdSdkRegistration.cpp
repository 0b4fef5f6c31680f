// Scene-data names of the ad SDK layers' settings types.
#include "platform/data/Registry.h"
#include "platform/sdk/AdmobAds.h"
#include "platform/sdk/MaxAds.h"
#include "platform/sdk/SimulatedAdNetwork.h"

namespace sd::sdk {

// The strings are the names scene data uses, bound here to member pointers: renaming a member
// leaves the key alone, whereas changing a string changes the key.
SD_REGISTER(AdNetworkSimulation) {
  using S = AdNetworkSimulation;
  t.Field("initSeconds", &S::initSeconds)
      .Field("loadSeconds", &S::loadSeconds)
      .Field("fillBanner", &S::fillBanner)
      .Field("fillInterstitial", &S::fillInterstitial)
      .Field("fillRewarded", &S::fillRewarded)
      .Field("fillAppOpen", &S::fillAppOpen)
      .Field("fillNative", &S::fillNative)
      .Field("failShow", &S::failShow)
      .Field("rewardedSeconds", &S::rewardedSeconds)
      .Field("closeAfterSeconds", &S::closeAfterSeconds);
}

// Placed beside the ad manager in the first scene.
SD_REGISTER(SimulatedAds) {
  // Each SDK layer has its own settings object, so the two can be tuned apart.
  t.Field("admobSimulation", &SimulatedAds::admobSimulation).Field("maxSimulation", &SimulatedAds::maxSimulation);
}

namespace admob {
// Names are paired by hand, so a new enumerator needs an entry here and a case in AnchorOf in
// AdmobAds.cpp, which otherwise falls back to top centre.
SD_REGISTER_ENUM(AdPosition, {"Top", AdPosition::Top}, {"Bottom", AdPosition::Bottom}, {"TopLeft", AdPosition::TopLeft},
                 {"TopRight", AdPosition::TopRight}, {"BottomLeft", AdPosition::BottomLeft},
                 {"BottomRight", AdPosition::BottomRight}, {"Center", AdPosition::Center});
}  // namespace admob

namespace maxads {
// The middle is spelled "Centered" here but "Center" in AdPosition, so the names are not
// interchangeable between the two enums.
SD_REGISTER_ENUM(BannerPosition, {"TopLeft", BannerPosition::TopLeft}, {"TopCenter", BannerPosition::TopCenter},
                 {"TopRight", BannerPosition::TopRight}, {"Centered", BannerPosition::Centered},
                 {"CenterLeft", BannerPosition::CenterLeft}, {"CenterRight", BannerPosition::CenterRight},
                 {"BottomLeft", BannerPosition::BottomLeft}, {"BottomCenter", BannerPosition::BottomCenter},
                 {"BottomRight", BannerPosition::BottomRight});
}  // namespace maxads

}  // namespace sd::sdk
