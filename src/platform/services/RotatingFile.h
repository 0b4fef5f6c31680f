// An append-only text file that stays within a size: when the next write would take it past the limit, the
// file is renamed to "<name>.1" (replacing the previous one) and a new file starts, so at most two limits'
// worth stays on disk. The log and the analytics events file use it.
//
// Opening never blocks and never writes into anything but a regular file: a FIFO or a device in place of the
// file is refused (the caller logs it and carries on without the file).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace sd {

class RotatingFile {
 public:
  static constexpr std::size_t kDefaultMaxBytes = 2u * 1024u * 1024u;

  RotatingFile() = default;
  ~RotatingFile();
  RotatingFile(const RotatingFile&) = delete;
  RotatingFile& operator=(const RotatingFile&) = delete;

  // Opens (creating) `file` for appending; false with the reason in `error`.
  bool Open(const std::filesystem::path& file, std::size_t maxBytes, std::string* error = nullptr);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  const std::filesystem::path& Path() const { return path_; }

  // Appends `text` whole (rotating first when it would not fit); false when the write failed.
  bool Append(std::string_view text);

  static std::filesystem::path RotatedName(const std::filesystem::path& file);  // "<file>.1"

 private:
  bool OpenFd(std::string* error);
  void Rotate();

  std::filesystem::path path_;
  std::size_t maxBytes_ = kDefaultMaxBytes;
  std::size_t size_ = 0;
  int fd_ = -1;
};

}  // namespace sd
