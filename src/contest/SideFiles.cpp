/*
 * Locates the folder that holds the save and handles the smaller files kept next to it. Writing
 * refuses oversized text, while the two set-aside functions deal with input that could not be used
 * in full. Those two return nothing: whether the old content was really kept shows only in the
 * log, so a caller cannot branch on it.
 */
#include "contest/SideFiles.h"

#include <filesystem>

#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"

namespace sd {

const Files* DataFiles() {
  Services* s = Services::Current();
  return s && s->dataFiles ? s->dataFiles.get() : nullptr;
}

bool WriteBesideSave(const Files& files, const std::string& name, const std::string& text, size_t maxBytes,
                     std::string* error) {
  // The limit counts bytes, not characters, and a text of exactly maxBytes still passes. A refusal
  // returns before WriteText, so nothing is written.
  if (text.size() > maxBytes) {
    if (error) *error = "over the size limit";
    return false;
  }
  return files.WriteText(name, text, error);
}

void SetAsideDamaged(const Files& files, const std::string& name, const std::optional<std::string>& text,
                     const std::string& problem, const std::string& then) {
  std::string why;
  const std::filesystem::path kept = Files::MoveAside(files.PathOf(name), text, why);
  Log::Error(name + " " + problem + "; " +
             (kept.empty() ? "it could not be kept aside (" + why + ")" : "kept as " + kept.string()) + " and " + then);
}

void KeepCopyOfDropped(const Files& files, const std::string& name, const std::string& text,
                       const std::vector<std::string>& dropped) {
  constexpr size_t kShown = 10;
  std::string names;
  for (size_t i = 0; i < dropped.size() && i < kShown; ++i) names += (i ? ", " : "") + dropped[i];
  // Twelve dropped names give ten names and "and 2 more"; exactly ten add nothing.
  if (dropped.size() > kShown) names += " and " + std::to_string(dropped.size() - kShown) + " more";
  std::string why;
  const std::filesystem::path kept = Files::CopyAside(files.PathOf(name), text, why);
  Log::Warning(name + ": dropped what is not this game's (" + names + "); the original is " +
               (kept.empty() ? "not kept (" + why + ")" : "kept as " + kept.string()));
}

}  // namespace sd
