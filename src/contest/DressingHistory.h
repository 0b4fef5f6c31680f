// Undo and redo of dressing: the looks worn in a contest, from its start, and where the player stands
// among them. A new wear after an undo drops the looks that could have been redone.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "contest/Look.h"

namespace sd {

class DressingHistory {
 public:
  // Long enough for any contest; past it the oldest steps go (a contest's start is then out of reach).
  static constexpr size_t kMaxSteps = 1000;

  void Reset(const WornLook& start);
  // Records the look now worn; false when it is the one already current.
  bool Record(const WornLook& now);
  std::optional<WornLook> Undo();
  std::optional<WornLook> Redo();
  bool CanUndo() const { return index_ > 0; }
  bool CanRedo() const { return index_ + 1 < looks_.size(); }
  size_t size() const { return looks_.size(); }
  size_t index() const { return index_; }

 private:
  std::vector<WornLook> looks_{WornLook{}};
  size_t index_ = 0;
};

}  // namespace sd
