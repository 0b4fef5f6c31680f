// The scene objects the first scene and a menu screen carry, loaded through the scene loader and run.
#include <gtest/gtest.h>

#include "platform/data/SceneLoader.h"
#include "platform/ui/Button.h"
#include "promo/IconAd.h"
#include "promo/PromoFixture.h"
#include "shell/ShellTestHome.h"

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

// The first launch: the main menu opens while the icons are still on their way (the icon server answers
// only after two seconds); its adverts fill in during that same visit, and nothing is warned about.
class LateIconsTest : public test::PromoFixture {
 protected:
  void SetUp() override {
    PromoFixture::SetUp();
    Http::SetInstance(&patientHttp);
    engine->AddFrameHook([this] {
      if (patientHttp.Pending()) patientHttp.Wait(5);
      patientHttp.Poll();
    });
  }
  void TearDown() override {
    PromoFixture::TearDown();
    patientHttp.CancelAll();
  }
  static HttpOptions Patient() {
    HttpOptions o = Options();
    o.totalTimeoutMs = 10000;
    return o;
  }
  testing::ShellTestHome home;
  CurlHttp patientHttp{Patient()};
};

TEST_F(LateIconsTest, TheMenusAdvertsShowIconsThatArriveWhileItIsOpen) {
  const std::vector<test::Game> games = {{"Bridal", "https://play.example.com/bridal"},
                                         {"Nails", "https://play.example.com/nails"}};
  server.Route("/promo/list.json", {200, test::ListJson(games, true)});
  for (const char* name : {"Bridal", "Nails"})
    server.Route(std::string("/promo/icons/") + name + ".png", {.status = 200, .body = test::PngBytes(), .delayMs = 2000});
  SceneLoader loader;
  std::vector<std::string> errors;
  engine->scenes().SetBuilder([&](const std::string&, int index, std::string&) {
    return loader.Load("MyMainMenu", index, errors);  // every screen of this test is the real menu
  });
  AddManager();
  Step();  // the manager asks for the list
  LoadAndStep("Other");
  ASSERT_TRUE(errors.empty()) << errors.front();
  std::vector<IconAd*> adverts;
  for (const char* path : {"/Canvas/UI_Panel/CrossPromo0", "/Canvas/UI_Panel/CrossPromo1"}) {
    GameObject* holder = scene()->Find(path);
    ASSERT_TRUE(holder) << path;
    adverts.push_back(holder->GetComponent<IconAd>());
    ASSERT_TRUE(adverts.back()) << path;
    EXPECT_FALSE(adverts.back()->adIcon->activeSelf()) << "nothing has arrived yet";
  }
  Scene* menu = scene();
  ASSERT_TRUE(RunUntil([&] { return adverts[0]->adIcon->activeSelf() && adverts[1]->adIcon->activeSelf(); }, 15));
  EXPECT_EQ(scene(), menu) << "the same visit";
  EXPECT_TRUE(adverts[1]->iconBtn->Click());
  EXPECT_EQ(links.opened, std::vector<std::string>{"https://play.example.com/nails"});
  for (const LogLine& line : Log::Captured())
    EXPECT_NE(line.level, LogLevel::Warning) << line.text;
}

}  // namespace
}  // namespace sd
