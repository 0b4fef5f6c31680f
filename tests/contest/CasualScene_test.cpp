// The casual scene's data: it loads cleanly, and its wardrobe is what the contest expects of it.

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "contest/modes/CasualMode.h"
#include "platform/data/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"

namespace sd::test {
namespace {

// Checks the CasualMode scene data through the real SceneLoader: that it loads without errors,
// that too many cards in a category is reported, and that its wardrobe fits the tables the mode
// reads. One test takes the raw JSON from ReadScene, edits it in memory and passes it to LoadJson;
// the others load the scene by name. The loader reports problems as strings in a list, which Join
// turns into one text for searching and for failure messages.
Json ReadScene() {
  std::ifstream in(SceneLoader::DefaultAssetsDir() / "scenes" / "CasualMode.json");
  return Json::parse(in);
}

std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += l + "\n";
  return s;
}

TEST(CasualScene, LoadsWithoutErrors) {
  SceneLoader loader;
  std::vector<std::string> errors;
  auto scene = loader.Load("CasualMode", 0, errors);
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(errors.empty()) << Join(errors);
}

// The repeat entry that makes a category's cards.
Json* CardRepeat(Json& node, const std::string& panel) {
  // Searches depth first. Once the named panel is found, the repeat entry is expected among the
  // children of its children; otherwise the search goes on through every member. The result points
  // into the caller's document, so writing through it edits that document.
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

TEST(CasualScene, ACategoryOfSixteenCardsIsALoadError) {
  Json doc = ReadScene();
  Json* dress = CardRepeat(doc, "dressScroller");
  ASSERT_NE(dress, nullptr);
  (*dress)["repeat"] = 16;
  SceneLoader loader;
  std::vector<std::string> errors;
  auto scene = loader.LoadJson(doc, "CasualMode.json", "CasualMode", 0, errors);
  ASSERT_FALSE(errors.empty());
  // The message has to name both the panel and its count, so that whoever edits the scene can find
  // the category at fault.
  EXPECT_NE(Join(errors).find("dressScroller"), std::string::npos) << Join(errors);
  EXPECT_NE(Join(errors).find("16 item cards"), std::string::npos) << Join(errors);
  // Fifteen is fine.
  (*dress)["repeat"] = 15;
  // Cleared so that the errors of the sixteen-card load do not count against the fifteen-card one.
  errors.clear();
  loader.LoadJson(doc, "CasualMode.json", "CasualMode", 0, errors);
  EXPECT_TRUE(errors.empty()) << Join(errors);
}

TEST(CasualScene, TheWardrobeIsAFreeToPlayWardrobe) {
  SceneLoader loader;
  std::vector<std::string> errors;
  auto scene = loader.Load("CasualMode", 0, errors);
  ASSERT_NE(scene, nullptr);
  for (auto& e : errors) ADD_FAILURE() << e;
  GameObject* ctrl = scene->Find("/Controller");
  ASSERT_NE(ctrl, nullptr);
  auto* mode = ctrl->GetComponent<CasualMode>();
  ASSERT_NE(mode, nullptr);
  int cards = 0, locked = 0, video = 0, coins = 0, both = 0, badges = 0;
  // One index c serves the category table, scrollers, pictures, icons, worn images and tabs alike,
  // so the scene must keep them all in the table's order.
  for (int c = 0; c < kCategoryCount; ++c) {
    const CategoryBinding& b = CasualTable().categories[size_t(c)];
    GameObject* panel = mode->uIElements.scrollers[size_t(c)];
    ASSERT_NE(panel, nullptr) << b.scroller;
    std::vector<ItemInfo*> list;
    panel->GetComponentsInChildren<ItemInfo>(list, true);
    EXPECT_GE(list.size(), 8u) << b.name;
    EXPECT_LE(list.size(), 15u) << b.name;
    // A picture (and an icon) for every card position, and the worn image on the character.
    EXPECT_EQ(mode->pictureTables[size_t(c)].size(), list.size()) << b.name;
    EXPECT_EQ(mode->IconTable(c).size(), list.size()) << b.name;
    EXPECT_NE(mode->uIElements.wornImages[size_t(c)], nullptr) << b.name;
    // Compares set with not set on both sides: a default image missing where the table names one
    // fails, and so does one the table does not name. The special and rival images follow the same
    // rule.
    EXPECT_EQ(mode->uIElements.defaultImages[size_t(c)] != nullptr, b.defaultImage != nullptr) << b.name;
    EXPECT_EQ(mode->uIElements.specialImages[size_t(c)] != nullptr, b.specialImage != nullptr) << b.name;
    EXPECT_EQ(mode->oppElements.oppoImages[size_t(c)] != nullptr, b.oppoImage != nullptr) << b.name;
    ASSERT_EQ(mode->categories.size(), size_t(kCategoryCount));
    GameObject* tab = mode->categories[size_t(c)];
    ASSERT_NE(tab, nullptr);
    // Parts of a tab are found by position, with the tick at child 1, so reordering the children
    // in the scene breaks this.
    EXPECT_NE(tab->GetChild(1)->GetComponent<Image>(), nullptr) << "tick of " << b.name;
    // The tab chooses its own category.
    auto* button = tab->GetComponent<Button>();
    ASSERT_TRUE(button && button->onClick.calls.size() == 1);
    EXPECT_EQ(button->onClick.calls[0].op, "SelectedCatagory");
    // The button passes its own index as the sole argument; the third tab, for instance, must
    // carry [2].
    EXPECT_EQ(button->onClick.calls[0].args, Json::array({c}));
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
        EXPECT_LE(card->requiredCoins, 3000) << b.name << " " << p;
      }
      // These cards are also in the video and coins counts, so the three totals overlap.
      if (card->videoUnlock && card->coinsUnlock) ++both;
      // Each flag adds 0 or 1, so a card that is both hot and premium counts as two badges.
      badges += card->isHot + card->isPerfect + card->isPremium;
    }
  }
  // The half is an integer division: of 41 cards at least 21 must be open, so 20 may be locked.
  EXPECT_GT(cards - locked, cards / 2);  // most items open
  EXPECT_GT(video, 10);
  EXPECT_GT(coins, 10);
  EXPECT_GT(both, 3);
  EXPECT_GT(badges, 10);
  EXPECT_EQ(mode->SpecialItemCards.size(), 6u);
  EXPECT_EQ(mode->SpecialItemEnd.size(), 6u);
  EXPECT_EQ(mode->scorePartical.size(), 3u);
  EXPECT_NE(mode->totalScore->gameObject()->GetChild(0)->GetComponent<ParticleEffect>(), nullptr);
}

}  // namespace
}  // namespace sd::test
