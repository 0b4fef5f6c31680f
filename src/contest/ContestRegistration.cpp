/*
 * Binds the contest's scene field names and operation names to C++ members, so that one set of
 * code serves each mode although the modes name and order their fields differently. A ModeTable
 * supplies the names and the registration orders, while the members behind them are arrays indexed
 * by category value, whatever order the names arrive in. The Describe functions fill a TypeBuilder
 * for the UI record, the opponent record and the controller. Some bindings carry one of the Check
 * functions, which refuse a value by returning false and filling an error text. The controller is
 * described in two calls, head and body, and the body adds the operations itself.
 */
#include "contest/ContestRegistration.h"

#include <nlohmann/json.hpp>

#include "platform/engine/CharacterMover.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/CoinsAdder.h"

namespace sd::contest {

// Counts the ItemInfo components found under the panel rather than reading a list, so a card added
// to the scroller counts without being registered elsewhere. An unset panel passes, since a
// reference may be left empty. `error` is written only on refusal, so callers must go by the
// return value.
bool CheckScrollerCards(GameObject* panel, std::string& error) {
  if (!panel) return true;
  std::vector<ItemInfo*> cards;
  panel->GetComponentsInChildren<ItemInfo>(cards, false);
  // The limit is inclusive: exactly kMaxCards cards pass and one more is refused.
  if (cards.size() <= size_t(kMaxCards)) return true;
  error = "'" + panel->Path() + "' holds " + std::to_string(cards.size()) + " item cards; a category takes at most " +
          std::to_string(kMaxCards);
  return false;
}

// Looks at the length of the list alone; null entries count like the others and are not reported
// here.
bool CheckSpecialCards(const std::vector<SpecialInfo*>& cards, std::string& error) {
  if (cards.size() <= size_t(kSpecialCount)) return true;
  error = std::to_string(cards.size()) + " special cards; a special row takes at most " + std::to_string(kSpecialCount);
  return false;
}

namespace {
// Opens an error with the README rule that was broken. The result ends in a colon and a space, so
// the caller appends the detail directly.
std::string Rule(const char* rule) {
  return std::string("breaks the rule '") + rule + "' (assets/scenes/contest/README.md): ";
}
}  // namespace

// Ensures that a tab's position in the list equals the category value it opens, because the rest
// of the contest's tables are indexed by that same value. The first tab that does not fit is
// reported by index and category name, and the later ones are not examined.
bool CheckTabs(const ModeTable& table, const std::vector<GameObject*>& tabs, std::string& error) {
  // The count must match exactly. This also keeps the indexing by `c` in the loop below within the
  // list.
  if (tabs.size() != size_t(kCategoryCount)) {
    error = Rule("tabs by category value") + std::to_string(tabs.size()) + " tabs for " +
            std::to_string(kCategoryCount) + " categories";
    return false;
  }
  for (int c = 0; c < kCategoryCount; ++c) {
    const GameObject* tab = tabs[size_t(c)];
    // A null tab and a tab without a Button both end up with no button, so `opens` stays false and
    // both get the same error as a wrongly wired tab.
    const Button* button = tab ? tab->GetComponent<Button>() : nullptr;
    // One matching call is enough, so a tab may do other things on click as well. The argument
    // tests run from left to right and must keep that order: the JSON value is known to be an
    // array of one integer before it is read as an int. For example, the tab at index 3 passes
    // with SelectedCatagory(3), but is refused with SelectedCatagory(4) or with the text "3".
    bool opens = false;
    if (button)
      for (const BoundCall& call : button->onClick.calls)
        opens |= call.op == "SelectedCatagory" && call.args.get().is_array() && call.args.get().size() == 1 &&
                 call.args.get()[0].is_number_integer() && call.args.get()[0].get<int>() == c;
    if (!opens) {
      error = Rule("tabs by category value") + "categories[" + std::to_string(c) + "] (" +
              table.categories[size_t(c)].name + ") is not a tab calling SelectedCatagory(" + std::to_string(c) + ")";
      return false;
    }
  }
  return true;
}

// Every picture that is set must have an id beginning with the mode's own art folder. Empty
// entries are skipped, so a table may have gaps without losing its index positions.
bool CheckArtFolder(const ModeTable& table, const std::vector<Sprite>& pictures, std::string& error) {
  // The closing slash makes the prefix match a whole folder name: with art "a/b", the id "a/b/1"
  // passes and "a/b2/1" does not.
  const std::string folder = std::string(table.art) + "/";
  for (size_t i = 0; i < pictures.size(); ++i) {
    if (pictures[i].empty() || pictures[i].id.starts_with(folder)) continue;
    error =
        Rule("one art folder") + "[" + std::to_string(i) + "] is '" + pictures[i].id + "', not a picture of " + folder;
    return false;
  }
  return true;
}

// ---- the registration of every mode, compiled once for the base types ----

void DescribeUiElements(TypeBuilder<ContestUiElements>& t, const ModeTable& table) {
  using U = ContestUiElements;
  t.Field("GamePlayPanel", &U::GamePlayPanel)
      .Field("RewardCollectPanel", &U::RewardCollectPanel)
      .Field("UI_Panel", &U::UI_Panel)
      .Field("AdPenl", &U::AdPenl)
      .Field("SS_Panel", &U::SS_Panel)
      .Field("aLLScrollers", &U::aLLScrollers)
      .Field("makeUpScrolleers", &U::makeUpScrolleers)
      .Field("dressUpScroller", &U::dressUpScroller)
      .Field("itemsScroller", &U::itemsScroller);
  // Each accessor captures `c` by value, since it is called after the loop has moved on. The
  // registered name comes from the mode's table, but the slot is always the category value. The
  // card limit is attached here, to the scroller panel.
  for (int c : table.elementOrder)
    t.FieldVia<GameObject*>(
        table.categories[size_t(c)].scroller, [c](U& u) -> GameObject*& { return u.scrollers[size_t(c)]; },
        [](U&, GameObject*& panel, std::string& error) { return contest::CheckScrollerCards(panel, error); });
  const DeclarationDetails& d = table.declarations;
  t.Field("needMoreCoins", &U::needMoreCoins)
      .Field("videoNotAvalible", &U::videoNotAvalible)
      .Field("unlockPanel", &U::unlockPanel)
      .Field("levelComplete", &U::levelComplete);
  // Exactly one of the two conditions around levelWin holds, so RewardPanenl is registered once,
  // either before or after it, as the mode declares it.
  if (d.rewardPanelAfterLevelComplete) t.Field("RewardPanenl", &U::RewardPanenl);
  t.Field("levelWin", &U::levelWin);
  if (!d.rewardPanelAfterLevelComplete) t.Field("RewardPanenl", &U::RewardPanenl);
  t.Field("levelFailed", &U::levelFailed)
      .Field("screenShotImg", &U::screenShotImg)
      .Field("photoNote", &U::photoNote)
      .Field("rewardImage", &U::rewardImage);
  for (int c : table.elementOrder)
    t.FieldVia<Image*>(table.categories[size_t(c)].wornImage, [c](U& u) -> Image*& { return u.wornImages[size_t(c)]; });
  // Default and special images in the order every mode declares them.
  for (const char* cat : {"Dress", "Hair", "LipStick", "EyeBrow", "EyeShade", "Eye"}) {
    // FindCategory gives a negative value when the mode has no such category. That has to be
    // tested before the cast, because -1 turned into size_t would index far outside the table. A
    // category without a default image in the table gets no field.
    const int c = FindCategory(table, cat);
    if (c >= 0 && table.categories[size_t(c)].defaultImage)
      t.FieldVia<Image*>(table.categories[size_t(c)].defaultImage,
                         [c](U& u) -> Image*& { return u.defaultImages[size_t(c)]; });
  }
  // Not the same list as for the defaults: Purse and NeckLace stand in place of EyeBrow and
  // EyeShade, so both lists need attention when a category is added.
  for (const char* cat : {"Dress", "Hair", "LipStick", "Purse", "NeckLace", "Eye"}) {
    const int c = FindCategory(table, cat);
    if (c >= 0 && table.categories[size_t(c)].specialImage)
      t.FieldVia<Image*>(table.categories[size_t(c)].specialImage,
                         [c](U& u) -> Image*& { return u.specialImages[size_t(c)]; });
  }
  t.Field("makeUpBtn", &U::makeUpBtn).Field("dressUpBtn", &U::dressUpBtn).Field("scorePanel", &U::scorePanel);
  t.Field("topBar", &U::topBar);
  t.Field("topBarHeader", &U::topBarHeader);
}

void DescribeOpponent(TypeBuilder<ContestOpponent>& t, const ModeTable& table) {
  using O = ContestOpponent;
  t.Field("previewButton", &O::previewButton).Field("myInfo", &O::myInfo).Field("oppoInfo", &O::oppoInfo);
  // A null name means the category has no opponent image in this mode; its slot in oppoImages then
  // keeps its initial null.
  for (int c : table.elementOrder)
    if (const char* name = table.categories[size_t(c)].oppoImage)
      t.FieldVia<Image*>(name, [c](O& o) -> Image*& { return o.oppoImages[size_t(c)]; });
  t.Field("playerTotal", &O::playerTotal)
      .Field("oppoTotal", &O::oppoTotal)
      .Field("requirdCoins", &O::requirdCoins)
      .Field("unlockPanelScore", &O::unlockPanelScore);
  // Both badges are registered either way; the table decides only which comes first.
  if (table.declarations.hotBeforePerfect)
    t.Field("hot", &O::hot).Field("perfect", &O::perfect);
  else
    t.Field("perfect", &O::perfect).Field("hot", &O::hot);
  t.Field("premium", &O::premium).Field("ItemIcon", &O::ItemIcon);
  // Ours, beyond the declared fields: the balance on the unlock panel, both totals on the result screen.
  t.Field("unlockPanelBalance", &O::unlockPanelBalance)
      .Field("playerFinalTotal", &O::playerFinalTotal)
      .Field("oppoFinalTotal", &O::oppoFinalTotal);
}

// Operations whose arguments are constants a button or the runner can pass.
void DescribeOperations(TypeBuilder<ContestController>& t) {
  using T = ContestController;
  // These strings are what a button's bound call names, spelling included. CheckTabs compares
  // against "SelectedCatagory" literally, so renaming that operation means changing it there and
  // in the scenes too.
  t.Op("SelectedCatagory", &T::SelectedCatagory)
      .Op("MakeUp", &T::MakeUp)
      .Op("SelectItem", &T::SelectItem)
      .Op("UnEquipItem", &T::UnEquipItem)
      .Op("ItemStatus", &T::ItemStatus)
      .Op("DisableScrollers", &T::DisableScrollers)
      .Op("particalmove", &T::particalmove)
      .Op("GetItemsInfo", &T::GetItemsInfo)
      .Op("SetInitialValues", &T::SetInitialValues)
      .Op("Exit", &T::Exit)
      .Op("Back", &T::Back)
      .Op("LoadingScene", &T::LoadingScene)
      .Op("AdDelay", &T::AdDelay)
      .Op("CanShowTrue", &T::CanShowTrue)
      .Op("Play", &T::Play)
      .Op("CloseUnlockPanel", &T::CloseUnlockPanel)
      .Op("CoinUnlock", &T::CoinUnlock)
      .Op("UnlockSingleItem", &T::UnlockSingleItem)
      .Op("CheckVideoStatus", &T::CheckVideoStatus)
      .Op("videoPanelOf", &T::videoPanelOf)
      .Op("GetRewardedCoins", &T::GetRewardedCoins)
      .Op("NeedMoreCoins", &T::NeedMoreCoins)
      .Op("OnRewardedVideoComplete", &T::OnRewardedVideoComplete)
      .Op("AddCoins", &T::AddCoins)
      .Op("CheckInterstitialAD", &T::CheckInterstitialAD)
      .Op("ShowInterstitialAD", &T::ShowInterstitialAD)
      .Op("ShowSpecialItem", &T::ShowSpecialItem)
      .Op("SpecialItemSelect", &T::SpecialItemSelect)
      .Op("SelectSpecialItem", &T::SelectSpecialItem)
      .Op("WearSpecialItem", &T::WearSpecialItem)
      .Op("UnlockSpecialItems", &T::UnlockSpecialItems)
      .Op("SpecialParticalPlay", &T::SpecialParticalPlay)
      .Op("CloseRewardCollectPanel", &T::CloseRewardCollectPanel)
      .Op("Preview", &T::Preview)
      .Op("PreviewAnim", &T::PreviewAnim)
      .Op("Submit", &T::Submit)
      .Op("DressUpOpponent", &T::DressUpOpponent)
      .Op("StartComparing", &T::StartComparing)
      .Op("cheerUp", &T::cheerUp)
      .Op("TakeScreenShot", &T::TakeScreenShot)
      .Op("TakeScreenShotNow", &T::TakeScreenShotNow)
      .Op("DownloadImage", &T::DownloadImage)
      .Op("PictureSaved", &T::PictureSaved)
      .Op("Sharing", &T::Sharing)
      .Op("TakeScreenShotAndShare", &T::TakeScreenShotAndShare);
}

// Takes no table because these names are the same in every mode. DescribeControllerBody does not
// call this, so a full description of the controller needs both.
void DescribeControllerHead(TypeBuilder<ContestController>& t) {
  using C = ContestController;
  t.Field("selectedSpecialItem", &C::selectedSpecialItem)
      .Field("AvatarInMode", &C::AvatarInMode)
      .Field("oppoAvatarInMode", &C::oppoAvatarInMode)
      .Field("PlayerNameInMode", &C::PlayerNameInMode)
      .Field("playerNameOnPlates", &C::playerNameOnPlates)
      .Field("oppoNameInMode", &C::oppoNameInMode);
}

// Registers the controller's remaining fields and then its operations. The checks for tabs and
// pictures capture `table` by reference, so the ModeTable passed in must outlive every use of
// them; a temporary table would leave them dangling.
void DescribeControllerBody(TypeBuilder<ContestController>& t, const ModeTable& table) {
  using C = ContestController;
  using T = ContestController;
  t.Field("loadingPanel", &C::loadingPanel)
      .Field("fillBar", &C::fillBar)
      .Field("GamePanel", &C::GamePanel)
      .Field("exitPanel", &C::exitPanel)
      .Field("preViewPanel", &C::preViewPanel)
      .Field("judgementPanel", &C::judgementPanel)
      .Field("CharactorMover", &C::CharactorMover)
      .Field("OpponentMover", &C::OpponentMover)
      .Field("coinsAdder", &C::coinsAdder)
      .Field("TotalCoins", &C::TotalCoins)
      .Field("totalScore", &C::totalScore)
      .Field("Confetti", &C::Confetti)
      .Field("scorePartical", &C::scorePartical)
      .FieldVia<std::vector<GameObject*>>(
          "categories", [](T& m) -> std::vector<GameObject*>& { return m.categories; },
          [&table](T&, std::vector<GameObject*>& tabs, std::string& e) { return contest::CheckTabs(table, tabs, e); });
  // Picture tables, each followed by its category's own icon table where it has one.
  for (int c : table.catalogueOrder) {
    const CategoryBinding& b = table.categories[size_t(c)];
    // One check serves both the picture table and the icon table of the category, so icons must
    // come from the same art folder as the pictures.
    auto inArtFolder = [&table](T&, std::vector<Sprite>& pictures, std::string& e) {
      return contest::CheckArtFolder(table, pictures, e);
    };
    t.FieldVia<std::vector<Sprite>>(
        b.pictures, [c](T& m) -> std::vector<Sprite>& { return m.pictureTables[size_t(c)]; }, inArtFolder);
    // Categories without icons of their own register no icon field, and their entry in iconTables
    // is not bound to any name.
    if (b.icons)
      t.FieldVia<std::vector<Sprite>>(
          b.icons, [c](T& m) -> std::vector<Sprite>& { return m.iconTables[size_t(c)]; }, inArtFolder);
  }
  // The bot and rival sprites are bound without the art folder check. The two special card lists
  // are measured separately, each against kSpecialCount, not by their sum. The green tick's field
  // name comes from the table, while its member is the same for each mode.
  t.Field("botSprites", &C::botSprites)
      .Field("rivalBodySprites", &C::rivalBodySprites)
      .Field("rivalFaceSprites", &C::rivalFaceSprites)
      .Field("rivalHairSprites", &C::rivalHairSprites)
      .FieldVia<std::vector<SpecialInfo*>>(
          "SpecialItemCards", [](T& m) -> std::vector<SpecialInfo*>& { return m.SpecialItemCards; },
          [](T&, std::vector<SpecialInfo*>& cards, std::string& e) { return contest::CheckSpecialCards(cards, e); })
      .FieldVia<std::vector<SpecialInfo*>>(
          "SpecialItemEnd", [](T& m) -> std::vector<SpecialInfo*>& { return m.SpecialItemEnd; },
          [](T&, std::vector<SpecialInfo*>& cards, std::string& e) { return contest::CheckSpecialCards(cards, e); })
      .Field("Star", &C::Star)
      .Field("starsRule", &C::starsRule)
      .Field("greyTickSprites", &C::greyTickSprites)
      .Field(table.declarations.greenTickField, &C::GreenTickSprites);
  for (int c : table.catalogueOrder)
    t.FieldVia<std::vector<ItemInfo*>>(table.categories[size_t(c)].cardList,
                                       [c](T& m) -> std::vector<ItemInfo*>& { return m.cardLists[size_t(c)]; });
  t.Field("specialList", &C::specialList)
      .Field("tempItem", &C::tempItem)
      .Field("tempSpecialItem", &C::tempSpecialItem)
      .Field("selectedIndex", &C::selectedIndex)
      .Field("catindex", &C::catindex)
      .Field("ADTime", &C::ADTime)
      .Field("IsDressTrue", &C::IsDressTrue)
      .Field("IsHairTrue", &C::IsHairTrue)
      .Field("IsLipsTrue", &C::IsLipsTrue)
      .Field("IsNecklacetrue", &C::IsNecklacetrue)
      .Field("canShowInterstitial", &C::canShowInterstitial);
  for (int c : table.catalogueOrder)
    t.FieldVia<int32_t>(table.categories[size_t(c)].wornValue,
                        [c](T& m) -> int32_t& { return m.wornValues[size_t(c)]; });
  // Opponent values are optional per category, unlike the worn values above, which are registered
  // for each entry of catalogueOrder.
  for (int c : table.catalogueOrder)
    if (const char* name = table.categories[size_t(c)].oppoValue)
      t.FieldVia<int32_t>(name, [c](T& m) -> int32_t& { return m.oppoValues[size_t(c)]; });
  // Scores follow an order of their own, yet still land by category value: if scoreOrder began
  // with 4, the first name registered would fill scoreTables[4].
  for (int c : table.scoreOrder)
    t.FieldVia<std::vector<int32_t>>(table.categories[size_t(c)].scoreTable,
                                     [c](T& m) -> std::vector<int32_t>& { return m.scoreTables[size_t(c)]; });
  t.Field("SpecialScore", &C::SpecialScore);
  // Only the order of these two fields differs between modes; both are always present.
  if (table.declarations.rewardedEndBeforeCanShowAd)
    t.Field("CanShowAdRewardedEnd", &C::CanShowAdRewardedEnd).Field("CanShowAd", &C::CanShowAd);
  else
    t.Field("CanShowAd", &C::CanShowAd).Field("CanShowAdRewardedEnd", &C::CanShowAdRewardedEnd);
  t.Field("adelay", &C::adelay)
      .Field("rewardType", &C::rewardType)
      .Field("DressUpPos", &C::DressUpPos)
      .Field("MakeUpPos", &C::MakeUpPos)
      .Field("moveindex", &C::moveindex)
      .Field("playerTotal", &C::playerTotal)
      .Field("opTotal", &C::opTotal)
      .Field("isplayerTurn", &C::isplayerTurn)
      .Field("soundindex", &C::soundindex)
      .Field("particalindex", &C::particalindex);
  DescribeOperations(t);
}

}  // namespace sd::contest
