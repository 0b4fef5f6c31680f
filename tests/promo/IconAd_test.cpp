/*
 * Checks when an advert shows its icon and where a tap leads. FillList writes the shared GamesInfo
 * list, then AddAdvert builds a holder and activates it, which makes the advert look up its entry
 * at once. The list therefore has to be filled first, or a later IconArrived call has to prompt
 * the advert again. Shown and Hidden read the outcome, and the fixture's link recorder tells what
 * was opened. The last test replaces FillList with a real download through the manager.
 */
#include "promo/IconAd.h"

#include <gtest/gtest.h>

#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "promo/PromoFixture.h"

namespace sd {
namespace {

using test::Game;
using test::ListJson;
using test::PngBytes;

class IconAdTest : public test::PromoFixture {
 protected:
  // A holder carrying the advert, with its visible icon (image and button) as a child.
  IconAd* AddAdvert(int32_t index, bool active = true, GameObject* parent = nullptr) {
    GameObject* holder = Add("CrossPromo" + std::to_string(index), parent, false);
    GameObject* icon = holder->AddChild("Icon");
    auto* ad = holder->AddComponent<IconAd>();
    ad->adIcon = icon;
    ad->iconImage = icon->AddComponent<Image>();
    ad->iconBtn = icon->AddComponent<Button>();
    ad->iconBtn->AddListener(ad, [ad] { ad->OpenLink(); });
    ad->iconIndex = index;
    // Activation comes last because the advert checks itself at that moment and needs the fields
    // and the index set above.
    holder->SetActive(active);
    return ad;
  }
  static bool Shown(const IconAd* ad) {
    return ad->adIcon->activeSelf() && ad->iconImage->enabled() && ad->iconBtn->interactable;
  }
  // Not the negation of Shown: an advert with, say, its image off but its button still live fails
  // both.
  static bool Hidden(const IconAd* ad) {
    return !ad->adIcon->activeSelf() && !ad->iconImage->enabled() && !ad->iconBtn->interactable;
  }
  // Fills the list as a finished download would, without the network.
  static void FillList(const std::vector<Game>& games, bool canShow, std::vector<bool> icons) {
    GamesInfo& info = GamesInfo::Instance();
    // A failed assertion here leaves only FillList; the calling test carries on with whatever the
    // list then holds.
    ASSERT_TRUE(info.Overwrite(ListJson(games, canShow)));
    // The shorter of the two lengths ends the loop, so entries without a flag get no icon.
    for (size_t i = 0; i < icons.size() && i < info.gamesData.size(); ++i)
      if (icons[i]) {
        info.gamesData[i].appIcon = Sprite{CrossPromotionManager::IconPictureId(static_cast<int32_t>(i))};
        // 2 x 2 pixels at 4 bytes each make the 16 bytes.
        info.gamesData[i].appIconPixels = RgbaImage{2, 2, std::vector<uint8_t>(16, 9)};
      }
  }
};

TEST_F(IconAdTest, ShowsOnlyAListedLinkedDownloadedIconWhileCrossPromotionIsOn) {
  struct Case {
    const char* what;
    bool canShow;
    const char* link;
    bool icon;
    int32_t index;
    bool shown;
  };
  const Case cases[] = {
      {"all there", true, "https://play.example.com/a", true, 0, true},
      {"switched off", false, "https://play.example.com/a", true, 0, false},
      {"empty link", true, "", true, 0, false},
      {"link refused at reading", true, "intent://evil", true, 0, false},
      {"icon not arrived", true, "https://play.example.com/a", false, 0, false},
      {"index past the list", true, "https://play.example.com/a", true, 1, false},
      {"negative index", true, "https://play.example.com/a", true, -1, false},
  };
  backend.drawEnabled = true;  // a renderer to take the runtime picture
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list and the recorder outlive a case, so both are emptied; otherwise the "all there"
    // picture would still be counted in the hidden cases.
    GamesInfo::Instance().Clear();
    backend.recorder.runtime.clear();
    FillList({{"A", c.link}}, c.canShow, {c.icon});
    IconAd* ad = AddAdvert(c.index);
    if (c.shown) {
      EXPECT_TRUE(Shown(ad));
      EXPECT_EQ(ad->appLink, c.link);
      EXPECT_EQ(ad->iconImage->sprite.id, CrossPromotionManager::IconPictureId(0));
      EXPECT_EQ(backend.recorder.runtime.count(ad->iconImage->sprite.id), 1u);
      EXPECT_TRUE(Log::HasLine(ad->iconImage->sprite.id));
    } else {
      EXPECT_TRUE(Hidden(ad));
      // The link stays empty even where the entry has a good one, as in "switched off", so a
      // hidden advert has nothing to open.
      EXPECT_EQ(ad->appLink, "");
      EXPECT_TRUE(backend.recorder.runtime.empty());
    }
    GameObject::Destroy(ad->gameObject());
    Step();
  }
}

TEST_F(IconAdTest, TappingAShownAdvertOpensItsGamesLink) {
  FillList({{"A", "https://play.example.com/a"}, {"B", "market://details?id=com.example.b"}}, true, {true, true});
  IconAd* a = AddAdvert(0);
  IconAd* b = AddAdvert(1);
  EXPECT_TRUE(a->iconBtn->Click());
  EXPECT_TRUE(b->iconBtn->Click());
  // The market address comes out as the store's web address with the same id, com.example.b.
  EXPECT_EQ(links.opened, (std::vector<std::string>{"https://play.example.com/a",
                                                    "https://play.google.com/store/apps/details?id=com.example.b"}));
  // A hidden advert's button does nothing, and OpenLink with no link opens nothing.
  IconAd* hidden = AddAdvert(5);
  // Index 5 lies past the two entries, so the advert is hidden. The direct OpenLink call below
  // bypasses the button and tests the empty link by itself.
  EXPECT_FALSE(hidden->iconBtn->Click());
  hidden->OpenLink();
  EXPECT_EQ(links.opened.size(), 2u);
}

TEST_F(IconAdTest, ChecksWhenItBecomesActiveAndWhenItsOwnIconArrives) {
  FillList({{"A", "https://play.example.com/a"}, {"B", "https://play.example.com/b"}}, true, {false, false});
  IconAd* ad = AddAdvert(0);
  IconAd* asleep = AddAdvert(0, false);
  EXPECT_TRUE(Hidden(ad));
  // Set without any notice to the advert, so the frame that follows would reveal polling. The
  // sprite alone is enough for showing later; no pixels are filled in.
  GamesInfo::Instance().gamesData[0].appIcon = Sprite{CrossPromotionManager::IconPictureId(0)};
  Step();
  EXPECT_TRUE(Hidden(ad)) << "no polling";
  IconAd::IconArrived(1);
  EXPECT_TRUE(Hidden(ad)) << "another entry's icon";
  IconAd::IconArrived(0);
  EXPECT_TRUE(Shown(ad));
  EXPECT_FALSE(asleep->gameObject()->activeSelf()) << "an inactive advert waits for its next activation";
  asleep->gameObject()->SetActive(true);
  EXPECT_TRUE(Shown(asleep));
  // Gone adverts are forgotten: a later arrival touches none of them.
  GameObject::Destroy(ad->gameObject());
  GameObject::Destroy(asleep->gameObject());
  Step();
  // No expectation follows; the call must simply return without reaching a destroyed advert.
  IconAd::IconArrived(0);
}

// End to end over loopback: the manager downloads, fires the event, and EnableCP activates the advert
// objects in cpIcons; one already active shows its icon as it arrives.
TEST_F(IconAdTest, ManagerShowsAdvertsAsTheirIconsArrive) {
  const std::vector<Game> games = {{"Bridal Salon", "https://play.example.com/bridal"},
                                   {"Nails", "https://play.example.com/nails"},
                                   {"Cakes", "https://play.example.com/cakes"}};
  server.Route("/promo/list.json", {200, ListJson(games, true)});
  // The space in the game's name is escaped as %20 in the icon's address.
  server.Route("/promo/icons/Bridal%20Salon.png", {200, PngBytes()});
  server.Route("/promo/icons/Nails.png", {200, PngBytes()});
  // Served although maxLoads is 2, so a wrongly made third request would succeed and could enable
  // the third advert.
  server.Route("/promo/icons/Cakes.png", {200, PngBytes()});
  GameObject* strip = Add("Strip");
  IconAd* first = AddAdvert(0, false, strip);
  IconAd* second = AddAdvert(1, true, strip);  // active before its icon arrives
  IconAd* third = AddAdvert(2, false, strip);
  auto* m = AddManager({first->gameObject(), second->gameObject(), third->gameObject()}, 2);
  m->gameObject()->SetParent(nullptr);
  // Its activation found an empty list, so only the icon's arrival can show it later.
  EXPECT_TRUE(Hidden(second));
  // Lets the manager send its list request before Settle begins counting quiet frames.
  Step();
  Settle();
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_TRUE(Shown(first));
  EXPECT_TRUE(Shown(second)) << "shown as its icon arrived";
  EXPECT_FALSE(third->gameObject()->activeSelf());  // past maxLoads: never fetched, never enabled
  EXPECT_TRUE(first->iconBtn->Click());
  EXPECT_TRUE(second->iconBtn->Click());
  EXPECT_EQ(links.opened, (std::vector<std::string>{"https://play.example.com/bridal", "https://play.example.com/nails"}));
}

}  // namespace
}  // namespace sd
