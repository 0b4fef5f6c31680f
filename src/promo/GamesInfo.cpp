/*
 * Turns the downloaded promotion list into the process-wide entries that the manager and the icon
 * adverts read. Overwrite parses the text, rejects anything but an object before touching a field,
 * then builds each array aside through the per-entry readers and moves it in whole. One problem
 * counter runs through both arrays, so its summary has to come after them. An entry that is not an
 * object stays as a blank, which keeps later positions unchanged.
 */
#include "promo/GamesInfo.h"

#include "platform/services/JsonIO.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/Log.h"

namespace sd {

namespace {

const char* TypeName(const OrderedJson& v) { return v.type_name(); }

// The list comes from a server: one bad document must not fill the log. The first few problems are logged
// as they are found, the rest are counted into one line at the end.
struct Problems {
  static constexpr int kLogged = 5;
  int count = 0;
  void Warn(const std::string& text) {
    // Counting goes on past the limit because Summarise derives the remainder from it: 8 problems
    // give 5 lines and then "3 more problems".
    if (++count <= kLogged) Log::Warning(text);
  }
  void Summarise() const {
    if (count > kLogged)
      Log::Warning("CrossPromotion: " + std::to_string(count - kLogged) + " more problems in the promotion list");
  }
};

// Reads `key` of `obj` into `out` when it is a string; a key of another type is logged and skipped.
void ReadString(const OrderedJson& obj, const char* key, std::string& out, const std::string& where, Problems& p) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  if (it->is_string()) out = it->get<std::string>();
  else p.Warn("CrossPromotion: " + where + "." + key + " is " + TypeName(*it) + ", not a string; ignored");
}

GamesData ReadGame(const OrderedJson& v, size_t i, Problems& p) {
  GamesData g;
  const std::string where = "gamesData[" + std::to_string(i) + "]";
  if (!v.is_object()) {
    // Kept as an empty entry so the entries after it keep their icon indexes.
    p.Warn("CrossPromotion: " + where + " is " + TypeName(v) + ", not an object; it shows no icon");
    return g;
  }
  ReadString(v, "appVersion", g.appVersion, where, p);
  ReadString(v, "appName", g.appName, where, p);
  ReadString(v, "appLink", g.appLink, where, p);
  // Empty is tested first, so an entry without a link is not logged as a problem. A cleared link
  // is what makes IconAd::Refresh keep the advert hidden.
  if (!g.appLink.empty() && !LinkOpener::Normalise(g.appLink)) {
    p.Warn("CrossPromotion: " + where + ".appLink is not a web or store link; it shows no icon");
    g.appLink.clear();
  }
  return g;
}

AdsData ReadAds(const OrderedJson& v, size_t i, Problems& p) {
  AdsData a;
  const std::string where = "adsData[" + std::to_string(i) + "]";
  if (!v.is_object()) {
    p.Warn("CrossPromotion: " + where + " is " + TypeName(v) + ", not an object");
    // The blank has canShowCP false, and CanShowCP reads only the front entry: a bad first entry
    // turns cross promotion off even when a later one says true.
    return a;
  }
  auto it = v.find("canShowCP");
  if (it == v.end()) return a;
  if (it->is_boolean()) a.canShowCP = it->get<bool>();
  else p.Warn("CrossPromotion: " + where + ".canShowCP is " + TypeName(*it) + ", not a boolean; ignored");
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
  Problems problems;
  if (!doc.is_object()) {
    Log::Warning(std::string("CrossPromotion: the promotion list is ") + TypeName(doc) + ", not an object");
    return false;
  }
  if (auto it = doc.find("gamesData"); it != doc.end()) {
    if (it->is_array()) {
      std::vector<GamesData> games;
      games.reserve(it->size());
      for (size_t i = 0; i < it->size(); ++i) games.push_back(ReadGame((*it)[i], i, problems));
      // Replaces the entries together with any icons already stored in them, and ends references
      // into the old vector. An empty array therefore empties the list, while a missing key leaves
      // it alone.
      gamesData = std::move(games);
    } else {
      Log::Warning(std::string("CrossPromotion: gamesData is ") + TypeName(*it) + ", not an array; ignored");
    }
  }
  if (auto it = doc.find("adsData"); it != doc.end()) {
    if (it->is_array()) {
      std::vector<AdsData> ads;
      ads.reserve(it->size());
      for (size_t i = 0; i < it->size(); ++i) ads.push_back(ReadAds((*it)[i], i, problems));
      adsData = std::move(ads);
    } else {
      Log::Warning(std::string("CrossPromotion: adsData is ") + TypeName(*it) + ", not an array; ignored");
    }
  }
  problems.Summarise();
  // Looks at the stored entries, so ones kept from an earlier document count too. The result is
  // still true; GetText then stops at its CanShowCP check.
  if (adsData.empty()) Log::Warning("CrossPromotion: the promotion list has no adsData entry; cross promotion is off");
  return true;
}

}  // namespace sd
