// Registers a mode's controller and records under the mode's field names: the shared fields by member,
// the per-category ones from the ModeTable through accessors, in the declaration order the game's data
// uses. Each mode's file calls these from its SD_REGISTER blocks.
#pragma once

#include <string>
#include <type_traits>

#include "contest/ContestController.h"
#include "platform/data/Registry.h"
#include "platform/engine/CharacterMover.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/CoinsAdder.h"

namespace sd {

namespace contest {
// A scroller panel may hold at most fifteen active cards: each card position indexes a fifteen-entry score
// table. Checked once the scene is built; false (with the reason) is a load error under the panel's key.
bool CheckScrollerCards(GameObject* panel, std::string& error);
// A special-card array holds at most six cards: positions past five belong to no special item.
bool CheckSpecialCards(const std::vector<SpecialInfo*>& cards, std::string& error);
}  // namespace contest

template <class U>
void RegisterContestUiElements(TypeBuilder<U>& t, const ModeTable& table) {
  t.Field("GamePlayPanel", &U::GamePlayPanel)
      .Field("RewardCollectPanel", &U::RewardCollectPanel)
      .Field("UI_Panel", &U::UI_Panel)
      .Field("AdPenl", &U::AdPenl)
      .Field("SS_Panel", &U::SS_Panel)
      .Field("aLLScrollers", &U::aLLScrollers)
      .Field("makeUpScrolleers", &U::makeUpScrolleers)
      .Field("dressUpScroller", &U::dressUpScroller)
      .Field("itemsScroller", &U::itemsScroller);
  for (int c : table.elementOrder)
    t.template FieldVia<GameObject*>(
        table.categories[size_t(c)].scroller, [c](U& u) -> GameObject*& { return u.scrollers[size_t(c)]; },
        [](U&, GameObject*& panel, std::string& error) { return contest::CheckScrollerCards(panel, error); });
  const DeclarationDetails& d = table.declarations;
  t.Field("needMoreCoins", &U::needMoreCoins)
      .Field("videoNotAvalible", &U::videoNotAvalible)
      .Field("unlockPanel", &U::unlockPanel)
      .Field("levelComplete", &U::levelComplete);
  if (d.rewardPanelAfterLevelComplete) t.Field("RewardPanenl", &U::RewardPanenl);
  t.Field("levelWin", &U::levelWin);
  if (!d.rewardPanelAfterLevelComplete) t.Field("RewardPanenl", &U::RewardPanenl);
  t.Field("levelFailed", &U::levelFailed)
      .Field("screenShotImg", &U::screenShotImg)
      .Field("photoNote", &U::photoNote)
      .Field("rewardImage", &U::rewardImage);
  for (int c : table.elementOrder)
    t.template FieldVia<Image*>(table.categories[size_t(c)].wornImage,
                                [c](U& u) -> Image*& { return u.wornImages[size_t(c)]; });
  // Default and special images in the order every mode declares them.
  for (const char* cat : {"Dress", "Hair", "LipStick", "EyeBrow", "EyeShade", "Eye"}) {
    const int c = FindCategory(table, cat);
    if (c >= 0 && table.categories[size_t(c)].defaultImage)
      t.template FieldVia<Image*>(table.categories[size_t(c)].defaultImage,
                                  [c](U& u) -> Image*& { return u.defaultImages[size_t(c)]; });
  }
  for (const char* cat : {"Dress", "Hair", "LipStick", "Purse", "NeckLace", "Eye"}) {
    const int c = FindCategory(table, cat);
    if (c >= 0 && table.categories[size_t(c)].specialImage)
      t.template FieldVia<Image*>(table.categories[size_t(c)].specialImage,
                                  [c](U& u) -> Image*& { return u.specialImages[size_t(c)]; });
  }
  t.Field("makeUpBtn", &U::makeUpBtn).Field("dressUpBtn", &U::dressUpBtn).Field("scorePanel", &U::scorePanel);
  t.Field("topBar", &U::topBar);
  t.Field("topBarHeader", &U::topBarHeader);
}

template <class O>
void RegisterContestOpponent(TypeBuilder<O>& t, const ModeTable& table) {
  t.Field("previewButton", &O::previewButton).Field("myInfo", &O::myInfo).Field("oppoInfo", &O::oppoInfo);
  for (int c : table.elementOrder)
    if (const char* name = table.categories[size_t(c)].oppoImage)
      t.template FieldVia<Image*>(name, [c](O& o) -> Image*& { return o.oppoImages[size_t(c)]; });
  t.Field("playerTotal", &O::playerTotal)
      .Field("oppoTotal", &O::oppoTotal)
      .Field("requirdCoins", &O::requirdCoins)
      .Field("unlockPanelScore", &O::unlockPanelScore);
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
template <class T>
void RegisterContestOperations(TypeBuilder<T>& t) {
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

template <class T>
void RegisterContestController(TypeBuilder<T>& t, const ModeTable& table) {
  using C = ContestController;
  t.Field("selectedItem", &T::selectedItem)
      .Field("selectedSpecialItem", &C::selectedSpecialItem)
      .Field("AvatarInMode", &C::AvatarInMode)
      .Field("oppoAvatarInMode", &C::oppoAvatarInMode)
      .Field("PlayerNameInMode", &C::PlayerNameInMode)
      .Field("oppoNameInMode", &C::oppoNameInMode)
      .Field("uIElements", &T::uIElements)
      .Field("oppElements", &T::oppElements)
      .Field("loadingPanel", &C::loadingPanel)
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
      .Field("categories", &C::categories);
  // Picture tables, each followed by its category's own icon table where it has one.
  for (int c : table.catalogueOrder) {
    const CategoryBinding& b = table.categories[size_t(c)];
    t.template FieldVia<std::vector<Sprite>>(b.pictures,
                                             [c](T& m) -> std::vector<Sprite>& { return m.pictureTables[size_t(c)]; });
    if (b.icons)
      t.template FieldVia<std::vector<Sprite>>(b.icons,
                                               [c](T& m) -> std::vector<Sprite>& { return m.iconTables[size_t(c)]; });
  }
  t.Field("botSprites", &C::botSprites)
      .Field("rivalBodySprites", &C::rivalBodySprites)
      .Field("rivalFaceSprites", &C::rivalFaceSprites)
      .Field("rivalHairSprites", &C::rivalHairSprites)
      .template FieldVia<std::vector<SpecialInfo*>>(
          "SpecialItemCards", [](T& m) -> std::vector<SpecialInfo*>& { return m.SpecialItemCards; },
          [](T&, std::vector<SpecialInfo*>& cards, std::string& e) { return contest::CheckSpecialCards(cards, e); })
      .template FieldVia<std::vector<SpecialInfo*>>(
          "SpecialItemEnd", [](T& m) -> std::vector<SpecialInfo*>& { return m.SpecialItemEnd; },
          [](T&, std::vector<SpecialInfo*>& cards, std::string& e) { return contest::CheckSpecialCards(cards, e); })
      .Field("Star", &C::Star)
      .Field("greyTickSprites", &C::greyTickSprites)
      .Field(table.declarations.greenTickField, &C::GreenTickSprites);
  for (int c : table.catalogueOrder)
    t.template FieldVia<std::vector<ItemInfo*>>(table.categories[size_t(c)].cardList,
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
    t.template FieldVia<int32_t>(table.categories[size_t(c)].wornValue,
                                 [c](T& m) -> int32_t& { return m.wornValues[size_t(c)]; });
  for (int c : table.catalogueOrder)
    if (const char* name = table.categories[size_t(c)].oppoValue)
      t.template FieldVia<int32_t>(name, [c](T& m) -> int32_t& { return m.oppoValues[size_t(c)]; });
  for (int c : table.scoreOrder)
    t.template FieldVia<std::vector<int32_t>>(table.categories[size_t(c)].scoreTable,
                                              [c](T& m) -> std::vector<int32_t>& { return m.scoreTables[size_t(c)]; });
  t.Field("SpecialScore", &C::SpecialScore);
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
  RegisterContestOperations(t);
}

// The mode's category enumeration, by the table's names.
template <class E>
bool RegisterCategoryEnum(const ModeTable& table) {
  std::vector<std::pair<std::string, int>> values;
  for (int c = 0; c < kCategoryCount; ++c) values.emplace_back(table.categories[size_t(c)].name, c);
  Registry::Get().AddEnum(typeid(E), table.categoryEnum, std::move(values));
  return true;
}

}  // namespace sd

// Registers a mode under its own names: its category enumeration, its UI and opponent records and its
// controller, all from the mode's table. One line in the mode's table file:
//   SD_REGISTER_CONTEST_MODE(CasualMode, CasualSelectedItem, CasualUiElements, CasualOpponent, CasualTable);
#define SD_REGISTER_CONTEST_MODE(Mode, Category, UiRecord, OppRecord, Table)                                        \
  [[maybe_unused]] static const bool sd_registered_enum_##Category = ::sd::RegisterCategoryEnum<Category>(Table()); \
  [[maybe_unused]] static const bool sd_registered_table_##Mode = (::sd::RegisterModeTable(Table()), true);         \
  SD_REGISTER(UiRecord) { ::sd::RegisterContestUiElements(t, Table()); }                                            \
  SD_REGISTER(OppRecord) { ::sd::RegisterContestOpponent(t, Table()); }                                             \
  SD_REGISTER(Mode) { ::sd::RegisterContestController(t, Table()); }                                                \
  static_assert(std::is_base_of_v<::sd::ContestController, Mode>, #Mode " is a contest controller")
