// Keeping a saved lock list in step with a screen's cards, the same way on every screen that has locks
// (the outfit modes' wardrobes and special items, the mode-selection cards).
//
//   1. No cards: nothing happens.
//   2. A list shorter than the cards grows by each missing card's own locked flag (the screen's data).
//      A list longer than the cards is cut to the card count (and logged): nothing reads the extra
//      entries, and left alone a damaged file's long lists would be written back at every save.
//   3. Every card then takes its locked flag from its entry.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "shell/SaveData.h"

namespace sd {

// The rule over any card type: `cardCount` cards, read and written through `getLocked` / `setLocked`.
void ReconcileLocks(LockList& list, size_t cardCount, const std::function<bool(size_t)>& getLocked,
                    const std::function<void(size_t, bool)>& setLocked);

// The usual case: a list of card pointers and the card's locked-flag member. An unset card (nullptr)
// counts as a card that starts unlocked and takes nothing back.
template <class Card>
void ReconcileLocks(LockList& list, const std::vector<Card*>& cards, bool Card::*locked) {
  ReconcileLocks(
      list, cards.size(), [&](size_t i) { return cards[i] ? cards[i]->*locked : false; },
      [&](size_t i, bool v) {
        if (cards[i]) cards[i]->*locked = v;
      });
}

}  // namespace sd
