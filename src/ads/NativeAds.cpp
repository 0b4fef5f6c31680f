// The manager's side of the native ad: one ad kept loaded for the panels to show.
#include "ads/MyAdsManager.h"

namespace sd {

using namespace sdk::admob;

void MyAdsManager::RequestAdmobNativeAd() {
  isNativeLoaded = false;
  if (adLoader) {
    adLoader->OnNativeAdLoaded.Remove(this);
    adLoader->OnNativeAdClosed.Remove(this);
    adLoader.reset();
  }
  adLoader = NativeLoader::Builder(AdmobNativeId).ForNativeAd().Build();
  adLoader->OnNativeAdLoaded.Add(this, [this](std::shared_ptr<NativeAd> ad) { HandleOnNativeAdLoaded(std::move(ad)); });
  adLoader->OnNativeAdClosed.Add(this, [this] { HandleOnNativeAdClosed(); });
  // A failed native load is neither reported nor retried.
  adLoader->LoadAd(CreateAdRequest());
}

void MyAdsManager::HandleOnNativeAdLoaded(std::shared_ptr<NativeAd> ad) {
  admobNativeAd = std::move(ad);
  isNativeLoaded = true;
  Debug("Native ad loaded");
}

void MyAdsManager::HandleOnNativeAdClosed() {
  RequestAdmobNativeAd();
  Debug("Native ad closed");
}

}  // namespace sd
