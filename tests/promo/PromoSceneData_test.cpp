// The scene objects the first scene and a menu screen carry, loaded through the scene loader and run.
#include <gtest/gtest.h>

#include "platform/data/SceneLoader.h"
#include "platform/ui/Button.h"
#include "promo/IconAd.h"
#include "promo/PromoFixture.h"

namespace sd {
namespace {

// The same shapes as src/promo/README.md shows; the addresses point at the loopback server.
std::string SceneText(const std::string& base) {
  return R"({ "objects": [
    { "name": "CrossPromotionManager",
      "components": [ { "type": "CrossPromotionManager", "maxLoads": 2, "cpIcons": [],
                        "listUrl": ")" + base + R"(/promo/list.json",
                        "iconBaseUrl": ")" + base + R"(/promo/icons/" } ] },
    { "name": "Canvas", "rect": [0, 0, 1080, 1920],
      "children": [
        { "name": "CrossPromo0", "rect": [-400, -780, 180, 180],
          "components": [ { "type": "IconAd", "adIcon": "/Canvas/CrossPromo0/Icon",
                            "iconImage": "/Canvas/CrossPromo0/Icon:Image",
                            "iconBtn": "/Canvas/CrossPromo0/Icon:Button", "iconIndex": 0 } ],
          "children": [ { "name": "Icon", "rect": [0, 0, 180, 180], "active": false,
                          "components": [ { "type": "Image" },
                                          { "type": "Button", "onClick": [ { "target": "/Canvas/CrossPromo0:IconAd",
                                                                             "op": "OpenLink" } ] } ] } ] } ] } ] })";
}

class PromoSceneDataTest : public test::PromoFixture {};

TEST_F(PromoSceneDataTest, ManagerAndAdvertLoadCleanAndWorkTogether) {
  server.Route("/promo/list.json", {200, test::ListJson({{"Bridal", "https://play.example.com/bridal"}}, true)});
  server.Route("/promo/icons/Bridal.png", {200, test::PngBytes()});
  const std::string text = SceneText(server.Url(""));
  SceneLoader loader;
  std::vector<std::string> errors;
  engine->scenes().SetBuilder([&](const std::string& name, int index, std::string&) {
    return loader.LoadText(text, "Promo.json", name, index, errors);
  });
  LoadAndStep("Other");  // opens with the advert hidden (nothing downloaded yet) and the manager starting
  EXPECT_TRUE(errors.empty()) << errors.front();
  ASSERT_NE(CrossPromotionManager::Instance(), nullptr);
  Settle();
  EXPECT_TRUE(GamesInfo::Instance().gamesData.at(0).HasIcon());

  LoadAndStep("Third");  // the next screen's advert finds its icon; the manager's copy there goes
  auto* ad = scene()->Find("/Canvas/CrossPromo0")->GetComponent<IconAd>();
  ASSERT_NE(ad, nullptr);
  EXPECT_TRUE(ad->adIcon->activeSelf());
  EXPECT_TRUE(ad->iconBtn->Click());
  EXPECT_EQ(links.opened, std::vector<std::string>{"https://play.example.com/bridal"});
  EXPECT_EQ(server.Requests().size(), 2u);  // once per process
}

}  // namespace
}  // namespace sd
