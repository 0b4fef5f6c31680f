#include "shell/ReconcileLocks.h"

namespace sd {

void ReconcileLocks(LockList& list, size_t cardCount, const std::function<bool(size_t)>& getLocked,
                    const std::function<void(size_t, bool)>& setLocked) {
  if (cardCount == 0) return;
  for (size_t i = list.size(); i < cardCount; ++i) list.push_back(getLocked(i));
  for (size_t i = 0; i < cardCount; ++i) setLocked(i, list[i]);
}

}  // namespace sd
