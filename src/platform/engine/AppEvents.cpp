/*
 * Keeps two process-wide stores behind function-local statics: a first-in, first-out queue of
 * opened files and a single slot for a file set aside for a named screen. Taking from either moves
 * the path out, so each file is delivered once. Nothing here locks.
 */
#include "platform/engine/AppEvents.h"

namespace sd::AppEvents {

namespace {
// A handful is plenty; a flood of drops keeps the first ones.
constexpr size_t kMaxPending = 8;
std::deque<std::filesystem::path>& Pending() {
  static std::deque<std::filesystem::path> files;
  return files;
}
struct Held {
  std::filesystem::path file;
  std::string screen;
};
std::optional<Held>& HeldFile() {
  static std::optional<Held> held;
  return held;
}
}  // namespace

void PostOpenFile(std::filesystem::path file) {
  // With eight waiting, a ninth path is dropped without a word to the caller.
  if (Pending().size() < kMaxPending) Pending().push_back(std::move(file));
}

std::optional<std::filesystem::path> TakeOpenFile() {
  if (Pending().empty()) return std::nullopt;
  std::filesystem::path f = std::move(Pending().front());
  Pending().pop_front();
  return f;
}

bool HasOpenFile() { return !Pending().empty(); }
void ClearOpenFiles() {
  Pending().clear();
  HeldFile().reset();
}

std::optional<std::filesystem::path> HoldOpenFile(std::filesystem::path file, std::string forScreen) {
  std::optional<std::filesystem::path> replaced;
  // Holding the same path again returns nothing, since no file was let go; the slot still takes
  // the new screen name.
  if (HeldFile() && HeldFile()->file != file) replaced = std::move(HeldFile()->file);
  HeldFile() = Held{std::move(file), std::move(forScreen)};
  return replaced;
}

std::optional<std::filesystem::path> TakeHeldFile(std::string_view forScreen) {
  // A screen asking for another's file gets nothing and leaves it held.
  if (!HeldFile() || HeldFile()->screen != forScreen) return std::nullopt;
  std::filesystem::path f = std::move(HeldFile()->file);
  HeldFile().reset();
  return f;
}

Event<Shortcut>& Shortcuts() {
  static Event<Shortcut> e;
  return e;
}

}  // namespace sd::AppEvents
