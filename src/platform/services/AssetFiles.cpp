/*
 * Finds the folder of read-only assets and reads whole files from it. The root is looked for on
 * the first call to Root(), from the environment variable or else the executable's own folder, and
 * is then kept beside the installed reader in one mutex-guarded state. Read() joins a relative
 * path to that root, then calls the installed reader, or ReadFromDisk when there is none.
 */
#include "platform/services/AssetFiles.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <vector>

namespace sd {

namespace {

struct State {
  std::mutex mutex;  // audio and HTTP threads never read assets, but a loader thread on a phone might
  // Empty until the first Root() call, and again after SetRoot with an empty path.
  std::optional<std::filesystem::path> root;
  AssetFiles::Reader reader;
};

State& S() {
  static State s;
  return s;
}

std::filesystem::path FindRoot() {
  const char* env = std::getenv("STYLEDUEL_ASSETS");
  auto candidates = AssetFiles::Candidates(AssetFiles::ExecutableDir(), env ? env : "");
  std::error_code ec;
  // With the program in /opt/game/bin, a bare /opt/game/bin/assets loses to a
  // /opt/game/share/styleduel that holds build.json. Only when neither holds one does mere
  // existence decide.
  for (const auto& c : candidates)
    if (std::filesystem::exists(c / "build.json", ec)) return c;
  for (const auto& c : candidates)
    if (std::filesystem::is_directory(c, ec)) return c;
  return candidates.empty() ? std::filesystem::path("assets") : candidates.front();
}

}  // namespace

std::vector<std::filesystem::path> AssetFiles::Candidates(const std::filesystem::path& exeDir, std::string_view env) {
  std::vector<std::filesystem::path> out;
  // A set variable is the one answer: pointing it at a folder must not fall back to another tree silently.
  if (!env.empty()) return {std::filesystem::path(env)};
  if (!exeDir.empty()) {
    out.push_back(exeDir / "assets");
    out.push_back((exeDir / ".." / "share" / "styleduel").lexically_normal());
  }
  return out;
}

std::string AssetFiles::MissingError(const std::filesystem::path& exeDir, std::string_view env) {
  std::string others;
  // Passing an empty value here lists the usual places even when the variable is set.
  for (const auto& c : Candidates(exeDir, "")) others += (others.empty() ? "" : " and ") + c.string();
  if (others.empty()) others = "the program's own folder, which is unknown";
  const std::string what = "the game's assets (build.json, scenes/, pictures/, sounds/, fonts/)";
  if (!env.empty())
    return what + " are not in " + std::string(env) +
           ", where STYLEDUEL_ASSETS points; while it is set the game looks nowhere else (unset, it looks in " +
           others + ")";
  return what + " are in none of the places the game looks: STYLEDUEL_ASSETS (not set), " + others;
}

std::filesystem::path AssetFiles::ExecutableDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path AssetFiles::Root() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // The answer is kept even when no build.json was found. FindRoot must not call Root(), since the
  // mutex is held here and is not recursive.
  if (!s.root) s.root = FindRoot();
  return *s.root;
}

void AssetFiles::SetRoot(std::filesystem::path root) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (root.empty())
    s.root.reset();
  else
    s.root = std::move(root);
}

void AssetFiles::SetReader(Reader reader) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.reader = std::move(reader);
}

bool AssetFiles::Read(const std::filesystem::path& path, std::string& out, std::string& error, std::size_t maxBytes) {
  const std::filesystem::path full = path.is_relative() ? Root() / path : path;
  Reader reader;
  {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Copied so that the reader runs with the mutex free: it may call Root() itself, and a long
    // read holds up nobody else.
    reader = s.reader;
  }
  return reader ? reader(full, maxBytes, out, error) : ReadFromDisk(full, maxBytes, out, error);
}

bool AssetFiles::ReadFromDisk(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
                              std::string& error) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "cannot read " + path.string();
    return false;
  }
  // Checked before the resize, so an oversized file costs no memory. A file of exactly maxBytes
  // passes.
  if (size > maxBytes) {
    error = path.filename().string() + " is " + std::to_string(size) + " bytes, more than " + std::to_string(maxBytes);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  out.resize(static_cast<size_t>(size));
  if (!in || !in.read(out.data(), static_cast<std::streamsize>(size))) {
    error = "cannot read " + path.string();
    out.clear();
    return false;
  }
  return true;
}

}  // namespace sd
