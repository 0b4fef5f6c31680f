// Where the game's read-only files are, and the one way to read them: the catalogue, the scene loader, the
// renderer (pictures, fonts) and the audio all read through here.
//
// The asset folder holds build.json, scenes/, catalog.json and the generated pictures/, sounds/ and fonts/.
// It is found, first match wins:
//   1. $STYLEDUEL_ASSETS, when set;
//   2. "assets" beside the executable (a build folder);
//   3. "../share/styleduel" from the executable's folder (an installed tree: <prefix>/bin, <prefix>/share).
// Nothing is compiled in, so a build folder, an installed package and a copied tree all work the same.
//
// Files are read by the installed reader: the desktop default reads the file system; the SDL layer installs
// SDL's file reading, which on a phone reads the assets packed into the app.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sd {

class AssetFiles {
 public:
  static constexpr std::size_t kDefaultMaxRead = 64u * 1024u * 1024u;

  // Reads the whole file at `path` into `out`; false and `error` when it cannot, or when it is larger than
  // `maxBytes`.
  using Reader = std::function<bool(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
                                    std::string& error)>;

  // The asset folder: the first of the places above that holds a build.json (the first place that exists
  // when none does, so errors name a sensible path). Found on first use.
  static std::filesystem::path Root();
  // Puts the folder somewhere else (tests, a host that knows better); an empty path finds it again.
  static void SetRoot(std::filesystem::path root);
  // The candidates in order, for `exeDir` and the environment variable's value (empty when unset).
  static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& exeDir, std::string_view env);
  // The folder of the running executable (empty when unknown).
  static std::filesystem::path ExecutableDir();
  // What to tell a player whose assets are in none of the places: every place the game looks, for `exeDir` and
  // the variable's value (when it is set, that it was the only place looked in, and where the others are).
  static std::string MissingError(const std::filesystem::path& exeDir, std::string_view env);

  // Root() / relative.
  static std::filesystem::path PathOf(std::string_view relative) { return Root() / std::filesystem::path(relative); }

  // Reads a file through the installed reader. Relative paths are taken under Root().
  static bool Read(const std::filesystem::path& path, std::string& out, std::string& error,
                   std::size_t maxBytes = kDefaultMaxRead);
  // Installs a reader; an empty one puts the file-system reader back.
  static void SetReader(Reader reader);
  // The file-system reader.
  static bool ReadFromDisk(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
                           std::string& error);
};

}  // namespace sd
