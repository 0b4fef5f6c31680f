#include "promo/GamesInfo.h"

#include "platform/services/JsonIO.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/Log.h"

namespace sd {

namespace {

const char* TypeName(const OrderedJson& v) { return v.type_name(); }

// Reads `key` of `obj` into `out` when it is a string; a key of another type is logged and skipped.
void ReadString(const OrderedJson& obj, const char* key, std::string& out, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  if (it->is_string()) out = it->get<std::string>();
  else Log::Warning("CrossPromotion: " + where + "." + key + " is " + TypeName(*it) + ", not a string; ignored");
}

GamesData ReadGame(const OrderedJson& v, size_t i) {
  GamesData g;
  const std::string where = "gamesData[" + std::to_string(i) + "]";
  if (!v.is_object()) {
    // Kept as an empty entry so the entries after it keep their icon indexes.
    Log::Warning("CrossPromotion: " + where + " is " + TypeName(v) + ", not an object; it shows no icon");
    return g;
  }
  ReadString(v, "appVersion", g.appVersion, where);
  ReadString(v, "appName", g.appName, where);
  ReadString(v, "appLink", g.appLink, where);
  if (!g.appLink.empty() && !LinkOpener::Normalise(g.appLink)) {
    Log::Warning("CrossPromotion: " + where + ".appLink is not a web or store link; it shows no icon");
    g.appLink.clear();
  }
  return g;
}

AdsData ReadAds(const OrderedJson& v, size_t i) {
  AdsData a;
  const std::string where = "adsData[" + std::to_string(i) + "]";
  if (!v.is_object()) {
    Log::Warning("CrossPromotion: " + where + " is " + TypeName(v) + ", not an object");
    return a;
  }
  auto it = v.find("canShowCP");
  if (it == v.end()) return a;
  if (it->is_boolean()) a.canShowCP = it->get<bool>();
  else Log::Warning("CrossPromotion: " + where + ".canShowCP is " + TypeName(*it) + ", not a boolean; ignored");
  return a;
}

}  // namespace

GamesInfo& GamesInfo::Instance() {
  static GamesInfo instance;
  return instance;
}

void GamesInfo::Clear() {
  gamesData.clear();
  adsData.clear();
}

bool GamesInfo::Overwrite(std::string_view jsonText) {
  JsonIO::ParseResult parsed = JsonIO::Parse(jsonText, {kMaxDocumentBytes, kMaxDocumentDepth});
  if (!parsed) {
    Log::Warning("CrossPromotion: the promotion list is not readable JSON: " + parsed.error);
    return false;
  }
  const OrderedJson& doc = *parsed.value;
  if (!doc.is_object()) {
    Log::Warning(std::string("CrossPromotion: the promotion list is ") + TypeName(doc) + ", not an object");
    return false;
  }
  if (auto it = doc.find("gamesData"); it != doc.end()) {
    if (it->is_array()) {
      std::vector<GamesData> games;
      games.reserve(it->size());
      for (size_t i = 0; i < it->size(); ++i) games.push_back(ReadGame((*it)[i], i));
      gamesData = std::move(games);
    } else {
      Log::Warning(std::string("CrossPromotion: gamesData is ") + TypeName(*it) + ", not an array; ignored");
    }
  }
  if (auto it = doc.find("adsData"); it != doc.end()) {
    if (it->is_array()) {
      std::vector<AdsData> ads;
      ads.reserve(it->size());
      for (size_t i = 0; i < it->size(); ++i) ads.push_back(ReadAds((*it)[i], i));
      adsData = std::move(ads);
    } else {
      Log::Warning(std::string("CrossPromotion: adsData is ") + TypeName(*it) + ", not an array; ignored");
    }
  }
  if (adsData.empty()) Log::Warning("CrossPromotion: the promotion list has no adsData entry; cross promotion is off");
  return true;
}

}  // namespace sd
