/*
 * Keeps picture, sound and font entries by id and turns an id into a path under the folder of the
 * loaded catalogue. LoadFile reads the text and hands it to LoadText, which drives CatalogueReader
 * over it as a stream of parse events. The reader knows its place from the nesting depth and the
 * last key, gathers one entry at a time and adds it to a scratch catalogue when the entry's object
 * closes. Only a parse that ends without error is merged into the maps, and root_ is set after
 * that, so a failed load leaves the old contents as they were.
 */
#include "platform/data/AssetCatalog.h"

#include "platform/services/AssetFiles.h"
#include "platform/services/JsonIO.h"
#include "platform/services/Log.h"

#include <limits>
#include <vector>

namespace sd {

AssetCatalog& AssetCatalog::Global() {
  // The lambda runs once, under the language's guard for static locals, so a failed load is not
  // tried again on later calls.
  static AssetCatalog catalog = [] {
    AssetCatalog c;
    std::string error;
    if (!c.LoadFile(AssetFiles::PathOf("catalog.json"), error)) Log::Error("AssetCatalog: " + error);
    return c;
  }();
  return catalog;
}

namespace {

// Reads the catalogue in one pass over its text, straight into the entries: no tree of the whole document is
// built first (on a phone's first start that tree was half the catalogue's time). The three sections' entries
// are read (their "file", "w", "h" and "bbox"); anything else is skipped, at any depth.
class CatalogueReader final : public nlohmann::json_sax<nlohmann::json> {
 public:
  CatalogueReader(AssetCatalog& into, int maxDepth) : into_(into), maxDepth_(maxDepth) {}
  const std::string& error() const { return error_; }

  bool null() override { return Scalar(kNotAnInt); }
  bool boolean(bool) override { return Scalar(kNotAnInt); }
  bool number_integer(number_integer_t v) override { return Scalar(v); }
  // The parser reports non-negative whole numbers here and negative ones as number_integer, so the
  // upper int bound is tested here. A width of 3000000000 becomes kNotAnInt and ends up as 0.
  bool number_unsigned(number_unsigned_t v) override {
    return Scalar(v <= static_cast<number_unsigned_t>(std::numeric_limits<int>::max()) ? static_cast<long long>(v)
                                                                                       : kNotAnInt);
  }
  bool number_float(number_float_t, const string_t&) override { return Scalar(kNotAnInt); }
  bool binary(binary_t&) override { return Scalar(kNotAnInt); }
  bool string(string_t& v) override {
    // Depth 3 is directly inside an entry, so a "file" key nested deeper is ignored. The text goes
    // on to Scalar as a non-number, which makes "w": "320" count as 0.
    if (depth_ == 3 && section_ != kOther && key_ == "file") entry_.file = std::move(v);
    return Scalar(kNotAnInt);
  }
  bool key(string_t& k) override {
    // At depth 1 the key names a section. It arrives before its value, so section_ is already
    // right when that value's type is checked.
    if (depth_ == 1) section_ = k == "pictures" ? kPictures : k == "sounds" ? kSounds : k == "fonts" ? kFonts : kOther;
    key_ = std::move(k);
    return true;
  }
  bool start_object(std::size_t) override {
    // An object opening at depth 2 is a new entry and the last key is its id. Starting from a
    // fresh Entry keeps the size and box of the previous one from leaking in.
    if (depth_ == 2 && section_ != kOther) entry_ = Entry{.id = key_};
    return Open();
  }
  bool end_object() override {
    // Tested before the decrement: depth 3 means the closing object is the entry itself, not
    // something nested in it.
    if (depth_ == 3 && section_ != kOther) Add();
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    if (!NotWhereAnObjectIs()) return false;
    if (depth_ == 3 && section_ == kPictures && key_ == "bbox") {
      inBox_ = true;
      box_.clear();
    }
    return Open();
  }
  bool end_array() override {
    if (depth_ == 4 && inBox_) {
      inBox_ = false;
      // Only a list of exactly four elements counts as a box. A non-number becomes 0, so [4, 8,
      // "x", 20] gives width 0, which SetPictureBox then treats as unknown.
      entry_.hasBox = box_.size() == 4;
      for (std::size_t i = 0; entry_.hasBox && i < 4; ++i)
        entry_.box[i] = box_[i] == kNotAnInt ? 0 : static_cast<int>(box_[i]);
    }
    --depth_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    return Fail(e.what());
  }

 private:
  static constexpr long long kNotAnInt = std::numeric_limits<long long>::min();
  enum Section { kOther, kPictures, kSounds, kFonts };
  struct Entry {
    std::string id, file;
    int w = 0, h = 0;
    bool hasBox = false;
    int box[4] = {0, 0, 0, 0};
  };
  static const char* Name(Section s) { return s == kPictures ? "pictures" : s == kSounds ? "sounds" : "fonts"; }

  bool Fail(std::string why) {
    // Returning false from a handler stops the parse, and sax_parse then returns false, so the
    // first error is the one kept.
    error_ = std::move(why);
    return false;
  }
  bool Open() {
    // A nested list or object takes one slot, so the count of four still refers to the box's own
    // elements.
    if (depth_ == 4 && inBox_) box_.push_back(kNotAnInt);  // an element of the box that is not a number
    if (++depth_ > maxDepth_) return Fail("document nests deeper than " + std::to_string(maxDepth_) + " levels");
    return true;
  }
  // The root, each section and each entry must be objects: anything else there is an error.
  bool NotWhereAnObjectIs() {
    if (depth_ == 0) return Fail("the catalogue is not a JSON object");
    if (depth_ == 1 && section_ != kOther) return Fail(std::string("\"") + Name(section_) + "\" is not an object");
    if (depth_ == 2 && section_ != kOther) return Fail(std::string(Name(section_)) + "." + key_ + " is not an object");
    return true;
  }
  // `v`: the value when it is an integer that fits an int, else kNotAnInt.
  bool Scalar(long long v) {
    if (!NotWhereAnObjectIs()) return false;
    if (depth_ == 4 && inBox_)
      box_.push_back(v);
    else if (depth_ == 3 && section_ == kPictures && (key_ == "w" || key_ == "h"))
      (key_ == "w" ? entry_.w : entry_.h) =
          v == kNotAnInt || v < std::numeric_limits<int>::min() ? 0 : static_cast<int>(v);
    return true;
  }
  void Add() {
    switch (section_) {
      case kPictures:
        // The id is copied, not moved, because SetPictureBox needs it next; the picture must exist
        // first or its box would be ignored.
        into_.AddPicture(entry_.id, entry_.w, entry_.h, std::move(entry_.file));
        if (entry_.hasBox) into_.SetPictureBox(entry_.id, entry_.box[0], entry_.box[1], entry_.box[2], entry_.box[3]);
        break;
      case kSounds: into_.AddSound(entry_.id, std::move(entry_.file)); break;
      case kFonts: into_.AddFont(entry_.id, std::move(entry_.file)); break;
      case kOther: break;
    }
  }

  AssetCatalog& into_;
  const int maxDepth_;
  std::string error_;
  // Objects and lists open at this point: 0 before the root, 1 in the root, 2 in a section, 3 in
  // an entry, 4 in its "bbox".
  int depth_ = 0;
  Section section_ = kOther;
  std::string key_;
  Entry entry_;
  bool inBox_ = false;
  std::vector<long long> box_;
};

}  // namespace

bool AssetCatalog::LoadFile(const std::filesystem::path& catalogJson, std::string& error) {
  JsonIO::Limits limits;
  limits.maxBytes = 64u * 1024u * 1024u;  // thousands of entries
  std::string text;
  if (!AssetFiles::Read(catalogJson, text, error, limits.maxBytes)) return false;
  if (!LoadText(text, limits.maxDepth, error)) {
    // Read is given the path and reports its own failures; parse errors know nothing of the file,
    // so the path is put in front here.
    error = catalogJson.string() + ": " + error;
    return false;
  }
  root_ = catalogJson.parent_path();
  return true;
}

bool AssetCatalog::LoadText(std::string_view text, int maxDepth, std::string& error) {
  // Read aside, so a bad file adds nothing.
  AssetCatalog read;
  CatalogueReader reader(read, maxDepth);
  if (!nlohmann::json::sax_parse(text.begin(), text.end(), &reader)) {
    error = reader.error();
    return false;
  }
  // The entries read take the place of those of the same id; the nodes move, nothing is copied.
  auto take = [](auto& mine, auto& read) {
    // merge pulls in the old entries whose ids were not read and leaves the replaced ones behind.
    // With {a, b} held and {b, c} read, the result is a, the new b and c; the old b dies with the
    // scratch catalogue, and so do pointers to it.
    read.merge(mine);
    mine.swap(read);
  };
  take(pictures_, read.pictures_);
  take(sounds_, read.sounds_);
  take(fonts_, read.fonts_);
  return true;
}

void AssetCatalog::Clear() {
  pictures_.clear();
  sounds_.clear();
  fonts_.clear();
  root_.clear();
}

void AssetCatalog::AddPicture(std::string id, int w, int h, std::string file) {
  // Adding an id again replaces the whole entry, so a box recorded earlier is lost and must be set
  // again.
  pictures_[std::move(id)] = Picture{std::move(file), w, h};
}

void AssetCatalog::SetPictureBox(std::string_view id, int x, int y, int w, int h) {
  auto it = pictures_.find(id);
  if (it == pictures_.end()) return;
  Picture& p = it->second;
  // A box must lie inside the picture; anything else is treated as unknown.
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || (p.w > 0 && x + w > p.w) || (p.h > 0 && y + h > p.h)) {
    // Also wipes a box set earlier. In a picture 320 wide, x 300 with width 40 reaches 340 and is
    // refused; a picture side of 0 is unknown and sets no limit.
    p.bx = p.by = p.bw = p.bh = 0;
    return;
  }
  p.bx = x, p.by = y, p.bw = w, p.bh = h;
}

void AssetCatalog::AddSound(std::string id, std::string file) { sounds_[std::move(id)] = Sound{std::move(file)}; }

void AssetCatalog::AddFont(std::string id, std::string file) { fonts_[std::move(id)] = Font{std::move(file)}; }

// The pointer leads into the map: it lasts until the entry is replaced by a load or removed by
// Clear.
const AssetCatalog::Picture* AssetCatalog::FindPicture(std::string_view id) const {
  auto it = pictures_.find(id);
  return it == pictures_.end() ? nullptr : &it->second;
}

const AssetCatalog::Sound* AssetCatalog::FindSound(std::string_view id) const {
  auto it = sounds_.find(id);
  return it == sounds_.end() ? nullptr : &it->second;
}

std::filesystem::path AssetCatalog::PicturePath(std::string_view id) const {
  auto* p = FindPicture(id);
  // The empty file name is tested because joining it to root_ would give the folder itself, which
  // a caller could take for a real path.
  return p && !p->file.empty() ? root_ / p->file : std::filesystem::path();
}

std::filesystem::path AssetCatalog::SoundPath(std::string_view id) const {
  auto* s = FindSound(id);
  return s && !s->file.empty() ? root_ / s->file : std::filesystem::path();
}

std::filesystem::path AssetCatalog::FontPath(std::string_view id) const {
  auto it = fonts_.find(id);
  return it != fonts_.end() && !it->second.file.empty() ? root_ / it->second.file : std::filesystem::path();
}

}  // namespace sd
