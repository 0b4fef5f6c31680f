/*
 * Reads, writes and deletes whole files, either by a name under the root or by a full path. The
 * named methods go through PathOf, where an empty path means refusal, and reading and writing then
 * pass to the static ReadWhole and WriteAtomic. Failures come back as a return value plus a
 * message. Damaged files get a free name from AsideName before being moved or copied, and the
 * stale-temp methods recognise leftovers by the name WriteAtomic builds.
 */
#include "platform/services/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/services/LocalClock.h"

namespace sd {
namespace fs = std::filesystem;

namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// Temp files of `file` are "." + its name + ".tmp-" + six characters from mkostemp.
std::string TempPrefix(const fs::path& file) { return "." + file.filename().string() + ".tmp-"; }
// Must equal the number of X's in WriteAtomic's template, or the clean-up no longer recognises its
// leftovers.
constexpr size_t kTempSuffixLength = 6;

}  // namespace

Files::Files(fs::path root) : root_(std::move(root)) {}

fs::path Files::PathOf(std::string_view name) const {
  fs::path rel(name);
  if (name.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return {};
  // Compares whole parts, so "a..b" passes while "x/../y" is refused, even though it would stay
  // under the root.
  for (const auto& part : rel)
    if (part == "..") return {};
  return root_ / rel;
}

std::optional<std::string> Files::ReadText(std::string_view name, std::string* error, size_t maxBytes) const {
  fs::path p = PathOf(name);
  if (p.empty()) {
    SetError(error, "refused file name '" + std::string(name) + "'");
    return std::nullopt;
  }
  return ReadWhole(p, error, maxBytes);
}

bool Files::WriteText(std::string_view name, std::string_view text, std::string* error) const {
  fs::path p = PathOf(name);
  if (p.empty()) {
    SetError(error, "refused file name '" + std::string(name) + "'");
    return false;
  }
  return WriteAtomic(p, text, error);
}

bool Files::WriteBytes(std::string_view name, std::span<const std::uint8_t> bytes, std::string* error) const {
  return WriteText(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

bool Files::Exists(std::string_view name) const {
  fs::path p = PathOf(name);
  if (p.empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

bool Files::Delete(std::string_view name, std::string* error) const {
  fs::path p = PathOf(name);
  if (p.empty()) {
    SetError(error, "refused file name '" + std::string(name) + "'");
    return false;
  }
  std::error_code ec;
  fs::remove(p, ec);
  if (ec) {
    SetError(error, "cannot delete " + p.string() + ": " + ec.message());
    return false;
  }
  return true;
}

std::optional<std::string> Files::ReadWhole(const fs::path& file, std::string* error, size_t maxBytes) {
  // Non-blocking, so a FIFO without a writer cannot hold the caller; the type check below refuses it.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    SetError(error, "cannot open " + file.string() + ": " + ErrnoText(errno));
    return std::nullopt;
  }
  struct stat st{};
  // Asks the open descriptor, not the path, so the file checked is the file read even if the name
  // is replaced meanwhile.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    SetError(error, file.string() + " is not a regular file");
    return std::nullopt;
  }
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      SetError(error, "cannot read " + file.string() + ": " + ErrnoText(err));
      return std::nullopt;
    }
    if (n == 0) break;
    // Counted as the bytes arrive, so a file that grows during the read still stops at the cap.
    // With maxBytes 100000, reads of 65536 and 34464 bytes pass and one byte more is refused.
    if (out.size() + static_cast<size_t>(n) > maxBytes) {
      ::close(fd);
      SetError(error, file.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
      return std::nullopt;
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

bool Files::WriteAtomic(const fs::path& file, std::string_view bytes, std::string* error) {
  if (file.filename().empty()) {
    SetError(error, "no file name in '" + file.string() + "'");
    return false;
  }
  fs::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    SetError(error, "cannot create folder " + dir.string() + ": " + ec.message());
    return false;
  }
  // In the target's own folder, because rename cannot work across file systems. For prefs.json the
  // name starts with .prefs.json.tmp- and mkostemp replaces the six X's in place, so tmpl then
  // holds the real name.
  std::string tmpl = (dir / (TempPrefix(file) + "XXXXXX")).string();
  int fd = mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) {
    SetError(error, "cannot create a temp file in " + dir.string() + ": " + ErrnoText(errno));
    return false;
  }
  // mkstemp makes the file private; our files are ordinary user files.
  (void)fchmod(fd, 0644);
  bool ok = WriteAll(fd, bytes.data(), bytes.size());
  // errno is saved at each failing step, since the close and unlink that follow may overwrite it.
  int err = ok ? 0 : errno;
  if (ok && fsync(fd) != 0) {
    ok = false;
    err = errno;
  }
  // Closed whatever happened before. Its own error counts only when nothing failed earlier, so the
  // first cause is reported.
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && std::rename(tmpl.c_str(), file.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(tmpl.c_str());
    SetError(error, "cannot write " + file.string() + ": " + ErrnoText(err));
    return false;
  }
  // No fsync of the folder: the new bytes are on disk before the rename, so whichever name the folder holds
  // after a crash is a whole file. The folder's own flush would only keep the newest write across a power
  // cut, at the cost of a second flush on every save.
  return true;
}

int Files::RemoveStaleTemps(const fs::path& file) {
  fs::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  const std::string prefix = TempPrefix(file);
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + kTempSuffixLength || !name.starts_with(prefix)) continue;
    std::error_code rm;
    if (fs::remove(it->path(), rm)) ++removed;
  }
  return removed;
}

int Files::RemoveStaleTempsIn(const fs::path& dir) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // "." + a name + ".tmp-" + the six characters: the prefix of the file it was going to be.
    const std::string name = it->path().filename().string();
    const size_t mark = name.size() >= kTempSuffixLength + 5 ? name.size() - kTempSuffixLength - 5 : 0;
    // The shortest match has 13 characters: the dot, a one-character name, the five of ".tmp-" and
    // the six random ones. For ".a.tmp-Xy12Zq" mark is 13 - 6 - 5 = 2, where ".tmp-" begins.
    if (name.size() < kTempSuffixLength + 7 || name[0] != '.' || name.compare(mark, 5, ".tmp-") != 0) continue;
    std::error_code rm;
    // symlink_status does not follow links, so a link or a folder with a matching name is left
    // alone.
    if (fs::is_regular_file(it->symlink_status(rm)) && fs::remove(it->path(), rm)) ++removed;
  }
  return removed;
}

fs::path Files::AsideName(const fs::path& file) {
  std::string stamp = LocalClock::Format(LocalClock::Get().Now(), "yyyyMMdd-HHmmss");
  fs::path base = file;
  base += ".corrupt-" + stamp;
  fs::path candidate = base;
  std::error_code ec;
  // A dangling link also counts as taken, as links are not followed. When the status cannot be
  // read the type is not not_found either, and the limit on n ends the loop.
  for (int n = 1; fs::symlink_status(candidate, ec).type() != fs::file_type::not_found && n < 1000; ++n) {
    candidate = base;
    candidate += "-" + std::to_string(n);
  }
  return candidate;
}

fs::path Files::MoveAside(const fs::path& file, const std::optional<std::string>& bytes, std::string& why) {
  fs::path target = AsideName(file);
  std::error_code ec;
  fs::rename(file, target, ec);
  if (!ec) return target;
  why = ec.message();
  std::string err;
  // The original stays in place on this route, and why keeps the rename's reason although a path
  // is returned, so success is told by the path alone.
  if (bytes && WriteAtomic(target, *bytes, &err)) return target;
  if (!err.empty()) why += "; " + err;
  return {};
}

fs::path Files::CopyAside(const fs::path& file, std::string_view bytes, std::string& why) {
  fs::path target = AsideName(file);
  if (WriteAtomic(target, bytes, &why)) return target;
  return {};
}

bool Files::WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    // write may take only part of the data, so the pointer and the remaining size move on by what
    // was accepted. On failure errno is left for the caller.
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace sd
