/*
 * Settles the list's length before touching the cards, because the final loop reads one entry per
 * card.
 */
#include "shell/ReconcileLocks.h"

#include <string>

#include "platform/services/Log.h"

namespace sd {

void ReconcileLocks(LockList& list, size_t cardCount, const std::function<bool(size_t)>& getLocked,
                    const std::function<void(size_t, bool)>& setLocked) {
  // Without this return, a screen with no cards would cut the list to nothing and lose the saved
  // locks.
  if (cardCount == 0) return;
  if (list.size() > cardCount) {
    Log::Warning("Saved lock list of " + std::to_string(list.size()) + " entries cut to the " +
                 std::to_string(cardCount) + " cards it describes");
    list.resize(cardCount);
  }
  for (size_t i = list.size(); i < cardCount; ++i) list.push_back(getLocked(i));
  for (size_t i = 0; i < cardCount; ++i) setLocked(i, list[i]);
}

}  // namespace sd
