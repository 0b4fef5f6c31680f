#include "promo/IconAd.h"

#include <algorithm>
#include <vector>

#include "platform/data/Registry.h"
#include "platform/engine/Engine.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "promo/GamesInfo.h"

namespace sd {

void IconAd::SetShown(bool shown) {
  if (iconBtn) iconBtn->interactable = shown;
  if (iconImage) iconImage->SetEnabled(shown);
  if (adIcon) adIcon->SetActive(shown);
}

namespace {
// The adverts whose objects are active now, in the order they became active.
std::vector<IconAd*>& LiveAdverts() {
  static std::vector<IconAd*> live;
  return live;
}
}  // namespace

void IconAd::OnEnable() {
  LiveAdverts().push_back(this);
  Refresh();
}

void IconAd::OnDisable() { std::erase(LiveAdverts(), this); }

void IconAd::IconArrived(int32_t index) {
  // A copy: showing an advert may activate or deactivate others.
  const std::vector<IconAd*> live = LiveAdverts();
  for (IconAd* ad : live)
    if (ad->iconIndex == index && std::find(LiveAdverts().begin(), LiveAdverts().end(), ad) != LiveAdverts().end())
      ad->Refresh();
}

void IconAd::Refresh() {
  SetShown(false);
  GamesInfo& info = GamesInfo::Instance();
  if (iconIndex < 0 || static_cast<size_t>(iconIndex) >= info.gamesData.size() || !info.CanShowCP()) return;
  const GamesData& game = info.gamesData[static_cast<size_t>(iconIndex)];
  if (game.appLink.empty() || !game.HasIcon()) return;

  appLink = game.appLink;
  // The picture is handed to the renderer when it is about to be drawn (the headless backend makes its
  // renderer only when something is drawn).
  if (Engine::Exists())
    if (Renderer* r = Engine::Get().backend().renderer()) r->SetRuntimePicture(game.appIcon.id, game.appIconPixels);
  if (iconImage) iconImage->SetSprite(game.appIcon);
  Log::Info(game.appIcon.id);
  SetShown(true);
}

void IconAd::OpenLink() {
  if (appLink.empty()) return;  // never shown: nothing to open
  LinkOpener::Get().Open(appLink);
}

SD_REGISTER(IconAd) {
  t.Field("adIcon", &IconAd::adIcon)
      .Field("iconImage", &IconAd::iconImage)
      .Field("iconBtn", &IconAd::iconBtn)
      .Field("iconIndex", &IconAd::iconIndex)
      .Field("appLink", &IconAd::appLink)
      .Op("OpenLink", &IconAd::OpenLink);
}

}  // namespace sd
