// The contest scenes' data: they load cleanly, follow the rules of a mode's scene, and each wardrobe is what
// the contest expects of it.

#include <algorithm>

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "contest/modes/CasualMode.h"
#include "platform/data/Registry.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/CharacterMover.h"
#include "platform/engine/Renderer.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "support/ContestModes.h"

namespace sd::test {
namespace {

Json ReadScene() {
  std::ifstream in(SceneLoader::DefaultAssetsDir() / "scenes" / "CasualMode.json");
  return Json::parse(in);
}

std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += l + "\n";
  return s;
}

// The repeat entry that makes a category's cards.
Json* CardRepeat(Json& node, const std::string& panel) {
  if (node.is_object()) {
    if (node.value("name", "") == panel && node.contains("children")) {
      for (auto& content : node["children"])
        for (auto& entry : content["children"])
          if (entry.contains("repeat")) return &entry;
    }
    for (auto& [k, v] : node.items())
      if (Json* found = CardRepeat(v, panel)) return found;
  } else if (node.is_array()) {
    for (auto& v : node)
      if (Json* found = CardRepeat(v, panel)) return found;
  }
  return nullptr;
}

// The first tab of a half's strip of tabs.
Json& FirstTab(Json& doc, const char* half) { return doc["overrides"][std::string(half) + "/Tabs"]["children"][0]; }

// The rules a mode's scene follows are checked as it loads: the error names the file, the field and the rule.
// The scene gives only what its table does not say; what it does give replaces the derived value.
TEST(CasualScene, AScenesRulesAreCheckedAtLoadAndTheErrorNamesTheRule) {
  struct Case {
    const char* what;
    void (*change)(Json& doc, Json& controller);
    const char* rule;
    const char* field;
  } cases[] = {
      {"a tab calling another category",
       [](Json& doc, Json&) { FirstTab(doc, "${MakeUpHalf}")["Button"]["onClick"][0]["args"] = Json::array({1}); },
       "tabs by category value", "categories"},
      {"a tab missing",
       [](Json& doc, Json&) {
         Json& tabs = doc["overrides"]["${DressUpHalf}/Tabs"]["children"];
         tabs.erase(tabs.size() - 1);
       },
       "tabs by category value", "categories"},
      {"the tabs given in another order",
       [](Json&, Json& c) {
         c["categories"] = Json::array({"${MakeUpHalf}/Tabs/Eye", "${MakeUpHalf}/Tabs/LipStick"});
       },
       "tabs by category value", "categories"},
      {"another mode's picture",
       [](Json&, Json& c) {
         c["dressSprites"] = Json::array({"casual/dress/00", "modern/dress/01"});
       },
       "one art folder", "dressSprites"},
      {"another mode's icons", [](Json&, Json& c) { c["RingIconprites"] = Json::array({"lehnga/chotibindi_icon/00"}); },
       "one art folder", "RingIconprites"},
      {"a picture table the mode does not have", [](Json&, Json& c) { c["RingIconsSprites"] = Json::array(); },
       "fields by the table's names", "RingIconsSprites"},
      {"a scroller the mode does not have",
       [](Json&, Json& c) { c["uIElements"]["ringScroller"] = "${DressUpHalf}/RingScroller"; },
       "fields by the table's names", "uIElements.ringScroller"},
      {"an opponent image the mode does not have",
       [](Json&, Json& c) { c["oppElements"]["oppoRingsImage"] = "${Opponent}/oppoRingImage"; },
       "fields by the table's names", "oppElements.oppoRingsImage"},
      {"a strip not named after its scroller field",
       [](Json& doc, Json&) {
         for (Json& strip : doc["overrides"]["${DressUpHalf}"]["children"])
           if (strip["name"] == "RingScroller") strip["name"] = "RingsScroller";
       },
       "fields by the table's names", "RingScroller"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json doc = ReadScene();
    c.change(doc, doc["overrides"]["/Controller"]["CasualMode"]);
    SceneLoader loader;
    std::vector<std::string> errors;
    loader.LoadJson(doc, "CasualMode.json", "CasualMode", 0, errors);
    ASSERT_EQ(errors.size(), 1u) << Join(errors);
    EXPECT_EQ(errors[0].rfind("CasualMode.json", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(std::string("breaks the rule '") + c.rule + "'"), std::string::npos) << errors[0];
  }
}

TEST(CasualScene, ACategoryOfSixteenCardsIsALoadError) {
  Json doc = ReadScene();
  Json* dress = CardRepeat(doc, "dressScroller");
  ASSERT_NE(dress, nullptr);
  (*dress)["repeat"] = 16;
  SceneLoader loader;
  std::vector<std::string> errors;
  auto scene = loader.LoadJson(doc, "CasualMode.json", "CasualMode", 0, errors);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(Join(errors).find("dressScroller"), std::string::npos) << Join(errors);
  EXPECT_NE(Join(errors).find("16 item cards"), std::string::npos) << Join(errors);
  // Fifteen is fine.
  (*dress)["repeat"] = 15;
  errors.clear();
  loader.LoadJson(doc, "CasualMode.json", "CasualMode", 0, errors);
  EXPECT_TRUE(errors.empty()) << Join(errors);
}

class ContestScenes : public ::testing::TestWithParam<ContestModeCase> {};

TEST_P(ContestScenes, TheWardrobeIsAFreeToPlayWardrobe) {
  const ModeTable& t = GetParam().table();
  SceneLoader loader;
  std::vector<std::string> errors;
  auto scene = loader.Load(t.scene, 0, errors);
  ASSERT_NE(scene, nullptr);
  for (auto& e : errors) ADD_FAILURE() << e;
  GameObject* ctrl = scene->Find("/Controller");
  ASSERT_NE(ctrl, nullptr);
  auto* mode = ctrl->GetComponent<ContestController>();
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(ctrl->GetComponentByType(t.controller), mode);
  ASSERT_EQ(mode->categories.size(), size_t(kCategoryCount));
  int cards = 0, locked = 0, video = 0, coins = 0, both = 0, badges = 0;
  for (int c = 0; c < kCategoryCount; ++c) {
    const CategoryBinding& b = t.categories[size_t(c)];
    GameObject* panel = mode->ui().scrollers[size_t(c)];
    ASSERT_NE(panel, nullptr) << b.scroller;
    std::vector<ItemInfo*> list;
    panel->GetComponentsInChildren<ItemInfo>(list, true);
    EXPECT_GE(list.size(), 8u) << b.name;
    EXPECT_LE(list.size(), 15u) << b.name;
    // A picture (and an icon) of the mode for every card position, and the worn image on the character.
    EXPECT_EQ(mode->pictureTables[size_t(c)].size(), list.size()) << b.name;
    EXPECT_EQ(mode->IconTable(c).size(), list.size()) << b.name;
    for (const Sprite& s : mode->IconTable(c)) EXPECT_EQ(s.id.rfind(std::string(GetParam().art) + "/", 0), 0u) << s.id;
    ASSERT_NE(mode->ui().wornImages[size_t(c)], nullptr) << b.name;
    EXPECT_EQ(mode->ui().defaultImages[size_t(c)] != nullptr, b.defaultImage != nullptr) << b.name;
    EXPECT_EQ(mode->ui().specialImages[size_t(c)] != nullptr, b.specialImage != nullptr) << b.name;
    EXPECT_EQ(mode->opp().oppoImages[size_t(c)] != nullptr, b.oppoImage != nullptr) << b.name;
    GameObject* tab = mode->categories[size_t(c)];
    ASSERT_NE(tab, nullptr);
    EXPECT_NE(tab->GetChild(1)->GetComponent<Image>(), nullptr) << "tick of " << b.name;
    // The tab chooses its own category, from the wardrobe half of its view, with its strip in that half.
    auto* button = tab->GetComponent<Button>();
    ASSERT_TRUE(button && button->onClick.calls.size() == 1);
    EXPECT_EQ(button->onClick.calls[0].op, "SelectedCatagory");
    EXPECT_EQ(button->onClick.calls[0].args.get(), Json::array({c}));
    GameObject* half = b.view == View::MakeUp ? mode->ui().makeUpScrolleers : mode->ui().dressUpScroller;
    EXPECT_EQ(tab->Parent()->Parent(), half) << b.name;
    EXPECT_EQ(panel->Parent(), half) << b.name;
    for (size_t p = 0; p < list.size(); ++p) {
      ItemInfo* card = list[p];
      ++cards;
      EXPECT_TRUE(card->itemBtn && card->itemIcon && card->scoreText && card->LockIcon && card->VideoSlot &&
                  card->coinSlot && card->unlockCoins && card->hot && card->perfect && card->premium)
          << b.name << " " << p;
      // The first cards of every category are open, so every category can be tried at once.
      if (p < 2) {
        EXPECT_FALSE(card->isLocked) << b.name << " " << p;
      }
      if (card->isLocked) {
        ++locked;
        EXPECT_TRUE(card->videoUnlock || card->coinsUnlock) << "a locked card nobody can open: " << b.name << " " << p;
      }
      if (card->videoUnlock) ++video;
      if (card->coinsUnlock) {
        ++coins;
        EXPECT_GE(card->requiredCoins, 100) << b.name << " " << p;
        EXPECT_LE(card->requiredCoins, 3500) << b.name << " " << p;
      }
      if (card->videoUnlock && card->coinsUnlock) ++both;
      badges += card->isHot + card->isPerfect + card->isPremium;
    }
  }
  EXPECT_GT(cards - locked, cards / 2);  // most items open
  EXPECT_GT(video, 10);
  EXPECT_GT(coins, 10);
  EXPECT_GT(both, 3);
  EXPECT_GT(badges, 10);
  // Within each half the tabs stand in the order of their category values.
  for (GameObject* half : {mode->ui().makeUpScrolleers, mode->ui().dressUpScroller}) {
    float last = -1e9f;
    for (int c = 0; c < kCategoryCount; ++c) {
      GameObject* tab = mode->categories[size_t(c)];
      if (tab->Parent()->Parent() != half) continue;
      EXPECT_GT(tab->localPosition.x, last) << t.categories[size_t(c)].name;
      last = tab->localPosition.x;
    }
  }
  EXPECT_EQ(mode->SpecialItemCards.size(), 6u);
  EXPECT_EQ(mode->SpecialItemEnd.size(), 6u);
  EXPECT_EQ(mode->scorePartical.size(), 3u);
  EXPECT_NE(mode->totalScore->gameObject()->GetChild(0)->GetComponent<ParticleEffect>(), nullptr);
}

// The winner stands full size at the stage's centre on the result screen: her whole picture (hats reach its
// top, shoes its bottom) lies below the banner's band and above the special strip, and what would hide the
// top of a hat on her column is the top bar's header, which the judging takes away.
TEST_P(ContestScenes, TheResultShowsTheWinnerWhole) {
  SceneLoader loader;
  std::vector<std::string> errors;
  auto scene = loader.Load(GetParam().table().scene, 0, errors);
  ASSERT_NE(scene, nullptr);
  auto* mode = scene->Find("/Controller")->GetComponent<ContestController>();
  GameObject* winner = mode->CharactorMover->gameObject();
  winner->localPosition = {0, -150, 0};
  winner->localScale = {1, 1, 1};
  auto span = [](GameObject* o) {  // screen-space top and bottom, y up
    Vec2 c[4];
    o->WorldCorners(c);
    return std::pair{std::max({c[0].y, c[1].y, c[2].y, c[3].y}), std::min({c[0].y, c[1].y, c[2].y, c[3].y})};
  };
  const auto [top, bottom] = span(winner);
  EXPECT_LE(top, kScreenHeight / 2.0f - float(sdk::AdaptiveBannerHeight(kScreenWidth)));
  GameObject* strip = scene->Find("/Canvas/LevelComplete/SpecialEndRow");
  ASSERT_NE(strip, nullptr);
  EXPECT_GE(bottom, span(strip).first);
  ASSERT_NE(mode->ui().topBarHeader, nullptr);
  EXPECT_EQ(mode->ui().topBarHeader->Parent(), mode->ui().topBar);
  EXPECT_LT(span(mode->ui().topBarHeader).second, top) << "the header lies over her head";
}

// The wardrobe's special cards show up beside her once unlocked: none may lie over the home button (or over
// another), or the button is lost under a card.
TEST_P(ContestScenes, TheSpecialCardsLeaveTheHomeButtonAndEachOtherFree) {
  SceneLoader loader;
  std::vector<std::string> errors;
  auto scene = loader.Load(GetParam().table().scene, 0, errors);
  ASSERT_NE(scene, nullptr);
  auto* mode = scene->Find("/Controller")->GetComponent<ContestController>();
  auto box = [](const GameObject* o) {
    Vec2 c[4];
    o->WorldCorners(c);
    return std::array<float, 4>{std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
                                std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
  };
  auto overlap = [&](const GameObject* a, const GameObject* b) {
    const auto p = box(a), q = box(b);
    return p[0] < q[2] && q[0] < p[2] && p[1] < q[3] && q[1] < p[3];
  };
  std::vector<const GameObject*> placed{scene->Find("/Canvas/GamePlayPanel/UI_Panel/Home")};
  ASSERT_NE(placed[0], nullptr);
  for (const SpecialInfo* card : mode->SpecialItemCards) {
    ASSERT_NE(card, nullptr);
    for (const GameObject* other : placed)
      EXPECT_FALSE(overlap(card->gameObject(), other)) << card->gameObject()->Path() << " over " << other->Path();
    placed.push_back(card->gameObject());
  }
}

INSTANTIATE_TEST_SUITE_P(, ContestScenes, ::testing::ValuesIn(ContestModes()), ModeName);

// A dearer mode asks a little more for its items: the dress strip (fifteen cards with the same locks in every
// mode) costs more in all, the dearer the mode card.
TEST(ContestScenesPrices, RiseALittleWithTheModesOwnPrice) {
  std::vector<std::pair<int32_t, int>> dressStrip;  // the mode card's price, the strip's sum
  for (const auto& m : ContestModes()) {
    SceneLoader loader;
    std::vector<std::string> errors;
    auto s = loader.Load(m.table().scene, 0, errors);
    ASSERT_NE(s, nullptr) << m.name;
    auto* mode = s->Find("/Controller")->GetComponent<ContestController>();
    std::vector<ItemInfo*> cards;
    mode->ui().scrollers[size_t(FindCategory(m.table(), "Dress"))]->GetComponentsInChildren<ItemInfo>(cards, true);
    int sum = 0;
    for (ItemInfo* card : cards)
      if (card->coinsUnlock) sum += card->requiredCoins;
    dressStrip.push_back({m.table().card.price, sum});
  }
  std::sort(dressStrip.begin(), dressStrip.end());
  for (size_t i = 1; i < dressStrip.size(); ++i) {
    if (dressStrip[i].first == dressStrip[i - 1].first) continue;
    EXPECT_GT(dressStrip[i].second, dressStrip[i - 1].second) << "the mode of price " << dressStrip[i].first;
    EXPECT_LT(dressStrip[i].second, dressStrip[0].second * 3 / 2) << "only a little";
  }
}

}  // namespace
}  // namespace sd::test
