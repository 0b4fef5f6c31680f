// Whole-file access relative to one folder (the data or the cache folder). Nothing here throws: reads return
// an empty optional and writes return false, with the reason in `error` when the caller asks for it.
// Writes are atomic: a temp file in the same folder is written, flushed to disk, then renamed over the target,
// so a crash mid-write leaves either the old file or the new one, never half of one (and at worst a stale temp
// file, which RemoveStaleTemps clears at the next start). One flush a write: a power cut just after a write may
// bring back the file before it, whole. Reads never block: a FIFO, a device or a folder in
// place of a file is refused at once.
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

  // Removes the temp files that interrupted WriteAtomic calls for `file` left beside it; returns how many.
  static int RemoveStaleTemps(const std::filesystem::path& file);
  // The same for every file of the folder `dir` (a folder of files written with WriteAtomic).
  static int RemoveStaleTempsIn(const std::filesystem::path& dir);

  // ---- keeping a damaged file for whoever wants to look ----
  // A free name beside `file` that says what happened: "<file>.corrupt-<yyyyMMdd-HHmmss>[-n]".
  static std::filesystem::path AsideName(const std::filesystem::path& file);
  // Moves `file` (whatever it is) to AsideName so the next write cannot replace it; when it cannot be moved,
  // writes `bytes` there instead, if known. Returns where it went, or an empty path with the reason in `why`.
  static std::filesystem::path MoveAside(const std::filesystem::path& file, const std::optional<std::string>& bytes,
                                         std::string& why);
  // Writes a copy of `bytes` (what `file` held) to AsideName, leaving `file` in place.
  static std::filesystem::path CopyAside(const std::filesystem::path& file, std::string_view bytes, std::string& why);

  // Writes all of `size` bytes to an open descriptor, going on after interrupted writes; false on an error.
  static bool WriteAll(int fd, const char* data, std::size_t size);

 private:
  std::filesystem::path root_;
};

}  // namespace sd
