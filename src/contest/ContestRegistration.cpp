/*
 * Counts the cards bound to a scroller panel or a special row and, when there are more than the
 * limit, returns false with the count and the limit in error; on success error stays untouched.
 */
#include "contest/ContestRegistration.h"

namespace sd::contest {

bool CheckScrollerCards(GameObject* panel, std::string& error) {
  // A panel left unset has nothing to count, so it passes.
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

}  // namespace sd::contest
