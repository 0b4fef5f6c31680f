/*
 * Holds integer and string preferences in a sorted map in memory and exchanges them with one JSON
 * file as a whole. Reload fills the map through ReadText, setters and deletions change it and
 * raise the dirty flag, and Save writes ToText's output when that flag is up. A change therefore
 * reaches the disk at the next successful Save, not before. The key, text and count limits hold on
 * both ways in, from the file and from the setters. A file that cannot be used in full is kept
 * under another name before a later save can replace it.
 */
#include "platform/services/Prefs.h"

#include <limits>
#include <system_error>

#include "platform/services/Files.h"
#include "platform/services/JsonIO.h"
#include "platform/services/Log.h"

namespace sd {

namespace {
// Not owned: whoever installs an instance keeps it alive until another one or null is set. With
// null, Get() goes back to its own fallback store.
Prefs* g_prefs = nullptr;
}

Prefs& Prefs::Get() {
  static Prefs fallback;
  return g_prefs ? *g_prefs : fallback;
}

void Prefs::SetInstance(Prefs* prefs) { g_prefs = prefs; }

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) { Reload(); }

// Changes not yet saved are lost here.
void Prefs::Reload() {
  values_.clear();
  dirty_ = false;
  if (file_.empty()) return;
  // Runs before the existence check, so leftovers of a first save that never finished go too.
  if (int stale = Files::RemoveStaleTemps(file_))
    Log::Info("Prefs: removed " + std::to_string(stale) + " unfinished temp file(s) of an interrupted save");
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present and goes on to the
  // read, which reports the problem.
  if (std::filesystem::symlink_status(file_, ec).type() == std::filesystem::file_type::not_found)
    return;  // first start: nothing stored yet
  std::string error;
  auto text = Files::ReadWhole(file_, &error, kMaxFileBytes);
  std::string problem;
  int dropped = 0;
  if (!text)
    problem = "cannot be read (" + error + ")";
  else
    problem = ReadText(*text, dropped);
  if (problem.empty()) {
    if (dropped == 0) return;
    // The next save would write the store without them: keep the file as it was first.
    std::string why;
    auto kept = Files::CopyAside(file_, *text, why);
    if (kept.empty()) Log::Error("Prefs: " + std::to_string(dropped) + " value(s) ignored and no copy of " +
                                 file_.string() + " could be kept (" + why + ")");
    else Log::Warning("Prefs: " + std::to_string(dropped) + " value(s) ignored; the original is kept as " + kept.string());
    return;
  }
  std::string why;
  // ReadText inserts nothing before its whole-document checks pass, so the map is empty on this
  // path.
  auto kept = Files::MoveAside(file_, text, why);
  if (kept.empty())
    Log::Warning("Prefs: " + file_.string() + " " + problem + " and could not be kept aside (" + why + "); starting empty");
  else
    Log::Warning("Prefs: " + file_.string() + " " + problem + "; kept as " + kept.string() + ", starting empty");
}

// Returns empty on success, even with values dropped, else a phrase that Reload puts after the
// file name in its log line.
std::string Prefs::ReadText(std::string_view text, int& dropped) {
  values_.clear();
  dropped = 0;
  // Keys come sorted, as the store keeps them: each goes in at the end, in constant time.
  auto parsed = JsonIO::ParsePlain(text, {kMaxFileBytes, 8});
  if (!parsed) return "is not a JSON object (" + parsed.error + ")";
  if (!parsed.value->is_object()) return "is not a JSON object (wrong type)";
  for (const auto& [key, v] : parsed.value->items()) {
    // The count covers accepted values, so dropped ones take no room in the store.
    const char* over = key.size() > kMaxKeyBytes    ? "its key is too long"
                       : values_.size() >= kMaxKeys ? "the store is full"
                       : v.is_string() && v.get_ref<const std::string&>().size() > kMaxTextBytes
                           ? "its text is too long"
                           : nullptr;
    if (over) {
      if (++dropped <= kLoggedDrops) Log::Warning("Prefs: value of '" + key.substr(0, 64) + "' ignored: " + over);
      continue;
    }
    if (v.is_number_integer()) {
      // Unsigned above INT_MAX or signed outside int: not a value we could have written.
      const bool fits = v.is_number_unsigned()
                            ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                            : v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                  v.get<std::int64_t>() <= std::numeric_limits<int>::max();
      if (fits) {
        values_.emplace_hint(values_.end(), key, static_cast<int>(v.get<std::int64_t>()));
        continue;
      }
      if (++dropped <= kLoggedDrops) Log::Warning("Prefs: value of '" + key + "' is out of range; ignored");
    } else if (v.is_string()) {
      values_.emplace_hint(values_.end(), key, v.get<std::string>());
    } else if (++dropped <= kLoggedDrops) {
      // A number written with a fraction ends up here too: 3.0 is a float to the parser and is
      // dropped, not rounded.
      Log::Warning("Prefs: value of '" + key + "' is neither an integer nor a string; ignored");
    }
  }
  if (dropped > kLoggedDrops)
    Log::Warning("Prefs: and " + std::to_string(dropped - kLoggedDrops) + " more value(s) ignored");
  return {};
}

std::string Prefs::ToText() const {
  // Sorted keys into a sorted object, each at its end: linear in the number of keys.
  nlohmann::json doc = nlohmann::json::object();
  auto& object = doc.get_ref<nlohmann::json::object_t&>();
  for (const auto& [key, v] : values_) {
    if (const int* i = std::get_if<int>(&v))
      object.emplace_hint(object.end(), key, *i);
    else
      object.emplace_hint(object.end(), key, std::get<std::string>(v));
  }
  // Bytes that are not valid UTF-8 are written as the replacement character, where the default
  // handler would throw.
  return doc.dump(4, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// A full store still takes a new value for a key it already has.
bool Prefs::Fits(std::string_view key, std::size_t textBytes) const {
  const char* over = key.size() > kMaxKeyBytes                    ? "its key is too long"
                     : textBytes > kMaxTextBytes                  ? "its text is too long"
                     : values_.size() >= kMaxKeys && !HasKey(key) ? "the store is full"
                                                                  : nullptr;
  if (over) Log::Warning("Prefs: '" + std::string(key.substr(0, 64)) + "' not stored: " + over);
  return over == nullptr;
}

// Types are not converted: a key holding the string "5" gives the default here.
int Prefs::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
  auto it = values_.find(key);
  // An equal value leaves the flag down and saves a write. The type counts as well, so integer 5
  // replaces the string "5".
  if (it != values_.end() && it->second == Value(value)) return;
  if (!Fits(key, 0)) return;
  values_.insert_or_assign(std::string(key), value);
  dirty_ = true;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (const std::string* v = std::get_if<std::string>(&it->second); v && *v == value) return;
  }
  if (!Fits(key, value.size())) return;
  values_.insert_or_assign(std::string(key), std::string(value));
  dirty_ = true;
}

bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Prefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

// The file keeps its contents until Save writes an empty object over them.
void Prefs::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool Prefs::Save() {
  // A store without a file reports success and keeps its values in memory.
  if (!dirty_ || file_.empty()) {
    dirty_ = false;
    return true;
  }
  std::string error;
  if (!Files::WriteAtomic(file_, ToText(), &error)) {
    Log::Error("Prefs: cannot save: " + error);
    // The flag stays up, so the next Save tries again.
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace sd
