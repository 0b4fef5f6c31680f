#include "platform/engine/AppEvents.h"

namespace sd::AppEvents {

namespace {
// A handful is plenty; a flood of drops keeps the first ones.
constexpr size_t kMaxPending = 8;
std::deque<std::filesystem::path>& Pending() {
  static std::deque<std::filesystem::path> files;
  return files;
}
}  // namespace

void PostOpenFile(std::filesystem::path file) {
  if (Pending().size() < kMaxPending) Pending().push_back(std::move(file));
}

std::optional<std::filesystem::path> TakeOpenFile() {
  if (Pending().empty()) return std::nullopt;
  std::filesystem::path f = std::move(Pending().front());
  Pending().pop_front();
  return f;
}

bool HasOpenFile() { return !Pending().empty(); }
void ClearOpenFiles() { Pending().clear(); }

Event<Shortcut>& Shortcuts() {
  static Event<Shortcut> e;
  return e;
}

}  // namespace sd::AppEvents
