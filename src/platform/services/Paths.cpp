/*
 * Works out where the game keeps its files and creates those folders. Desktop builds them from the
 * XDG variables and the home folder, while UnderHome puts everything below one root; both finish
 * in CreateFolders, whose failures are logged but do not stop them from returning the paths.
 * UserPicturesDir is separate because it starts a helper program and waits for its answer.
 */
#include "platform/services/Paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/services/Log.h"

extern char** environ;

namespace sd {
namespace fs = std::filesystem;

namespace {

constexpr const char* kGameFolder = "StyleDuel";

fs::path HomeFolder() {
  // An empty or relative HOME is passed over in favour of the password database, then the
  // temporary folder.
  if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* result = nullptr;
  // pw_dir points into buf, so it is turned into a path before the buffer goes away.
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result && result->pw_dir &&
      result->pw_dir[0] == '/')
    return result->pw_dir;
  std::error_code ec;
  fs::path tmp = fs::temp_directory_path(ec);
  return ec ? fs::path("/tmp") : tmp;
}

// An XDG base folder: the variable when it holds an absolute path, else home/fallback.
fs::path XdgBase(const char* variable, const fs::path& home, const char* fallback) {
  if (const char* v = std::getenv(variable); v && *v == '/') return v;
  return home / fallback;
}

// Asks `xdg-user-dir PICTURES` (started without a shell); empty when it is missing or says nothing useful.
fs::path AskUserPicturesDir(const fs::path& home) {
  int fds[2];
  // O_CLOEXEC keeps the raw pipe ends out of the started program; the copy that dup2 makes on its
  // stdout does not carry the flag and stays open there.
  if (pipe2(fds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char prog[] = "xdg-user-dir";
  char arg[] = "PICTURES";
  char* argv[] = {prog, arg, nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, prog, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to close its write end before reading, or read would never report the end of
  // the output.
  close(fds[1]);
  std::string out;
  if (rc == 0) {
    char buf[512];
    ssize_t n;
    while (out.size() < 8192 && (n = read(fds[0], buf, sizeof buf)) != 0) {
      if (n < 0) {
        if (errno == EINTR) continue;
        break;
      }
      out.append(buf, static_cast<size_t>(n));
    }
    int status = 0;
    // Collects the child so that no zombie is left, and starts again when a signal interrupts the
    // wait.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
  }
  close(fds[0]);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  if (out.empty() || out[0] != '/') return {};
  fs::path dir(out);
  // xdg-user-dir answers the home folder itself when no Pictures folder is configured.
  std::error_code ec;
  // equivalent needs folders that exist and yields false on an error, so the lexical comparison
  // still catches a matching path that cannot be looked up.
  if (fs::equivalent(dir, home, ec) || dir.lexically_normal() == home.lexically_normal()) return {};
  return dir;
}

}  // namespace

Paths Paths::Desktop() {
  const fs::path home = HomeFolder();
  Paths p;
  p.data = XdgBase("XDG_DATA_HOME", home, ".local/share") / kGameFolder;
  p.cache = XdgBase("XDG_CACHE_HOME", home, ".cache") / kGameFolder;
  p.config = XdgBase("XDG_CONFIG_HOME", home, ".config") / kGameFolder;
  p.pictures = home / "Pictures";
  p.CreateFolders(false);
  return p;
}

fs::path Paths::UserPicturesDir(const fs::path& fallback) {
  fs::path asked = AskUserPicturesDir(HomeFolder());
  return asked.empty() ? fallback : asked;
}

Paths Paths::UnderHome(const fs::path& dir) {
  std::error_code ec;
  fs::path root = fs::absolute(dir, ec);
  if (ec) root = dir;
  Paths p;
  p.data = root / "data";
  p.cache = root / "cache";
  p.config = root / "config";
  p.pictures = root / "pictures";
  p.CreateFolders(true);
  return p;
}

bool Paths::CreateFolders(bool withPictures, std::string* error) const {
  std::vector<const fs::path*> folders = {&data, &cache, &config};
  if (withPictures) folders.push_back(&pictures);
  bool ok = true;
  // One failure does not end the loop. If data and config both fail, both are logged and error
  // holds the config message, the last one.
  for (const fs::path* f : folders) {
    std::error_code ec;
    fs::create_directories(*f, ec);
    if (ec) {
      ok = false;
      std::string why = "Paths: cannot create folder " + f->string() + ": " + ec.message();
      Log::Error(why);
      if (error) *error = why;
    }
  }
  return ok;
}

}  // namespace sd
