// What the desktop hands the game besides the pointer: files opened with the game (dropped on the window
// or named on the command line) and the edit shortcuts. Backends post them; the game takes them on the loop.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>

#include "platform/engine/Event.h"

namespace sd {

enum class Shortcut { Undo, Redo };

namespace AppEvents {

// Files wait here until a screen that can open them takes them.
void PostOpenFile(std::filesystem::path file);
std::optional<std::filesystem::path> TakeOpenFile();
bool HasOpenFile();
void ClearOpenFiles();

// Fired on the loop when the player presses a shortcut.
Event<Shortcut>& Shortcuts();

}  // namespace AppEvents
}  // namespace sd
