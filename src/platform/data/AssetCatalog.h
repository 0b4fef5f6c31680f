// Which picture ids and sound ids exist. Scene data names pictures and sounds by id; the loader checks
// every id here so a typo is a load error, not a magenta square on a player's screen.
//
// The catalogue file is written by artgen into the asset folder (AssetFiles::Root()):
//
//   { "pictures": { "ui/button_pink": { "file": "pictures/ui/button_pink.webp", "w": 320, "h": 120 }, ... },
//     "sounds":   { "click":          { "file": "sounds/click.ogg" }, ... },
//     "fonts":    { "title":          { "file": "fonts/title.otf" }, ... } }
//
// "file" is relative to the folder holding catalog.json; "w"/"h" are the picture's pixel size.
// Picture ids look like "ui/button_pink" or "casual/dress/03". Tests may add ids in memory.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace sd {

class AssetCatalog {
 public:
  struct Picture {
    std::string file;
    int w = 0, h = 0;
    // Box of the non-transparent pixels (x, y from the top-left, in pixels); all zero when unknown.
    int bx = 0, by = 0, bw = 0, bh = 0;
    bool HasBox() const { return bw > 0 && bh > 0; }
  };
  struct Sound {
    std::string file;
  };
  struct Font {
    std::string file;  // fonts/<id>.ttf, or .otf for an OpenType font
  };

  // The process-wide catalogue, read from the asset folder's catalog.json on first use (a missing or
  // bad file is logged once and leaves it empty).
  static AssetCatalog& Global();

  bool LoadFile(const std::filesystem::path& catalogJson, std::string& error);
  bool LoadJson(const nlohmann::json& doc, std::string& error);
  void Clear();

  void AddPicture(std::string id, int w = 0, int h = 0, std::string file = {});
  // Records the content box of a picture added before (ignored when the id is unknown).
  void SetPictureBox(std::string_view id, int x, int y, int w, int h);
  void AddSound(std::string id, std::string file = {});
  void AddFont(std::string id, std::string file);

  bool HasPicture(std::string_view id) const { return pictures_.find(id) != pictures_.end(); }
  bool HasSound(std::string_view id) const { return sounds_.find(id) != sounds_.end(); }
  const Picture* FindPicture(std::string_view id) const;
  const Sound* FindSound(std::string_view id) const;
  const std::map<std::string, Picture, std::less<>>& pictures() const { return pictures_; }
  const std::map<std::string, Sound, std::less<>>& sounds() const { return sounds_; }

  // Folder the files are relative to (the folder of the loaded catalog.json).
  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path PicturePath(std::string_view id) const;  // empty when unknown
  std::filesystem::path SoundPath(std::string_view id) const;
  std::filesystem::path FontPath(std::string_view id) const;  // empty when unknown

 private:
  std::map<std::string, Picture, std::less<>> pictures_;
  std::map<std::string, Sound, std::less<>> sounds_;
  std::map<std::string, Font, std::less<>> fonts_;
  std::filesystem::path root_;
};

}  // namespace sd
