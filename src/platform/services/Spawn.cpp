/*
 * Starts programs with posix_spawnp and collects them with waitpid. The caller stores the pid from
 * SpawnDetached() and later hands its list to ReapChildren(); until then an ended child remains a
 * zombie.
 */
#include "platform/services/Spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

extern char** environ;

namespace sd {

pid_t SpawnDetached(const std::vector<std::string>& argv, std::string* error) {
  if (argv.empty() || argv[0].empty()) {
    if (error) *error = "no program";
    return -1;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // These pointers borrow the strings in argv, which stay alive through the spawn call; the list
  // must end with a null.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  // Group 0 means a new group numbered after the child's own pid.
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  // The error number is the return value here, not errno.
  if (rc != 0) {
    if (error) *error = "cannot start " + argv[0] + ": " + std::error_code(rc, std::generic_category()).message();
    return -1;
  }
  return pid;
}

void ReapChildren(std::vector<pid_t>& children, bool block) {
  for (auto it = children.begin(); it != children.end();) {
    int status = 0;
    pid_t r;
    do {
      // Zero comes back only with WNOHANG, for a child still running; an interrupted wait is
      // retried.
      r = waitpid(*it, &status, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == 0) ++it;  // still running
    else it = children.erase(it);  // ended, or not ours any more
  }
}

}  // namespace sd
