// The lookbook: up to twelve kept looks per mode, each with its small picture, in "Lookbook.json" beside
// the save file (never inside it). The file is read defensively and written atomically; pictures live in
// the "lookbook" folder beside it, one PNG per look.
//
// The save file's rules hold here too:
//   - load and save share the limits (modes that exist, twelve looks a mode, look texts this game can read,
//     picture names it makes), so whatever is written reads back, well under the read limit;
//   - a file that cannot be read or parsed is moved aside as "Lookbook.json.corrupt-<time>" and the book
//     starts empty; when loading has to drop anything the file held, the file as it was is copied aside
//     first, a log line names each entry dropped, and the repaired book is saved at once;
//   - the temp files that killed writes left, and pictures no look names, are removed at load; a look whose
//     picture is gone is kept without one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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
  static constexpr size_t kMaxModes = 32;
  static constexpr const char* kFile = "Lookbook.json";
  static constexpr const char* kPictureFolder = "lookbook";
  // At the limits (every mode full of the longest look texts) the file is under half of this.
  static constexpr size_t kMaxFileBytes = 1024u * 1024u;
  // Dropped entries logged one by one; past these, one line counts the rest.
  static constexpr int kLoggedDrops = 20;

  // Whether a mode key names a mode of this game.
  using ModeCheck = std::function<bool(std::string_view mode)>;

  // Reads the book (a missing file is an empty one), cleans up after interrupted writes and logs whatever it
  // had to set aside, drop or repair. Never fails: the worst case is an empty book, with the file kept aside.
  void Load(const Files& files, const ModeCheck& isMode);
  bool Save(const Files& files, std::string* error = nullptr) const;
  // The text Save writes.
  std::string ToText() const;

  const std::vector<LookbookEntry>& Looks(std::string_view mode) const;
  enum class AddResult { Added, Full, AlreadyKept, Refused };
  // Refused: a look text this game cannot read back, or an unknown picture name; AlreadyKept: the mode keeps
  // the same look.
  AddResult Add(std::string_view mode, LookbookEntry entry);
  bool Keeps(std::string_view mode, std::string_view look) const;
  // Removes look `index` of the mode; false when there is none.
  bool Remove(std::string_view mode, size_t index, LookbookEntry* removed = nullptr);
  // A picture file name that no kept look uses: one past the highest in use (the smallest free one once the
  // numbers run out).
  std::string NewPictureName() const;

  // Only names this lookbook makes: "lookbook/<1 to 18 digits>.png".
  static bool IsPictureName(std::string_view name);

 private:
  std::map<std::string, std::vector<LookbookEntry>, std::less<>> modes_;
};

}  // namespace sd
