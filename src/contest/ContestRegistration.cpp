#include "contest/ContestRegistration.h"

#include "platform/ui/Button.h"

namespace sd::contest {

bool CheckScrollerCards(GameObject* panel, std::string& error) {
  if (!panel) return true;
  std::vector<ItemInfo*> cards;
  panel->GetComponentsInChildren<ItemInfo>(cards, false);
  if (cards.size() <= size_t(kMaxCards)) return true;
  error = "'" + panel->Path() + "' holds " + std::to_string(cards.size()) + " item cards; a category takes at most " +
          std::to_string(kMaxCards);
  return false;
}

bool CheckSpecialCards(const std::vector<SpecialInfo*>& cards, std::string& error) {
  if (cards.size() <= size_t(kSpecialCount)) return true;
  error = std::to_string(cards.size()) + " special cards; a special row takes at most " + std::to_string(kSpecialCount);
  return false;
}

namespace {
std::string Rule(const char* rule) {
  return std::string("breaks the rule '") + rule + "' (assets/scenes/contest/README.md): ";
}
}  // namespace

bool CheckTabs(const ModeTable& table, const std::vector<GameObject*>& tabs, std::string& error) {
  if (tabs.size() != size_t(kCategoryCount)) {
    error = Rule("tabs by category value") + std::to_string(tabs.size()) + " tabs for " +
            std::to_string(kCategoryCount) + " categories";
    return false;
  }
  for (int c = 0; c < kCategoryCount; ++c) {
    const GameObject* tab = tabs[size_t(c)];
    const Button* button = tab ? tab->GetComponent<Button>() : nullptr;
    bool opens = false;
    if (button)
      for (const BoundCall& call : button->onClick.calls)
        opens |= call.op == "SelectedCatagory" && call.args.is_array() && call.args.size() == 1 &&
                 call.args[0].is_number_integer() && call.args[0].get<int>() == c;
    if (!opens) {
      error = Rule("tabs by category value") + "categories[" + std::to_string(c) + "] (" +
              table.categories[size_t(c)].name + ") is not a tab calling SelectedCatagory(" + std::to_string(c) + ")";
      return false;
    }
  }
  return true;
}

bool CheckArtFolder(const ModeTable& table, const std::vector<Sprite>& pictures, std::string& error) {
  const std::string folder = std::string(table.art) + "/";
  for (size_t i = 0; i < pictures.size(); ++i) {
    if (pictures[i].empty() || pictures[i].id.starts_with(folder)) continue;
    error =
        Rule("one art folder") + "[" + std::to_string(i) + "] is '" + pictures[i].id + "', not a picture of " + folder;
    return false;
  }
  return true;
}

}  // namespace sd::contest
