#include "shell/Vorn_SaveLoad.h"

#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/services/Files.h"
#include "platform/services/JsonIO.h"
#include "platform/services/LocalClock.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/services/Sha256.h"

namespace sd {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::string Vorn_SaveLoad::filePath;

namespace {

template <class Record>
Json RecordToJson(const Record& r) {
  Json o = Json::object();
  for (const auto& f : Record::kLists) {
    Json list = Json::array();
    for (bool locked : r.*(f.list)) list.push_back(locked);
    o[f.name] = std::move(list);
  }
  return o;
}

// Field readers: a value of the wrong type leaves the field as it is and is named in `rejected`.
struct Reader {
  const Json& obj;
  std::vector<std::string>& rejected;
  std::string prefix;

  const Json* Find(const char* key) const {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
  }
  void Reject(const char* key) const { rejected.push_back(prefix + key); }

  void Bool(const char* key, bool& out) const {
    if (const Json* v = Find(key)) {
      if (v->is_boolean()) out = v->get<bool>();
      else Reject(key);
    }
  }
  void Int(const char* key, int32_t& out) const {
    const Json* v = Find(key);
    if (!v) return;
    if (v->is_number_unsigned()) {
      auto u = v->get<uint64_t>();
      if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        out = static_cast<int32_t>(u);
        return;
      }
    } else if (v->is_number_integer()) {
      auto i = v->get<int64_t>();
      if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max()) {
        out = static_cast<int32_t>(i);
        return;
      }
    }
    Reject(key);
  }
  void String(const char* key, std::string& out) const {
    if (const Json* v = Find(key)) {
      if (v->is_string()) out = v->get<std::string>();
      else Reject(key);
    }
  }
  // A list takes the file's entries only when every one of them is a boolean: dropping a bad entry would
  // shift the rest onto the wrong cards.
  void List(const char* key, LockList& out) const {
    const Json* v = Find(key);
    if (!v) return;
    if (v->is_array()) {
      LockList read;
      read.reserve(v->size());
      bool ok = true;
      for (const auto& e : *v) {
        if (!e.is_boolean()) {
          ok = false;
          break;
        }
        read.push_back(e.get<bool>());
      }
      if (ok) {
        out = std::move(read);
        return;
      }
    }
    Reject(key);
  }
  template <class Record>
  void Props(const char* key, Record& out) const {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_object()) {
      Reject(key);
      return;
    }
    Reader inner{*v, rejected, prefix + key + "."};
    for (const auto& f : Record::kLists) inner.List(f.name, out.*(f.list));
  }
};

// A name beside the save file that says what happened to it and does not replace an earlier one.
fs::path CorruptName(const fs::path& file) {
  std::string stamp = LocalClock::Format(LocalClock::Get().Now(), "yyyyMMdd-HHmmss");
  fs::path base = file;
  base += ".corrupt-" + stamp;
  fs::path candidate = base;
  std::error_code ec;
  for (int n = 1; fs::exists(candidate, ec) && n < 1000; ++n) {
    candidate = base;
    candidate += "-" + std::to_string(n);
  }
  return candidate;
}

// Moves an unusable save file out of the way so that the next save cannot overwrite it. Returns where it
// went, or an empty path (with the reason) when it could not be kept.
fs::path KeepAside(const fs::path& file, const std::optional<std::string>& bytes, std::string& why) {
  fs::path target = CorruptName(file);
  std::error_code ec;
  fs::rename(file, target, ec);
  if (!ec) return target;
  why = ec.message();
  std::string err;
  if (bytes && Files::WriteAtomic(target, *bytes, &err)) return target;
  if (!err.empty()) why += "; " + err;
  return {};
}

}  // namespace

const std::string& Vorn_SaveLoad::Path() {
  if (filePath.empty()) filePath = (Services::Get().paths.data / kFileName).string();
  return filePath;
}

Json Vorn_SaveLoad::ToJson(const SaveData& d) {
  Json o = Json::object();
  o["RemoveAds"] = d.RemoveAds;
  o["LevelsUnlocked"] = d.LevelsUnlocked;
  o["Levels"] = d.Levels;
  o["UserLostCount"] = d.UserLostCount;
  o["EventsUnlocked"] = d.EventsUnlocked;
  o["ProfileCreated"] = d.ProfileCreated;
  o["Vibration"] = d.Vibration;
  o["PlayerName"] = d.PlayerName;
  o["OpponentName"] = d.OpponentName;
  o["PlayerIndex"] = d.PlayerIndex;
  o["OpponentIndex"] = d.OpponentIndex;
  o["isSound"] = d.isSound;
  o["isMusic"] = d.isMusic;
  o["isVibration"] = d.isVibration;
  o["isRightControls"] = d.isRightControls;
  o["Coins"] = d.Coins;
  o["lehngaProps"] = RecordToJson(d.lehngaProps);
  o["casualProps"] = RecordToJson(d.casualProps);
  o["modernProps"] = RecordToJson(d.modernProps);
  o["sarheeProps"] = RecordToJson(d.sarheeProps);
  o["preWeddingProps"] = RecordToJson(d.preWeddingProps);
  o["modeProps"] = RecordToJson(d.modeProps);
  o["hashOfSaveData"] = d.hashOfSaveData;
  return o;
}

std::string Vorn_SaveLoad::ToText(const SaveData& data) { return JsonIO::Pretty(ToJson(data), 4) + "\n"; }

void Vorn_SaveLoad::ApplyJson(SaveData& d, const Json& file, std::vector<std::string>& rejected) {
  if (!file.is_object()) return;
  Reader r{file, rejected, ""};
  r.Bool("RemoveAds", d.RemoveAds);
  r.Int("LevelsUnlocked", d.LevelsUnlocked);
  r.Int("Levels", d.Levels);
  r.Int("UserLostCount", d.UserLostCount);
  r.Int("EventsUnlocked", d.EventsUnlocked);
  r.Bool("ProfileCreated", d.ProfileCreated);
  r.Bool("Vibration", d.Vibration);
  r.String("PlayerName", d.PlayerName);
  r.String("OpponentName", d.OpponentName);
  r.Int("PlayerIndex", d.PlayerIndex);
  r.Int("OpponentIndex", d.OpponentIndex);
  r.Bool("isSound", d.isSound);
  r.Bool("isMusic", d.isMusic);
  r.Bool("isVibration", d.isVibration);
  r.Bool("isRightControls", d.isRightControls);
  r.Int("Coins", d.Coins);
  r.Props("lehngaProps", d.lehngaProps);
  r.Props("casualProps", d.casualProps);
  r.Props("modernProps", d.modernProps);
  r.Props("sarheeProps", d.sarheeProps);
  r.Props("preWeddingProps", d.preWeddingProps);
  r.Props("modeProps", d.modeProps);
  r.String("hashOfSaveData", d.hashOfSaveData);
}

std::string Vorn_SaveLoad::HashGenerator(const std::string& saveContent) { return Sha256Hex(saveContent); }

std::string Vorn_SaveLoad::DigestOf(const SaveData& d) {
  SaveData hashed(d.RemoveAds, d.LevelsUnlocked, d.EventsUnlocked, d.Coins, d.isSound, d.isMusic, d.isVibration,
                  d.isRightControls, d.Levels, d.UserLostCount, d.lehngaProps, d.casualProps, d.modernProps,
                  d.sarheeProps, d.preWeddingProps, d.modeProps);
  return HashGenerator(ToText(hashed));
}

void Vorn_SaveLoad::SaveProgress() {
  SaveData& live = SaveData::Instance();
  live.hashOfSaveData = DigestOf(live);
  std::string error;
  if (!Files::WriteAtomic(Path(), ToText(live), &error))
    Log::Error("Game Save Failed --> " + Path() + " (" + error + "); progress is kept in memory");
}

void Vorn_SaveLoad::LoadProgress() {
  const fs::path file = Path();
  std::error_code ec;
  if (fs::exists(file, ec)) {
    std::string readError;
    std::optional<std::string> text = Files::ReadWhole(file, &readError, kMaxFileBytes);
    std::string problem;
    if (!text) {
      problem = "cannot be read: " + readError;
    } else {
      JsonIO::ParseResult parsed = JsonIO::Parse(*text, {.maxBytes = kMaxFileBytes, .maxDepth = 16});
      if (!parsed) problem = "is not valid JSON: " + parsed.error;
      else if (!parsed.value->is_object()) problem = "does not hold a JSON object";
      else {
        std::vector<std::string> rejected;
        ApplyJson(SaveData::Instance(), *parsed.value, rejected);
        if (!rejected.empty()) {
          std::string names;
          for (const auto& n : rejected) names += (names.empty() ? "" : ", ") + n;
          Log::Warning(std::string(kFileName) + ": kept the current values of fields with the wrong type: " + names);
        }
        Log::Info("Game Load Successful --> " + Path());
        return;
      }
    }
    // Unusable: keep it for whoever wants to look, and start afresh rather than lose the game.
    std::string why;
    fs::path kept = KeepAside(file, text, why);
    if (kept.empty())
      Log::Error(Path() + " " + problem + "; it could not be kept aside (" + why + ") and will be replaced");
    else
      Log::Error(Path() + " " + problem + "; kept as " + kept.string() + " and starting a new game");
    SaveData::Instance() = SaveData();
  }
  Log::Info("New Game Creation Successful --> " + Path());
  SaveProgress();
}

void Vorn_SaveLoad::DeleteProgress() {
  std::error_code ec;
  if (!fs::exists(Path(), ec)) return;
  fs::remove(Path(), ec);
  if (ec) Log::Error("Could not delete " + Path() + ": " + ec.message());
}

}  // namespace sd
