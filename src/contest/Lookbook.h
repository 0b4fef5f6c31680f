// The lookbook: up to twelve kept looks per mode, each with its small picture, in "Lookbook.json" beside
// the save file (never inside it). The file is read defensively and written atomically; pictures live in
// the "lookbook" folder beside it, one PNG per look.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sd {

class Files;

struct LookbookEntry {
  std::string look;     // the look text (see Look.h)
  std::string picture;  // file of its small picture under the data folder ("lookbook/7.png"), or ""
};

class Lookbook {
 public:
  static constexpr size_t kMaxPerMode = 12;
  static constexpr const char* kFile = "Lookbook.json";
  static constexpr const char* kPictureFolder = "lookbook";
  static constexpr size_t kMaxFileBytes = 1024u * 1024u;

  // A missing file is an empty lookbook; an unreadable one too, with the reason in `error` (false).
  bool Load(const Files& files, std::string* error = nullptr);
  bool Save(const Files& files, std::string* error = nullptr) const;

  const std::vector<LookbookEntry>& Looks(std::string_view mode) const;
  // False when the mode already keeps twelve looks.
  bool Add(std::string_view mode, LookbookEntry entry);
  // Removes look `index` of the mode; false when there is none.
  bool Remove(std::string_view mode, size_t index, LookbookEntry* removed = nullptr);
  // A new picture file name, unique in this lookbook.
  std::string NewPictureName();

 private:
  std::map<std::string, std::vector<LookbookEntry>, std::less<>> modes_;
  int64_t nextPicture_ = 1;
};

}  // namespace sd
