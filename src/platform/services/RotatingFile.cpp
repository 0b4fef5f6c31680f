#include "platform/services/RotatingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/services/Files.h"

namespace sd {

namespace fs = std::filesystem;

RotatingFile::~RotatingFile() { Close(); }

fs::path RotatingFile::RotatedName(const fs::path& file) {
  fs::path rotated = file;
  rotated += ".1";
  return rotated;
}

bool RotatingFile::Open(const fs::path& file, std::size_t maxBytes, std::string* error) {
  Close();
  path_ = file;
  maxBytes_ = maxBytes;
  return OpenFd(error);
}

bool RotatingFile::OpenFd(std::string* error) {
  // O_NONBLOCK: a FIFO without a reader must not hold the game; the type check then refuses it.
  int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) {
    if (error) *error = "cannot open " + path_.string() + ": " + std::error_code(errno, std::generic_category()).message();
    return false;
  }
  struct stat st{};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    if (error) *error = path_.string() + " is not a regular file";
    return false;
  }
  // Regular files do not block; back to ordinary writes so a full disk reports instead of spinning.
  fcntl(fd, F_SETFL, O_WRONLY | O_APPEND);
  fd_ = fd;
  size_ = static_cast<std::size_t>(st.st_size);
  return true;
}

void RotatingFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
}

void RotatingFile::Rotate() {
  ::close(fd_);
  fd_ = -1;
  std::error_code ec;
  fs::rename(path_, RotatedName(path_), ec);
  // When the rename fails the file is emptied instead: the limit holds either way.
  if (!OpenFd(nullptr)) return;
  if (ec && size_ > 0 && ::ftruncate(fd_, 0) == 0) size_ = 0;
}

bool RotatingFile::Append(std::string_view text) {
  if (fd_ < 0) return false;
  if (size_ > 0 && size_ + text.size() > maxBytes_) {
    Rotate();
    if (fd_ < 0) return false;
  }
  if (!Files::WriteAll(fd_, text.data(), text.size())) return false;
  size_ += text.size();
  return true;
}

}  // namespace sd
