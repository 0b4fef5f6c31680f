// Saving, loading and deleting "SavedGame.json" in the persistent-data folder.
//
// The file is pretty-printed JSON in SaveData's field order. Every save stamps the record with a SHA-256
// digest of the same text written with the profile, the opponent, ProfileCreated, Vibration and the digest
// at their creation values; nothing reads the digest back.
//
// What we do where the file is not what we wrote:
//   - a save writes a temp file beside the save, flushes it and renames it over, so a crash leaves the old
//     file or the new one, whole;
//   - a file that cannot be read or parsed (or is not a JSON object) is moved aside as
//     "SavedGame.json.corrupt-<local time>", one line names the problem, and the game starts from the
//     creation values as on a first start;
//   - a field of the wrong JSON type keeps its current value; the other fields still load.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/SaveData.h"

namespace sd {

class Vorn_SaveLoad {
 public:
  static constexpr const char* kFileName = "SavedGame.json";
  // Bigger files are refused as unreadable (a real save is a few kilobytes).
  static constexpr size_t kMaxFileBytes = 4u * 1024u * 1024u;

  // Full path of the save file: the persistent-data folder joined with "SavedGame.json", set on first use.
  // Tests that switch homes clear it so the next use takes the new folder.
  static std::string filePath;

  static void SaveProgress();
  static void LoadProgress();
  static std::string HashGenerator(const std::string& saveContent);
  static void DeleteProgress();

  // ---- the file layout, shared by saving, the digest and tests ----
  static nlohmann::ordered_json ToJson(const SaveData& data);
  static std::string ToText(const SaveData& data);
  // The digest SaveProgress would store for `data` (the hashed copy of the sixteen-value constructor).
  static std::string DigestOf(const SaveData& data);
  // Writes every field found in `file` onto `data`; keys it does not know are ignored. Fields of the wrong
  // type are left alone and named in `rejected` ("Coins", "casualProps.dressLocked").
  static void ApplyJson(SaveData& data, const nlohmann::ordered_json& file, std::vector<std::string>& rejected);

 private:
  static const std::string& Path();
};

}  // namespace sd
