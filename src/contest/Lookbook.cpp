/*
 * Keeps the looks of each mode in memory and moves them to and from one JSON file. Load replaces
 * everything held, so it belongs before any Add, Remove or NewPictureName, and those changes last
 * only once Save has run. The picture counter is stored beside the looks so that numbering goes on
 * across sessions. Only picture names are handled here; writing and deleting the image files is
 * left to the caller.
 */
#include "contest/Lookbook.h"

#include "contest/Look.h"
#include "platform/services/Files.h"
#include "platform/services/JsonIO.h"

#include <algorithm>

namespace sd {

namespace {
constexpr int kFileVersion = 1;

// Names come from an editable file, so digits alone are allowed between folder and extension,
// which rules out separators and "..". "lookbook/7.png" has 14 characters: more than 9 + 4, so at
// least one digit, and 14 - 9 - 4 = 1 digit is within the limit of 18, which also fits int64_t.
bool IsPictureName(const std::string& name) {
  // Only names this lookbook makes: "lookbook/<digits>.png".
  const std::string prefix = std::string(Lookbook::kPictureFolder) + "/";
  if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0) return false;
  if (name.compare(name.size() - 4, 4, ".png") != 0) return false;
  for (size_t i = prefix.size(); i + 4 < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return name.size() - prefix.size() - 4 <= 18;
}
}  // namespace

bool Lookbook::Load(const Files& files, std::string* error) {
  // Reset before anything can fail, so an early return leaves an empty lookbook and not the
  // previous contents.
  modes_.clear();
  nextPicture_ = 1;
  if (!files.Exists(kFile)) return true;
  std::string why;
  auto text = files.ReadText(kFile, &why, kMaxFileBytes);
  if (!text) {
    if (error) *error = why;
    return false;
  }
  auto parsed = JsonIO::Parse(*text, {.maxBytes = kMaxFileBytes, .maxDepth = 8});
  if (!parsed || !parsed.value->is_object()) {
    if (error) *error = parsed ? "not a JSON object" : parsed.error;
    return false;
  }
  const auto& root = *parsed.value;
  if (auto it = root.find("nextPicture"); it != root.end() && it->is_number_integer())
    nextPicture_ = std::max<int64_t>(1, it->get<int64_t>());
  auto modes = root.find("modes");
  if (modes == root.end() || !modes->is_object()) return true;
  for (auto m = modes->begin(); m != modes->end(); ++m) {
    if (!m.value().is_array()) continue;
    auto& list = modes_[m.key()];
    for (const auto& e : m.value()) {
      // Counts accepted looks, not array elements: malformed entries skipped below use up no
      // place. Looks past the twelfth are dropped.
      if (list.size() >= kMaxPerMode) break;
      if (!e.is_object()) continue;
      auto look = e.find("look");
      if (look == e.end() || !look->is_string() || look->get_ref<const std::string&>().size() > kMaxLookText) continue;
      LookbookEntry entry;
      entry.look = look->get<std::string>();
      // A bad picture name costs the entry only its picture; the look is still kept.
      if (auto pic = e.find("picture"); pic != e.end() && pic->is_string() && IsPictureName(pic->get<std::string>()))
        entry.picture = pic->get<std::string>();
      list.push_back(std::move(entry));
    }
  }
  return true;
}

bool Lookbook::Save(const Files& files, std::string* error) const {
  OrderedJson root;
  root["version"] = kFileVersion;
  root["nextPicture"] = nextPicture_;
  OrderedJson modes = OrderedJson::object();
  for (const auto& [mode, list] : modes_) {
    OrderedJson arr = OrderedJson::array();
    for (const LookbookEntry& e : list) arr.push_back({{"look", e.look}, {"picture", e.picture}});
    modes[mode] = std::move(arr);
  }
  root["modes"] = std::move(modes);
  return files.WriteText(kFile, JsonIO::Pretty(root), error);
}

const std::vector<LookbookEntry>& Lookbook::Looks(std::string_view mode) const {
  static const std::vector<LookbookEntry> none;
  auto it = modes_.find(mode);
  return it == modes_.end() ? none : it->second;
}

bool Lookbook::Add(std::string_view mode, LookbookEntry entry) {
  auto it = modes_.find(mode);
  if (it == modes_.end()) it = modes_.emplace(std::string(mode), std::vector<LookbookEntry>{}).first;
  if (it->second.size() >= kMaxPerMode) return false;
  it->second.push_back(std::move(entry));
  return true;
}

bool Lookbook::Remove(std::string_view mode, size_t index, LookbookEntry* removed) {
  auto it = modes_.find(mode);
  if (it == modes_.end() || index >= it->second.size()) return false;
  // Copied out before the erase, so the caller still learns the picture's name. Later looks then
  // move down one index.
  if (removed) *removed = it->second[index];
  it->second.erase(it->second.begin() + std::ptrdiff_t(index));
  return true;
}

std::string Lookbook::NewPictureName() {
  // The counter only goes up, so removing a look does not free its number: after "lookbook/7.png"
  // comes "lookbook/8.png".
  return std::string(kPictureFolder) + "/" + std::to_string(nextPicture_++) + ".png";
}

}  // namespace sd
