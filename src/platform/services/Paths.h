// The game's folders: persistent data (save file, log, analytics), cache (shared pictures), config (prefs.json)
// and the pictures root (the gallery's albums live under it).
#pragma once

#include <filesystem>
#include <string>

namespace sd {

struct Paths {
  std::filesystem::path data;
  std::filesystem::path cache;
  std::filesystem::path config;
  std::filesystem::path pictures;

  // Desktop defaults: $XDG_DATA_HOME (or ~/.local/share)/StyleDuel, $XDG_CACHE_HOME (or ~/.cache)/StyleDuel,
  // $XDG_CONFIG_HOME (or ~/.config)/StyleDuel, and ~/Pictures (the desktop's gallery asks UserPicturesDir at its
  // first save instead, so the start spawns nothing). Relative XDG values are ignored, as the XDG rules say.
  // data, cache and config are created when missing; the pictures folder is created by the gallery on first save.
  static Paths Desktop();

  // The user's Pictures folder as `xdg-user-dir PICTURES` answers it (an absolute path other than the home
  // folder), else `fallback`. Starts that program each time.
  static std::filesystem::path UserPicturesDir(const std::filesystem::path& fallback);

  // Everything under one folder (the headless runner's --home, tests): dir/data, dir/cache, dir/config,
  // dir/pictures, all created when missing.
  static Paths UnderHome(const std::filesystem::path& dir);

  // Creates data, cache and config (and pictures when `withPictures`). Returns false and logs on failure.
  bool CreateFolders(bool withPictures, std::string* error = nullptr) const;
};

}  // namespace sd
