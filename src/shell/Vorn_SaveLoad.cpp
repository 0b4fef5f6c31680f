#include "shell/Vorn_SaveLoad.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/services/Files.h"
#include "platform/services/JsonIO.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/services/Sha256.h"

namespace sd {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::string Vorn_SaveLoad::filePath;

namespace {

// Calls fn(name, list) for each list of a lock record, in the file's order.
template <class Fn>
void EachList(const LockRecord& r, Fn&& fn) {
  for (const auto& l : r.lists) fn(l.name.c_str(), l.locked);
}
template <class Fn>
void EachList(LockRecord& r, Fn&& fn) {
  for (auto& l : r.lists) fn(l.name.c_str(), l.locked);
}
template <class Fn>
void EachList(const ModeProps& r, Fn&& fn) {
  for (const auto& f : ModeProps::kLists) fn(f.name, r.*(f.list));
}
template <class Fn>
void EachList(ModeProps& r, Fn&& fn) {
  for (const auto& f : ModeProps::kLists) fn(f.name, r.*(f.list));
}

template <class Record>
Json RecordToJson(const Record& r) {
  Json o = Json::object();
  EachList(r, [&](const char* name, const LockList& locks) {
    Json list = Json::array();
    for (bool locked : locks) list.push_back(locked);
    o[name] = std::move(list);
  });
  return o;
}

// Field readers: what a field cannot take as the file has it is noted, and the field keeps its value.
struct Reader {
  const Json& obj;
  Vorn_SaveLoad::LoadNotes& notes;
  std::string prefix;
  std::vector<std::string> known = {};

  const Json* Find(const char* key) {
    known.emplace_back(key);
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
  }
  void Reject(const char* key) const { notes.rejected.push_back(prefix + key); }

  void Bool(const char* key, bool& out) {
    if (const Json* v = Find(key)) {
      if (v->is_boolean()) out = v->get<bool>();
      else Reject(key);
    }
  }
  void Int(const char* key, int32_t& out) {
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
  void String(const char* key, std::string& out) {
    if (const Json* v = Find(key)) {
      if (v->is_string()) out = v->get<std::string>();
      else Reject(key);
    }
  }
  // Entries keep their places: one that is not a boolean reads as unlocked, so a damaged entry can cost a
  // free card but never a bought one, and the entries after it stay on their own cards.
  void List(const char* key, LockList& out) {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_array()) {
      Reject(key);
      return;
    }
    LockList read;
    read.reserve(std::min(v->size(), Vorn_SaveLoad::kMaxLockEntries + 1));
    bool repaired = false;
    for (const auto& e : *v) {
      if (read.size() > Vorn_SaveLoad::kMaxLockEntries) break;  // FitToLimits cuts it and names it
      if (e.is_boolean()) {
        read.push_back(e.get<bool>());
      } else {
        read.push_back(false);
        repaired = true;
      }
    }
    if (repaired) notes.repaired.push_back(prefix + key);
    out = std::move(read);
  }
  template <class Record>
  void Props(const char* key, Record& out) {
    const Json* v = Find(key);
    if (!v) return;
    if (!v->is_object()) {
      Reject(key);
      return;
    }
    Reader inner{*v, notes, prefix + key + "."};
    EachList(out, [&](const char* name, LockList& list) { inner.List(name, list); });
    inner.NoteUnknown();
  }
  // Keys of this object that no reader asked for.
  void NoteUnknown() const {
    for (const auto& [key, value] : obj.items())
      if (std::find(known.begin(), known.end(), key) == known.end()) notes.unknown.push_back(prefix + key);
  }
};

// Cuts `text` to at most `limit` bytes without splitting a UTF-8 sequence.
bool CutText(std::string& text, size_t limit) {
  if (text.size() <= limit) return false;
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return true;
}

template <class Record>
void FitRecord(Record& r, const std::string& recordName, std::vector<std::string>& cut) {
  EachList(r, [&](const char* name, LockList& list) {
    if (list.size() <= Vorn_SaveLoad::kMaxLockEntries) return;
    list.resize(Vorn_SaveLoad::kMaxLockEntries);
    cut.push_back(recordName + "." + name);
  });
}

// "a, b, c and 12 more": a hostile file may hold any number of keys, the log line stays short.
std::string NameList(const std::vector<std::string>& names) {
  constexpr size_t kShown = 10;
  std::string out;
  for (size_t i = 0; i < names.size() && i < kShown; ++i) out += (i ? ", " : "") + names[i];
  if (names.size() > kShown) out += " and " + std::to_string(names.size() - kShown) + " more";
  return out;
}

void LogNotes(const Vorn_SaveLoad::LoadNotes& n) {
  const std::string file = Vorn_SaveLoad::kFileName;
  if (!n.rejected.empty())
    Log::Warning(file + ": kept the current values of fields of the wrong type or out of range: " + NameList(n.rejected));
  if (!n.repaired.empty())
    Log::Warning(file + ": lock-list entries that are not true or false read as unlocked in: " + NameList(n.repaired));
  if (!n.cut.empty())
    Log::Warning(file + ": cut to the limits (" + std::to_string(Vorn_SaveLoad::kMaxLockEntries) + " entries, " +
                 std::to_string(Vorn_SaveLoad::kMaxTextBytes) + " bytes): " + NameList(n.cut));
  if (!n.unknown.empty()) Log::Warning(file + ": keys this game does not keep: " + NameList(n.unknown));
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
  for (const LockRecord& r : d.modeRecords) o[r.key] = RecordToJson(r);
  o["modeProps"] = RecordToJson(d.modeProps);
  o["hashOfSaveData"] = d.hashOfSaveData;
  return o;
}

// ---- the text, written straight from the record ----
//
// The same bytes as JsonIO::Pretty(ToJson(d), 4) + "\n" (tests hold the two together), without the tree in
// between: a save is thousands of list entries, and building them as JSON values twice (the file and the
// digest's copy) cost more than writing the file. The text is cut in three: the head (the scalars, where the
// digest's copy differs), the lock records (the bulk, shared by both) and the tail (the digest).

namespace {

void AppendKey(std::string& out, int depth, std::string_view key) {  // keys are plain names: nothing to escape
  out.append(static_cast<size_t>(depth) * 4, ' ');
  out += '"';
  out += key;
  out += "\": ";
}
void AppendInt(std::string& out, int32_t v) {
  char buf[16];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  out.append(buf, end);
}
void AppendBool(std::string& out, bool v) { out += v ? "true" : "false"; }
// Strings through the JSON library's own escaping (and its replacement of invalid UTF-8).
void AppendString(std::string& out, const std::string& v) { out += JsonIO::Compact(Json(v)); }

template <class Record>
void AppendRecord(std::string& out, std::string_view key, const Record& r) {
  AppendKey(out, 1, key);
  out += "{\n";
  bool firstList = true;
  EachList(r, [&](const char* name, const LockList& list) {
    if (!firstList) out += ",\n";
    firstList = false;
    AppendKey(out, 2, name);
    if (list.empty()) {
      out += "[]";
      return;
    }
    // Each entry one append of a whole token, its separator and indent included (a save at the limits is
    // thousands of them).
    static constexpr std::string_view kTrue = ",\n            true", kFalse = ",\n            false";
    out += "[\n";
    for (size_t i = 0; i < list.size(); ++i) out += (list[i] ? kTrue : kFalse).substr(i ? 0 : 2);
    out += "\n        ]";
  });
  out += firstList ? "}" : "\n    }";
  out += ",\n";
}

// "{" through "Coins", with the profile's fields (the player, the opponent, ProfileCreated, Vibration)
// taken from `profile`: the record itself, or the creation values for the digest's copy.
void AppendHead(std::string& out, const SaveData& d, const SaveData& profile) {
  out += "{\n";
  auto field = [&](std::string_view key) { AppendKey(out, 1, key); };
  auto next = [&] { out += ",\n"; };
  field("RemoveAds"), AppendBool(out, d.RemoveAds), next();
  field("LevelsUnlocked"), AppendInt(out, d.LevelsUnlocked), next();
  field("Levels"), AppendInt(out, d.Levels), next();
  field("UserLostCount"), AppendInt(out, d.UserLostCount), next();
  field("EventsUnlocked"), AppendInt(out, d.EventsUnlocked), next();
  field("ProfileCreated"), AppendBool(out, profile.ProfileCreated), next();
  field("Vibration"), AppendBool(out, profile.Vibration), next();
  field("PlayerName"), AppendString(out, profile.PlayerName), next();
  field("OpponentName"), AppendString(out, profile.OpponentName), next();
  field("PlayerIndex"), AppendInt(out, profile.PlayerIndex), next();
  field("OpponentIndex"), AppendInt(out, profile.OpponentIndex), next();
  field("isSound"), AppendBool(out, d.isSound), next();
  field("isMusic"), AppendBool(out, d.isMusic), next();
  field("isVibration"), AppendBool(out, d.isVibration), next();
  field("isRightControls"), AppendBool(out, d.isRightControls), next();
  field("Coins"), AppendInt(out, d.Coins), next();
}

void AppendBody(std::string& out, const SaveData& d) {
  for (const LockRecord& r : d.modeRecords) AppendRecord(out, r.key, r);
  AppendRecord(out, "modeProps", d.modeProps);
}

void AppendTail(std::string& out, const std::string& digest) {
  AppendKey(out, 1, "hashOfSaveData");
  AppendString(out, digest);
  out += "\n}\n";
}

// The record's text up to the digest in `out`; returns the digest of the digest's copy (the same text with
// the profile at its creation values and no digest), hashed in parts so the bulk is written once.
std::string WriteUpToDigest(std::string& out, const SaveData& d) {
  static const SaveData creation;
  std::string hashedHead, emptyTail;
  AppendHead(hashedHead, d, creation);
  AppendTail(emptyTail, creation.hashOfSaveData);
  out.reserve(hashedHead.size() + 64 * 1024);
  AppendHead(out, d, d);
  const size_t bodyAt = out.size();
  AppendBody(out, d);
  return Sha256Hex({hashedHead, std::string_view(out).substr(bodyAt), emptyTail});
}

}  // namespace

std::string Vorn_SaveLoad::ToText(const SaveData& data) {
  std::string out;
  WriteUpToDigest(out, data);
  AppendTail(out, data.hashOfSaveData);
  return out;
}

void Vorn_SaveLoad::ApplyJson(SaveData& d, const Json& file, LoadNotes& notes) {
  if (!file.is_object()) return;
  Reader r{file, notes, ""};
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
  for (LockRecord& record : d.modeRecords) r.Props(record.key.c_str(), record);
  r.Props("modeProps", d.modeProps);
  r.String("hashOfSaveData", d.hashOfSaveData);
  r.NoteUnknown();
  FitToLimits(d, notes.cut);
}

std::string Vorn_SaveLoad::ReadText(std::string_view text, SaveData& into, LoadNotes& notes) {
  JsonIO::ParseResult parsed = JsonIO::Parse(text, {.maxBytes = kMaxFileBytes, .maxDepth = 16});
  if (!parsed) return "is not valid JSON: " + parsed.error;
  if (!parsed.value->is_object()) return "does not hold a JSON object";
  ApplyJson(into, *parsed.value, notes);
  return {};
}

void Vorn_SaveLoad::FitToLimits(SaveData& d, std::vector<std::string>& cut) {
  if (CutText(d.PlayerName, kMaxTextBytes)) cut.push_back("PlayerName");
  if (CutText(d.OpponentName, kMaxTextBytes)) cut.push_back("OpponentName");
  if (CutText(d.hashOfSaveData, kMaxTextBytes)) cut.push_back("hashOfSaveData");
  for (LockRecord& r : d.modeRecords) FitRecord(r, r.key, cut);
  FitRecord(d.modeProps, "modeProps", cut);
}

std::string Vorn_SaveLoad::HashGenerator(const std::string& saveContent) { return Sha256Hex(saveContent); }

std::string Vorn_SaveLoad::DigestOf(const SaveData& d) {
  std::string text;
  return WriteUpToDigest(text, d);
}

int32_t& Vorn_SaveLoad::CoinsOnTheWay() {
  static int32_t coins = 0;
  return coins;
}

void Vorn_SaveLoad::SaveProgress() {
  SaveData& live = SaveData::Instance();
  // Held to the limits here too, so no save can write a file that the next start would refuse.
  std::vector<std::string> cut;
  FitToLimits(live, cut);
  if (!cut.empty()) Log::Warning(std::string(kFileName) + ": cut to the limits before saving: " + NameList(cut));
  // The balance as it will be once every count on screen is over.
  const int32_t shown = live.Coins;
  live.Coins = SaturatingAdd(shown, std::max(0, CoinsOnTheWay()));
  // The text is made in the same buffer every time: a save at the limits is 1.8 MB, and fresh pages for it
  // cost more than writing it out.
  static std::string text;
  text.clear();
  live.hashOfSaveData = WriteUpToDigest(text, live);
  AppendTail(text, live.hashOfSaveData);
  live.Coins = shown;
  // A save that would write the bytes the file already holds (leaving a screen, quitting with nothing
  // changed) leaves it alone. What this process last wrote or found there stands for the file while the file
  // keeps the size and time it had then; otherwise it is read back.
  static std::string held;
  static fs::path heldFile;
  static std::optional<fs::file_time_type> heldTime;
  const fs::path file = Path();
  std::error_code ec;
  const auto fileTime = fs::last_write_time(file, ec);
  const bool heldIsFile =
      !ec && heldFile == file && heldTime == fileTime && fs::file_size(file, ec) == held.size() && !ec;
  if (!heldIsFile) {
    held = Files::ReadWhole(file, nullptr, kMaxFileBytes).value_or(std::string());
    heldFile = file;
    heldTime = fs::last_write_time(file, ec);
    if (ec) heldTime.reset();
  }
  if (heldTime && held == text) return;
  std::string error;
  if (!Files::WriteAtomic(file, text, &error)) {
    Log::Error("Game Save Failed --> " + Path() + " (" + error + "); progress is kept in memory");
    heldTime.reset();
    return;
  }
  held = text;
  heldTime = fs::last_write_time(file, ec);
  if (ec) heldTime.reset();
}

void Vorn_SaveLoad::LoadProgress() {
  const fs::path file = Path();
  if (int stale = Files::RemoveStaleTemps(file))
    Log::Info(std::string(kFileName) + ": removed " + std::to_string(stale) +
              " unfinished temp file(s) of an interrupted save");
  std::error_code ec;
  if (fs::symlink_status(file, ec).type() != fs::file_type::not_found) {
    std::string readError;
    std::optional<std::string> text = Files::ReadWhole(file, &readError, kMaxFileBytes);
    std::string problem;
    LoadNotes notes;
    if (!text)
      problem = "cannot be read: " + readError;
    else
      problem = ReadText(*text, SaveData::Instance(), notes);
    if (problem.empty()) {
      Log::Info("Game Load Successful --> " + Path());
      if (notes.Any()) KeepOriginal(file, *text, notes);
      return;
    }
    // Unusable: keep it for whoever wants to look, and start afresh rather than lose the game.
    std::string why;
    fs::path kept = Files::MoveAside(file, text, why);
    if (kept.empty())
      Log::Error(Path() + " " + problem + "; it could not be kept aside (" + why + ") and will be replaced");
    else
      Log::Error(Path() + " " + problem + "; kept as " + kept.string() + " and starting a new game");
    SaveData::Instance() = SaveData();
  }
  Log::Info("New Game Creation Successful --> " + Path());
  SaveProgress();
}

void Vorn_SaveLoad::KeepOriginal(const fs::path& file, const std::string& text, const LoadNotes& notes) {
  LogNotes(notes);
  std::string why;
  fs::path kept = Files::CopyAside(file, text, why);
  if (kept.empty()) {
    // Not saved over either: the file as it was stays for the next start.
    Log::Error(Path() + ": loading changed what the file held and no copy could be kept (" + why +
               "); the file stays as it is until the next save");
    return;
  }
  Log::Warning(Path() + ": loading changed what the file held; the original is kept as " + kept.string());
  SaveProgress();
}

void Vorn_SaveLoad::DeleteProgress() {
  std::error_code ec;
  if (!fs::exists(Path(), ec)) return;
  fs::remove(Path(), ec);
  if (ec) Log::Error("Could not delete " + Path() + ": " + ec.message());
}

}  // namespace sd
