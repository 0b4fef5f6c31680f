// Saving a picture where the player keeps her photos: pictures-root/album/fileName, written atomically.
// Album and file name must be single path parts (no separators, not "." or ".."); anything else is refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/services/RgbaImage.h"

namespace sd {

struct GalleryResult {
  bool ok = false;
  std::filesystem::path path;  // where the picture went, when ok
  std::string error;
  bool download = false;  // handed to the browser's downloads rather than kept in an album
  explicit operator bool() const { return ok; }
};

class Gallery {
 public:
  virtual ~Gallery() = default;
  virtual GalleryResult SaveImage(std::span<const std::uint8_t> pngBytes, const std::string& album,
                                  const std::string& fileName) = 0;
  // Encodes as 8-bit RGBA PNG (the alpha channel is kept), then saves.
  GalleryResult SaveImage(const RgbaImage& image, const std::string& album, const std::string& fileName);

  // Whether `part` is a usable single file or folder name.
  static bool IsPlainName(const std::string& part);

  static Gallery& Get();
  static void SetInstance(Gallery* gallery);
};

class DesktopGallery : public Gallery {
 public:
  explicit DesktopGallery(std::filesystem::path picturesRoot) : root_(std::move(picturesRoot)) {}
  // The root found by `findRoot` at the first save (asking the desktop for its Pictures folder starts a program:
  // not at the game's start).
  explicit DesktopGallery(std::function<std::filesystem::path()> findRoot) : findRoot_(std::move(findRoot)) {}
  using Gallery::SaveImage;
  GalleryResult SaveImage(std::span<const std::uint8_t> pngBytes, const std::string& album,
                          const std::string& fileName) override;

 private:
  std::filesystem::path root_;
  std::function<std::filesystem::path()> findRoot_;
};

// Keeps what was saved in memory (tests, the headless runner); the reported path is root/album/fileName.
// With `writeFiles` it also writes the picture there, as the desktop gallery does (the runner's report
// then names files a script can open).
class RecordingGallery : public Gallery {
 public:
  struct Saved {
    std::string album, fileName;
    std::vector<std::uint8_t> png;
  };
  explicit RecordingGallery(std::filesystem::path root = "recorded-pictures") : root_(std::move(root)) {}
  using Gallery::SaveImage;
  GalleryResult SaveImage(std::span<const std::uint8_t> pngBytes, const std::string& album,
                          const std::string& fileName) override;
  std::vector<Saved> saved;
  bool failNext = false;  // the next save reports a failure (tests)
  bool writeFiles = false;

 private:
  std::filesystem::path root_;
};

}  // namespace sd
