// The rules of the files the extras keep beside the save file (the collection, the colours), the save file's
// own: a file that cannot be read or parsed is moved aside as "<name>.corrupt-<time>" with a log line and the
// game goes on without it; a file from which reading had to drop something is copied aside the same way, with
// a log line naming what went, before the repaired one is written over it. Writing is Files' (atomic).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace sd {

class Files;

// The data folder the save file is in (nullptr before the services are up).
const Files* DataFiles();
// Writes `text` as `name` (atomically), refused past `maxBytes`: the limit that reading holds too.
bool WriteBesideSave(const Files& files, const std::string& name, const std::string& text, size_t maxBytes,
                     std::string* error);

// Moves the unusable `name` aside (or writes `text` there when it cannot be moved) and logs `problem`; `then`
// says what the game does instead ("rebuilt from the save file").
void SetAsideDamaged(const Files& files, const std::string& name, const std::optional<std::string>& text,
                     const std::string& problem, const std::string& then);
// Copies what `name` held aside and logs the names of what reading dropped (the first ten, then a count).
void KeepCopyOfDropped(const Files& files, const std::string& name, const std::string& text,
                       const std::vector<std::string>& dropped);

}  // namespace sd
