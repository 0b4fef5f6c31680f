// What the desktop hands the game besides the pointer: files opened with the game (dropped on the window
// or named on the command line) and the edit shortcuts. Backends post them; the game takes them on the loop.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Event.h"

namespace sd {

// Back is Escape: it leaves the panel that is open, as its close button does.
enum class Shortcut { Undo, Redo, Back };

namespace AppEvents {

// Files wait here until a screen that can open them takes them.
void PostOpenFile(std::filesystem::path file);
std::optional<std::filesystem::path> TakeOpenFile();
bool HasOpenFile();
void ClearOpenFiles();  // the held one too
// A file one screen took and set aside for another (named as the game names its screens): the latest one
// held waits, and the one it replaced is returned, so the game can say it was let go.
std::optional<std::filesystem::path> HoldOpenFile(std::filesystem::path file, std::string forScreen);
std::optional<std::filesystem::path> TakeHeldFile(std::string_view forScreen);

// Fired on the loop when the player presses a shortcut.
Event<Shortcut>& Shortcuts();

}  // namespace AppEvents
}  // namespace sd
