// Registers a mode's controller and records under the mode's field names: the shared fields by member,
// the per-category ones from the ModeTable through accessors, in the declaration order the game's data
// uses. Each mode's file calls these from its SD_REGISTER blocks.
#pragma once

#include <string>
#include <type_traits>

#include "contest/ContestController.h"
#include "platform/data/Registry.h"

namespace sd {

namespace contest {
// A scroller panel may hold at most fifteen active cards: each card position indexes a fifteen-entry score
// table. Checked once the scene is built; false (with the reason) is a load error under the panel's key.
bool CheckScrollerCards(GameObject* panel, std::string& error);
// A special-card array holds at most six cards: positions past five belong to no special item.
bool CheckSpecialCards(const std::vector<SpecialInfo*>& cards, std::string& error);
// The rules of a mode's scene (assets/scenes/contest/README.md), checked as it loads; the error names the rule.
// `categories` holds the eighteen tabs by category value, each calling SelectedCatagory with its own value.
bool CheckTabs(const ModeTable& table, const std::vector<GameObject*>& tabs, std::string& error);
// Every picture of a picture or icon table is one of the mode's art folder ("<art>/...").
bool CheckArtFolder(const ModeTable& table, const std::vector<Sprite>& pictures, std::string& error);

// Each mode's records and controller are described through their base types (TypeBuilder::AsBase), by
// functions compiled once in ContestRegistration.cpp, under the mode's own names from its table; only the
// three fields of the mode's own types (its enumeration, its two records) are written per mode.
void DescribeUiElements(TypeBuilder<ContestUiElements>& t, const ModeTable& table);
void DescribeOpponent(TypeBuilder<ContestOpponent>& t, const ModeTable& table);
// The controller's fields between `selectedItem` and `uIElements`, and those after `oppElements` with the
// operations.
void DescribeControllerHead(TypeBuilder<ContestController>& t);
void DescribeControllerBody(TypeBuilder<ContestController>& t, const ModeTable& table);
}  // namespace contest

template <class U>
void RegisterContestUiElements(TypeBuilder<U>& t, const ModeTable& table) {
  TypeBuilder<ContestUiElements> base = t.template AsBase<ContestUiElements>();
  contest::DescribeUiElements(base, table);
}

template <class O>
void RegisterContestOpponent(TypeBuilder<O>& t, const ModeTable& table) {
  TypeBuilder<ContestOpponent> base = t.template AsBase<ContestOpponent>();
  contest::DescribeOpponent(base, table);
}

template <class T>
void RegisterContestController(TypeBuilder<T>& t, const ModeTable& table) {
  TypeBuilder<ContestController> base = t.template AsBase<ContestController>();
  t.Field("selectedItem", &T::selectedItem);
  contest::DescribeControllerHead(base);
  t.Field("uIElements", &T::uIElements).Field("oppElements", &T::oppElements);
  contest::DescribeControllerBody(base, table);
}

// The mode's category enumeration, by the table's names.
template <class E>
bool RegisterCategoryEnum(const ModeTable& table) {
  // A category's number is its index in the table, so the name at categories[3] is registered with
  // the value 3. The enumerators of E must therefore stand in the table's order; otherwise a name
  // read from data would select a different category. The function returns true so that the macro
  // can run it as the initialiser of a static constant.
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
