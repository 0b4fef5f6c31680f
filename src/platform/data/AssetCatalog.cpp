#include "platform/data/AssetCatalog.h"

#include "platform/services/AssetFiles.h"
#include "platform/services/JsonIO.h"
#include "platform/services/Log.h"

namespace sd {

AssetCatalog& AssetCatalog::Global() {
  static AssetCatalog catalog = [] {
    AssetCatalog c;
    std::string error;
    if (!c.LoadFile(AssetFiles::PathOf("catalog.json"), error)) Log::Error("AssetCatalog: " + error);
    return c;
  }();
  return catalog;
}

bool AssetCatalog::LoadFile(const std::filesystem::path& catalogJson, std::string& error) {
  JsonIO::Limits limits;
  limits.maxBytes = 64u * 1024u * 1024u;  // thousands of entries
  std::string text;
  if (!AssetFiles::Read(catalogJson, text, error, limits.maxBytes)) return false;
  auto parsed = JsonIO::ParsePlain(text, limits);
  if (!parsed) {
    error = catalogJson.string() + ": " + parsed.error;
    return false;
  }
  if (!LoadJson(*parsed.value, error)) {
    error = catalogJson.string() + ": " + error;
    return false;
  }
  root_ = catalogJson.parent_path();
  return true;
}

bool AssetCatalog::LoadJson(const nlohmann::json& doc, std::string& error) {
  if (!doc.is_object()) {
    error = "the catalogue is not a JSON object";
    return false;
  }
  auto section = [&](const char* key, auto add) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_object()) {
      error = std::string("\"") + key + "\" is not an object";
      return false;
    }
    for (auto& [id, entry] : it->items()) {
      if (!entry.is_object()) {
        error = std::string(key) + "." + id + " is not an object";
        return false;
      }
      add(id, entry);
    }
    return true;
  };
  auto str = [](const nlohmann::json& e, const char* k) {
    auto it = e.find(k);
    return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  auto num = [](const nlohmann::json& e, const char* k) {
    auto it = e.find(k);
    return it != e.end() && it->is_number_integer() ? it->get<int>() : 0;
  };
  return section("pictures",
                 [&](const std::string& id, const nlohmann::json& e) {
                   AddPicture(id, num(e, "w"), num(e, "h"), str(e, "file"));
                   auto box = e.find("bbox");
                   if (box != e.end() && box->is_array() && box->size() == 4) {
                     int v[4] = {0, 0, 0, 0};
                     for (size_t i = 0; i < 4; ++i)
                       v[i] = (*box)[i].is_number_integer() ? (*box)[i].get<int>() : 0;
                     SetPictureBox(id, v[0], v[1], v[2], v[3]);
                   }
                 }) &&
         section("sounds", [&](const std::string& id, const nlohmann::json& e) { AddSound(id, str(e, "file")); }) &&
         section("fonts", [&](const std::string& id, const nlohmann::json& e) { AddFont(id, str(e, "file")); });
}

void AssetCatalog::Clear() {
  pictures_.clear();
  sounds_.clear();
  fonts_.clear();
  root_.clear();
}

void AssetCatalog::AddPicture(std::string id, int w, int h, std::string file) {
  pictures_[std::move(id)] = Picture{std::move(file), w, h};
}

void AssetCatalog::SetPictureBox(std::string_view id, int x, int y, int w, int h) {
  auto it = pictures_.find(id);
  if (it == pictures_.end()) return;
  Picture& p = it->second;
  // A box must lie inside the picture; anything else is treated as unknown.
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || (p.w > 0 && x + w > p.w) || (p.h > 0 && y + h > p.h)) {
    p.bx = p.by = p.bw = p.bh = 0;
    return;
  }
  p.bx = x, p.by = y, p.bw = w, p.bh = h;
}

void AssetCatalog::AddSound(std::string id, std::string file) { sounds_[std::move(id)] = Sound{std::move(file)}; }

void AssetCatalog::AddFont(std::string id, std::string file) { fonts_[std::move(id)] = Font{std::move(file)}; }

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
