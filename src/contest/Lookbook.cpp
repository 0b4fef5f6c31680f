/*
 * Keeps the player's looks in memory by mode and moves them to and from a JSON file. Load fills
 * `modes_` from whatever the file holds, dropping what does not fit, and then deletes pictures no
 * look names. Add and Remove change only the memory, so the caller has to call Save afterwards.
 * Picture files are not written here: a caller takes a name from NewPictureName, writes the
 * picture and passes the name to Add. Load and Add apply the same checks and limits, so that a
 * saved book is not cut down at the next start.
 */
#include "contest/Lookbook.h"

#include <charconv>
#include <filesystem>
#include <set>
#include <system_error>

#include "contest/Look.h"
#include "platform/services/Files.h"
#include "platform/services/JsonIO.h"
#include "platform/services/Log.h"

namespace sd {

namespace fs = std::filesystem;

namespace {
// Written by ToText; Load accepts the key without reading its value.
constexpr int kFileVersion = 1;
// Eighteen digits fit in a uint64_t with room to spare, so neither parsing a number nor adding one
// to it can overflow.
constexpr size_t kMaxPictureDigits = 18;
constexpr uint64_t kLastPictureNumber = 999'999'999'999'999'999ull;  // the largest of 18 digits

std::string PicturePrefix() { return std::string(Lookbook::kPictureFolder) + "/"; }

// The number of a picture name ("lookbook/7.png" -> 7); the name must pass IsPictureName.
uint64_t PictureNumber(std::string_view name) {
  // The 4 is the length of ".png". For "lookbook/7.png" the digits start at 9 and end before 14 -
  // 4 = 10, which leaves "7". Without the check by IsPictureName these offsets could fall outside
  // the name.
  const size_t from = PicturePrefix().size();
  uint64_t n = 0;
  std::from_chars(name.data() + from, name.data() + name.size() - 4, n);
  return n;
}

std::string PictureNamed(uint64_t n) { return PicturePrefix() + std::to_string(n) + ".png"; }

// A look text as this book keeps it: one this game reads back, of the mode it is kept under.
bool IsKeepableLook(std::string_view mode, std::string_view look) {
  // Only the form and the mode are checked. Whether the mode still has the items is a matter for
  // ResolveLook, so a look with a missing item stays in the book.
  std::string error;
  auto text = ParseLookText(look, error);
  return text && text->mode == mode;
}

// What loading dropped or repaired, one line each (the first kLoggedDrops of them, then a count).
class DropLog {
 public:
  // Every drop is counted, but only the first lines are stored, so a badly damaged file cannot
  // flood the log. With 25 drops, Write gives 20 lines and then "and 5 more".
  void Add(std::string line) {
    ++count_;
    if (lines_.size() < size_t(Lookbook::kLoggedDrops)) lines_.push_back(std::move(line));
  }
  bool Any() const { return count_ > 0; }
  void Write() const {
    for (const std::string& l : lines_) Log::Warning(std::string("lookbook: ") + Lookbook::kFile + ": " + l);
    if (count_ > lines_.size())
      Log::Warning(std::string("lookbook: ") + Lookbook::kFile + ": and " + std::to_string(count_ - lines_.size()) +
                   " more entries dropped or repaired");
  }

 private:
  std::vector<std::string> lines_;
  size_t count_ = 0;
};

std::string Quoted(std::string_view key) {
  // Keys from a damaged file may be long: the log line names the start of one.
  std::string k(key.substr(0, 64));
  if (key.size() > 64) k += "...";
  return "'" + k + "'";
}

}  // namespace

bool Lookbook::IsPictureName(std::string_view name) {
  const std::string prefix = PicturePrefix();
  // At least one digit is required: "lookbook/.png" is 13 characters, exactly prefix plus 4, and
  // fails. This also keeps the subtractions below from going under zero.
  if (name.size() <= prefix.size() + 4 || name.substr(0, prefix.size()) != prefix) return false;
  if (name.substr(name.size() - 4) != ".png") return false;
  // Digits alone are allowed, so a name read from the file cannot hold a slash or ".." and point
  // outside the picture folder. Load relies on this before it checks or deletes files.
  for (size_t i = prefix.size(); i + 4 < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return name.size() - prefix.size() - 4 <= kMaxPictureDigits;
}

void Lookbook::Load(const Files& files, const ModeCheck& isMode) {
  modes_.clear();
  const fs::path file = files.PathOf(kFile);
  const fs::path pictures = files.PathOf(kPictureFolder);
  if (int stale = Files::RemoveStaleTemps(file) + Files::RemoveStaleTempsIn(pictures))
    Log::Info("lookbook: removed " + std::to_string(stale) + " unfinished temp file(s) of an interrupted save");

  std::error_code ec;
  bool readable = true;
  // symlink_status does not follow links, so a link to nowhere counts as present and is handled as
  // an unreadable file. A file that is really missing skips this block and leaves an empty book.
  if (fs::symlink_status(file, ec).type() != fs::file_type::not_found) {
    std::string why;
    std::optional<std::string> text = Files::ReadWhole(file, &why, kMaxFileBytes);
    std::string problem;
    JsonIO::PlainParseResult parsed;
    if (!text) {
      problem = "cannot be read: " + why;
    } else {
      // The book nests four levels (root, modes, list, entry), so a depth of 8 leaves room while
      // stopping absurdly deep input.
      parsed = JsonIO::ParsePlain(*text, {.maxBytes = kMaxFileBytes, .maxDepth = 8});
      if (!parsed)
        problem = "is not valid JSON: " + parsed.error;
      else if (!parsed.value->is_object())
        problem = "does not hold a JSON object";
    }
    if (!problem.empty()) {
      // Set before the file is moved, so that the clean-up at the end spares the pictures its
      // looks may still name.
      readable = false;
      std::string aside;
      const fs::path kept = Files::MoveAside(file, text, aside);
      if (kept.empty())
        Log::Error("lookbook: " + file.string() + " " + problem + "; it could not be kept aside (" + aside +
                   ") and starts empty");
      else
        Log::Error("lookbook: " + file.string() + " " + problem + "; kept as " + kept.string() + ", starting empty");
    } else {
      DropLog drops;
      const auto& root = *parsed.value;
      // An unknown key counts as a drop because the next save would lose it; noting it makes sure
      // a copy of the file is kept first.
      for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "version" && it.key() != "nextPicture" && it.key() != "modes")
          drops.Add("key " + Quoted(it.key()) + " is not one this game keeps");
      auto modes = root.find("modes");
      if (modes != root.end() && !modes->is_object()) drops.Add("'modes' is not an object");
      // Shared across all modes: the first look to name a picture gets it, and later ones are kept
      // without.
      std::set<std::string> picturesUsed;
      if (modes != root.end() && modes->is_object()) {
        for (auto m = modes->begin(); m != modes->end(); ++m) {
          const std::string& mode = m.key();
          if (!isMode(mode)) {
            drops.Add("mode " + Quoted(mode) + " is not a style of this game");
            continue;
          }
          if (!m.value().is_array()) {
            drops.Add("the looks of " + Quoted(mode) + " are not a list");
            continue;
          }
          if (modes_.size() >= kMaxModes) {
            drops.Add("mode " + Quoted(mode) + " is past " + std::to_string(kMaxModes) + " modes");
            continue;
          }
          // The list is created in `modes_` before it is filled because Keeps, used below to find
          // duplicates, looks there. The reference stays valid, as a std::map does not move its
          // elements.
          auto& list = modes_[mode];
          size_t index = 0;
          for (const auto& e : m.value()) {
            // The index counts every entry from 0, dropped ones included, so the log line points
            // at the entry's place in the file.
            const std::string where = "look " + std::to_string(index++) + " of " + Quoted(mode);
            if (list.size() >= kMaxPerMode) {
              drops.Add(where + " is past " + std::to_string(kMaxPerMode) + " looks");
              continue;
            }
            auto look = e.is_object() ? e.find("look") : e.end();
            if (!e.is_object() || look == e.end() || !look->is_string()) {
              drops.Add(where + " holds no look text");
              continue;
            }
            LookbookEntry entry;
            entry.look = look->get<std::string>();
            if (!IsKeepableLook(mode, entry.look)) {
              drops.Add(where + " is not a look of this style this game can read");
              continue;
            }
            if (Keeps(mode, entry.look)) {
              drops.Add(where + " is kept twice");
              continue;
            }
            // A missing or empty picture is normal and not logged. ToText writes "" for a look
            // without one, so treating that as a drop would repair the file again at each start.
            if (auto pic = e.find("picture");
                pic != e.end() && !(pic->is_string() && pic->get_ref<const std::string&>().empty())) {
              // A picture value that is not a string becomes an empty name, which fails the name
              // check and is logged like a bad one.
              const std::string name = pic->is_string() ? pic->get<std::string>() : std::string();
              if (!IsPictureName(name))
                drops.Add(where + ": its picture name is not one this game makes; kept without a picture");
              else if (picturesUsed.count(name))
                drops.Add(where + ": its picture belongs to another look; kept without a picture");
              else if (!files.Exists(name))
                drops.Add(where + ": its picture " + name + " is gone; kept without a picture");
              else
                entry.picture = name;
            }
            if (!entry.picture.empty()) picturesUsed.insert(entry.picture);
            list.push_back(std::move(entry));
          }
          // A mode whose looks were all dropped goes too, and so does not use up one of the 32
          // places.
          if (list.empty()) modes_.erase(mode);
        }
      }
      if (drops.Any()) {
        // Nothing the file held goes for good: the file as it was is kept, then the repaired book is saved.
        drops.Write();
        std::string aside;
        const fs::path kept = Files::CopyAside(file, *text, aside);
        if (kept.empty()) {
          Log::Error("lookbook: loading changed what " + file.string() + " held and no copy could be kept (" + aside +
                     "); the file stays as it is until the next keep");
        } else {
          Log::Warning("lookbook: loading changed what " + file.string() + " held; the original is kept as " +
                       kept.string());
          // Reached only once the copy exists, since this save overwrites the original file.
          std::string error;
          if (!Save(files, &error)) Log::Error("lookbook: the repaired book was not written: " + error);
        }
      }
    }
  }

  // Pictures no look names: left by a keep or a removal that was ended halfway. While the file is unreadable
  // they stay, for whoever looks at the copy kept aside.
  if (!readable) return;
  int orphans = 0;
  // The error code overload does not throw: a missing picture folder sets `ec` and ends the loop
  // at once. With an empty book, every picture with a valid name counts as unused.
  for (fs::directory_iterator it(pictures, ec), end; !ec && it != end; it.increment(ec)) {
    // Rebuilt with the folder and a slash so that it compares equal to the names stored in
    // entries. Files with other names are left alone.
    const std::string name = PicturePrefix() + it->path().filename().string();
    if (!IsPictureName(name)) continue;
    bool used = false;
    for (const auto& [mode, list] : modes_)
      for (const LookbookEntry& e : list) used = used || e.picture == name;
    std::string error;
    // A picture that cannot be deleted is not counted and is tried again at the next load.
    if (!used && files.Delete(name, &error)) ++orphans;
  }
  if (orphans) Log::Info("lookbook: removed " + std::to_string(orphans) + " picture(s) no kept look names");
}

std::string Lookbook::ToText() const {
  OrderedJson root;
  root["version"] = kFileVersion;
  // Read by earlier versions of the game, which took their next picture name from it.
  root["nextPicture"] = PictureNumber(NewPictureName());
  OrderedJson modes = OrderedJson::object();
  // The map is sorted by mode, so the same book always gives the same text; looks stay in the
  // order they were added.
  for (const auto& [mode, list] : modes_) {
    OrderedJson arr = OrderedJson::array();
    for (const LookbookEntry& e : list) arr.push_back({{"look", e.look}, {"picture", e.picture}});
    modes[mode] = std::move(arr);
  }
  root["modes"] = std::move(modes);
  return JsonIO::Pretty(root);
}

bool Lookbook::Save(const Files& files, std::string* error) const {
  const std::string text = ToText();
  if (text.size() > kMaxFileBytes) {
    // Cannot happen within the limits Add keeps; never write what the next start would refuse.
    if (error) *error = "the book would be " + std::to_string(text.size()) + " bytes, over the read limit";
    return false;
  }
  return files.WriteText(kFile, text, error);
}

// An unknown mode gets a shared empty list, so callers need no null check. Do not hold the
// reference across Add, Remove or Load, which can move or destroy the list.
const std::vector<LookbookEntry>& Lookbook::Looks(std::string_view mode) const {
  static const std::vector<LookbookEntry> none;
  auto it = modes_.find(mode);
  return it == modes_.end() ? none : it->second;
}

// Compares the exact text. Two texts that list the same categories in a different order count as
// different looks.
bool Lookbook::Keeps(std::string_view mode, std::string_view look) const {
  for (const LookbookEntry& e : Looks(mode))
    if (e.look == look) return true;
  return false;
}

// Takes names from outside, so it checks them as Load does. The mode itself is not looked up: it
// must be one the `isMode` check accepts, or the next Load drops its looks.
Lookbook::AddResult Lookbook::Add(std::string_view mode, LookbookEntry entry) {
  if (!IsKeepableLook(mode, entry.look) || (!entry.picture.empty() && !IsPictureName(entry.picture)))
    return AddResult::Refused;
  auto it = modes_.find(mode);
  if (it == modes_.end()) {
    if (modes_.size() >= kMaxModes) return AddResult::Refused;
    // A new list passes both checks below, being neither full nor holding the look, so no empty
    // mode is left behind.
    it = modes_.emplace(std::string(mode), std::vector<LookbookEntry>{}).first;
  }
  // Tested before the limit, so adding a kept look to a full mode reports AlreadyKept and not
  // Full.
  if (Keeps(mode, entry.look)) return AddResult::AlreadyKept;
  if (it->second.size() >= kMaxPerMode) return AddResult::Full;
  it->second.push_back(std::move(entry));
  return AddResult::Added;
}

bool Lookbook::Remove(std::string_view mode, size_t index, LookbookEntry* removed) {
  auto it = modes_.find(mode);
  if (it == modes_.end() || index >= it->second.size()) return false;
  // Copied out before the erase, so the caller can put the look back or deal with its picture. The
  // picture file itself is not touched here.
  if (removed) *removed = it->second[index];
  // Later looks move down by one: after removing index 2, the former index 3 is found at 2.
  it->second.erase(it->second.begin() + std::ptrdiff_t(index));
  if (it->second.empty()) modes_.erase(it);
  return true;
}

// Reserves nothing: two calls without an Add between them return the same name.
std::string Lookbook::NewPictureName() const {
  std::set<uint64_t> used;
  for (const auto& [mode, list] : modes_)
    for (const LookbookEntry& e : list)
      if (!e.picture.empty()) used.insert(PictureNumber(e.picture));
  if (used.empty()) return PictureNamed(1);
  // The set is sorted, so its last element is the highest. With 1 and 7 in use the answer is 8,
  // and the gap between them is left alone.
  if (*used.rbegin() < kLastPictureNumber) return PictureNamed(*used.rbegin() + 1);
  uint64_t n = 1;
  // Walks up from 1 until a number is missing. With 1, 2, 4 and the last number in use, n goes to
  // 2, then 3, and stops at 4, giving 3.
  for (uint64_t u : used) {
    if (u != n) break;
    ++n;
  }
  return PictureNamed(n);
}

}  // namespace sd
