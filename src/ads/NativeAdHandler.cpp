#include "ads/NativeAdHandler.h"

#include "ads/MyAdsManager.h"
#include "platform/data/Registry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FindInScenes.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sd {

NativeAdHandler* NativeAdHandler::instance = nullptr;

NativeAdHandler* NativeAdHandler::Instance() {
  if (instance) return instance;
  if (NativeAdHandler* h = FindComponentInScenes<NativeAdHandler>()) {
    instance = h;
    h->gameObject()->DontDestroyOnLoad();
  }
  return instance;
}

void NativeAdHandler::Awake() {
  // Registers the first handler only; it neither removes later ones nor outlives its scene.
  if (!instance) instance = this;
}

void NativeAdHandler::OnEnable() {
  if (!onButton)
    ShowNativeAd();
  else
    HidePanel();
}

void NativeAdHandler::OnDestroy() {
  // Compared first, so the end of a handler that was never registered leaves the registered one in
  // place. The destructor repeats the test.
  if (instance == this) instance = nullptr;
}

NativeAdHandler::~NativeAdHandler() {
  if (instance == this) instance = nullptr;
}

void NativeAdHandler::HidePanel() {
  if (adNativePanel) adNativePanel->SetActive(false);
}

void NativeAdHandler::HideNativeAd() { HidePanel(); }

void NativeAdHandler::ShowNativeAd() {
  MyAdsManager* manager = MyAdsManager::Instance();
  // Both ad tests are needed: RequestAdmobNativeAd clears isNativeLoaded but leaves admobNativeAd
  // pointing at the earlier ad, so the pointer alone would let that ad be shown again.
  if (!manager || !adNativePanel || !manager->isNativeLoaded || !manager->admobNativeAd) {
    HidePanel();
    return;
  }
  sdk::admob::NativeAd& ad = *manager->admobNativeAd;
  // An ad without images leaves the picture of the one before.
  std::vector<std::string> images = ad.GetImageTextures();
  if (!images.empty()) bodyImage = Sprite{images.front()};
  iconTexture = Sprite{ad.GetIconTexture()};
  iconAdChoices = Sprite{ad.GetAdChoicesLogoTexture()};
  headline = ad.GetHeadlineText();
  bodyText = ad.GetBodyText();
  cta = ad.GetCallToActionText();
  advertiser = ad.GetAdvertiserText();

  if (adIcon) adIcon->SetSprite(iconTexture);
  if (adChoices) adChoices->SetSprite(iconAdChoices);
  if (adHeadline) adHeadline->SetText(headline);
  if (adBodyText) adBodyText->SetText(bodyText);
  if (adAdvertiser) adAdvertiser->SetText(advertiser);
  if (adCallToAction) adCallToAction->SetText(cta);
  if (adBodyImage) adBodyImage->SetSprite(bodyImage);

  // Taps on these count for the ad; the body image is not one of the registered parts.
  auto obj = [](Component* c) { return c ? c->gameObject() : nullptr; };
  ad.RegisterIconImageGameObject(obj(adIcon));
  ad.RegisterAdChoicesLogoGameObject(obj(adChoices));
  ad.RegisterHeadlineTextGameObject(obj(adHeadline));
  ad.RegisterBodyTextGameObject(obj(adBodyText));
  ad.RegisterAdvertiserTextGameObject(obj(adAdvertiser));
  ad.RegisterCallToActionGameObject(obj(adCallToAction));

  // Comes last, so the panel appears with the new ad's contents already in place and its parts
  // registered.
  adNativePanel->SetActive(true);
}

SD_REGISTER(NativeAdHandler) {
  using H = NativeAdHandler;
  t.Field("adNativePanel", &H::adNativePanel)
      .Field("adIcon", &H::adIcon)
      .Field("adChoices", &H::adChoices)
      .Field("adHeadline", &H::adHeadline)
      .Field("adBodyText", &H::adBodyText)
      .Field("adCallToAction", &H::adCallToAction)
      .Field("adAdvertiser", &H::adAdvertiser)
      .Field("adBodyImage", &H::adBodyImage)
      .Field("headline", &H::headline)
      .Field("cta", &H::cta)
      .Field("advertiser", &H::advertiser)
      .Field("bodyText", &H::bodyText)
      .Field("iconTexture", &H::iconTexture)
      .Field("iconAdChoices", &H::iconAdChoices)
      .Field("bodyImage", &H::bodyImage)
      .Field("onButton", &H::onButton)
      .Op("ShowNativeAd", &H::ShowNativeAd)
      .Op("HideNativeAd", &H::HideNativeAd);
}

}  // namespace sd
