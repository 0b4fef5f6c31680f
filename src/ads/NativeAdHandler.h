// The native ad panel of a screen: copies the manager's loaded native ad into its elements, registers
// them with the ad, and shows or hides the panel. It shows what the ad held when ShowNativeAd last ran;
// a new ad does not refresh a panel already shown.
#pragma once

#include <string>

#include "platform/engine/AssetRefs.h"
#include "platform/engine/GameObject.h"

namespace sd {

class Image;
class Text;

class NativeAdHandler : public Component {
 public:
  GameObject* adNativePanel = nullptr;
  Image* adIcon = nullptr;
  Image* adChoices = nullptr;
  Text* adHeadline = nullptr;
  Text* adBodyText = nullptr;
  Text* adCallToAction = nullptr;
  Text* adAdvertiser = nullptr;
  Image* adBodyImage = nullptr;
  std::string headline, cta, advertiser, bodyText;
  Sprite iconTexture, iconAdChoices, bodyImage;
  // When true the panel starts hidden and only ShowNativeAd brings it up.
  bool onButton = false;

  // The registered handler; when none is, the first active one among the scene objects, which then stays
  // across scene changes (or nullptr).
  static NativeAdHandler* Instance();

  void ShowNativeAd();
  void HideNativeAd();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  ~NativeAdHandler() override;

 private:
  void HidePanel();
  static NativeAdHandler* instance;
};

}  // namespace sd
