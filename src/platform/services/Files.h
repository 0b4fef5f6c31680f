// Whole-file access relative to one folder (the data or the cache folder). Nothing here throws: reads return
// an empty optional and writes return false, with the reason in `error` when the caller asks for it.
// Writes are atomic: a temp file in the same folder is written, flushed to disk, then renamed over the target,
// so a crash mid-write leaves either the old file or the new one, never half of one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sd {

class Files {
 public:
  // Reads larger than this are refused (outside files are read defensively).
  static constexpr std::size_t kDefaultMaxRead = 64u * 1024u * 1024u;

  explicit Files(std::filesystem::path root);

  const std::filesystem::path& Root() const { return root_; }

  // `name` is relative to the root: a plain file name or a relative path without ".." parts. Absolute paths and
  // names escaping the root are refused (PathOf returns an empty path for them).
  std::filesystem::path PathOf(std::string_view name) const;

  std::optional<std::string> ReadText(std::string_view name, std::string* error = nullptr,
                                      std::size_t maxBytes = kDefaultMaxRead) const;
  bool WriteText(std::string_view name, std::string_view text, std::string* error = nullptr) const;
  bool WriteBytes(std::string_view name, std::span<const std::uint8_t> bytes, std::string* error = nullptr) const;
  bool Exists(std::string_view name) const;
  // Deleting a file that is not there succeeds.
  bool Delete(std::string_view name, std::string* error = nullptr) const;

  // The same operations on absolute paths, for the services that own their own files (prefs, gallery).
  static std::optional<std::string> ReadWhole(const std::filesystem::path& file, std::string* error = nullptr,
                                              std::size_t maxBytes = kDefaultMaxRead);
  // Creates the parent folder when missing.
  static bool WriteAtomic(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr);

 private:
  std::filesystem::path root_;
};

}  // namespace sd
