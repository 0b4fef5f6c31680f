/*
 * Keeps the looks in one list with an index on the current one: Record cuts the list behind the
 * index and appends, while Undo and Redo only move the index. The list is never empty, so
 * looks_[index_] is always valid.
 */
#include "contest/DressingHistory.h"

namespace sd {

void DressingHistory::Reset(const WornLook& start) {
  looks_.assign(1, start);
  index_ = 0;
}

bool DressingHistory::Record(const WornLook& now) {
  if (looks_[index_] == now) return false;
  looks_.resize(index_ + 1);
  looks_.push_back(now);
  // The list grows by one per call, so dropping one look is enough; the index is then taken from
  // the new size.
  if (looks_.size() > kMaxSteps) looks_.erase(looks_.begin());
  index_ = looks_.size() - 1;
  return true;
}

std::optional<WornLook> DressingHistory::Undo() {
  if (!CanUndo()) return std::nullopt;
  return looks_[--index_];
}

std::optional<WornLook> DressingHistory::Redo() {
  if (!CanRedo()) return std::nullopt;
  return looks_[++index_];
}

}  // namespace sd
