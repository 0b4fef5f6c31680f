// Starting a helper program (xdg-open) without a shell: argv goes straight to execvp via posix_spawnp, in its
// own process group so a Ctrl-C in the game's terminal does not reach it; stdin is /dev/null.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace sd {

// Returns the child's pid, or -1 (and `error`) when it could not be started.
pid_t SpawnDetached(const std::vector<std::string>& argv, std::string* error = nullptr);
// Reaps ended children from `children` (all of them, waiting, when `block`).
void ReapChildren(std::vector<pid_t>& children, bool block);

}  // namespace sd
