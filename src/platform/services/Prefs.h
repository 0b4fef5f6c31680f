// The preference store: int and string values by key, kept in memory and written to a small JSON object file
// ("prefs.json" in the config folder) on Save(). The file is written atomically; a missing, unreadable or
// malformed file gives an empty store and a log line, never an error. An unreadable or malformed file is
// moved aside ("prefs.json.corrupt-<time>"), and a file with values the store cannot hold is copied aside,
// so the next save loses nothing for good. A key holds one type: setting an int
// over a string replaces it; reading it as the other type gives the default.
//
// Load and save share the limits (kMaxKeys keys, keys of kMaxKeyBytes, texts of kMaxTextBytes): a value past
// them is not stored (and logged), so whatever the store writes, at most about 2.4 MB, reads back under
// kMaxFileBytes. Reading and writing take time in proportion to the number of keys.
//
// Prefs::Get() is the process-wide store, installed by the set-up (Services); before that it is an in-memory
// store that saves nowhere.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace sd {

class Prefs {
 public:
  // In-memory only (Save() succeeds and writes nothing).
  Prefs() = default;
  // Backed by `file`; loads it now.
  explicit Prefs(std::filesystem::path file);

  static Prefs& Get();
  // Installs the process-wide store (nullptr restores the in-memory fallback). The caller keeps ownership.
  static void SetInstance(Prefs* prefs);

  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Every key with its value, in key order (the headless runner's report lists them all).
  const std::map<std::string, std::variant<int, std::string>, std::less<>>& All() const { return values_; }

  // Writes the store when it changed since the last load or save. Returns false (and logs) on failure; the
  // values stay in memory and the next Save() tries again.
  bool Save();
  // Re-reads the file, dropping unsaved changes.
  void Reload();

  // The store from a file's text (as Reload reads it): empty, or what makes the text unusable; `dropped`
  // counts values of a kind the store cannot hold. And the text Save writes.
  std::string ReadText(std::string_view text, int& dropped);
  std::string ToText() const;

  const std::filesystem::path& File() const { return file_; }
  bool Dirty() const { return dirty_; }

  // Files bigger than this are treated as malformed.
  static constexpr std::size_t kMaxFileBytes = 4u * 1024u * 1024u;
  // The store's limits, on load and on set. Written with every character escaped, a full store is under
  // 2.4 MB.
  static constexpr std::size_t kMaxKeys = 1024;
  static constexpr std::size_t kMaxKeyBytes = 128;
  static constexpr std::size_t kMaxTextBytes = 256;
  // Ignored values past this many share one summary line.
  static constexpr int kLoggedDrops = 10;

 private:
  using Value = std::variant<int, std::string>;
  // Whether `key` may take a value (of `textBytes` for a text); logs why not.
  bool Fits(std::string_view key, std::size_t textBytes) const;
  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
};

}  // namespace sd
