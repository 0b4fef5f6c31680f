// The page's life: its folder in IndexedDB read before anything starts, the frames on the browser's frame
// callback, the page hidden and shown as the app going to the background and coming back, and the folder
// written back to IndexedDB whenever it changed.
#pragma once

#include <filesystem>
#include <functional>

struct SDL_Window;

namespace sd::web {

struct PageHooks {
  // Runs once `home` holds what IndexedDB kept (or nothing, on a first visit); false: the page stops.
  std::function<bool()> start;
  // One frame of the game; false: the loop ends.
  std::function<bool()> frame;
};

// Mounts `home` on IndexedDB and returns at once; start() and the frames follow from the browser's callbacks.
void RunPage(const std::filesystem::path& home, PageHooks hooks);

// Keeps `window` the size of the page (the canvas over the whole screen, at the device's pixel ratio); the
// game's portrait frame is letterboxed inside it.
void FillPage(SDL_Window* window);

// Writes what changed under `home` to IndexedDB now (the frames do it at most once a second on their own).
void FlushStorage();

}  // namespace sd::web
