// Saving, loading and deleting "SavedGame.json" in the persistent-data folder.
//
// The file is pretty-printed JSON in SaveData's field order. Every save stamps the record with a SHA-256
// digest of the same text written with the profile, the opponent, ProfileCreated, Vibration and the digest
// at their creation values; nothing reads the digest back.
//
// What we do where the file is not what we wrote:
//   - a save writes a temp file beside the save, flushes it and renames it over, so a crash leaves the old
//     file or the new one, whole; the temp files a killed save leaves are removed at the next start;
//   - a file that cannot be read or parsed (or is not a JSON object, or not a file at all) is moved aside as
//     "SavedGame.json.corrupt-<local time>", one line names the problem, and the game starts from the
//     creation values as on a first start;
//   - a field of the wrong JSON type or out of range keeps its current value and the other fields still
//     load; a lock-list entry that is not a boolean reads as unlocked, so nothing bought is locked again;
//   - whenever loading changed or dropped anything the file held (the cases above, unknown keys, lists and
//     texts over the limits), a copy of the file is kept aside under the same name pattern and the repaired
//     record is saved at once, so the copy is made once;
//   - lock lists and texts are held to limits on load and on save, so whatever the game writes stays under
//     the read limit and loads back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "shell/SaveData.h"

namespace sd {

class Vorn_SaveLoad {
 public:
  static constexpr const char* kFileName = "SavedGame.json";
  // Bigger files are refused as unreadable (a real save is a few kilobytes).
  static constexpr size_t kMaxFileBytes = 4u * 1024u * 1024u;
  // No screen has this many cards in a category; a record at both limits writes about 2.3 MB.
  static constexpr size_t kMaxLockEntries = 1024;
  static constexpr size_t kMaxTextBytes = 4096;

  // What loading did not take as the file had it, by field path ("Coins", "casualProps.dressLocked").
  struct LoadNotes {
    std::vector<std::string> rejected;  // wrong type or out of range: the current value stays
    std::vector<std::string> unknown;   // keys the record does not have: gone at the next save
    std::vector<std::string> repaired;  // lists with non-boolean entries (read as unlocked)
    std::vector<std::string> cut;       // lists and texts over the limits
    bool Any() const { return !rejected.empty() || !unknown.empty() || !repaired.empty() || !cut.empty(); }
  };

  // Full path of the save file: the persistent-data folder joined with "SavedGame.json", set on first use.
  // Tests that switch homes clear it so the next use takes the new folder.
  static std::string filePath;

  static void SaveProgress();
  static void LoadProgress();
  // Coins already won but still being counted onto SaveData.Coins on screen. Every save writes them into the
  // balance, so a save or a kill in the middle of a count keeps the whole award.
  static int32_t& CoinsOnTheWay();
  static std::string HashGenerator(const std::string& saveContent);
  static void DeleteProgress();

  // ---- the file layout, shared by saving, the digest and tests ----
  static nlohmann::ordered_json ToJson(const SaveData& data);
  static std::string ToText(const SaveData& data);
  // The digest SaveProgress would store for `data`: that of its text with the profile, the opponent,
  // ProfileCreated, Vibration and the digest at their creation values.
  static std::string DigestOf(const SaveData& data);
  // Reads a file's text onto `into` (as loading does): empty, or what makes the text unusable.
  static std::string ReadText(std::string_view text, SaveData& into, LoadNotes& notes);
  // Writes every field found in `file` onto `data` and notes what it could not take as it was.
  static void ApplyJson(SaveData& data, const nlohmann::ordered_json& file, LoadNotes& notes);
  // Cuts lock lists to kMaxLockEntries and texts to kMaxTextBytes (at a character boundary); names each in `cut`.
  static void FitToLimits(SaveData& data, std::vector<std::string>& cut);

 private:
  static const std::string& Path();
  // Logs what loading changed, copies the file aside and saves the repaired record.
  static void KeepOriginal(const std::filesystem::path& file, const std::string& text, const LoadNotes& notes);
};

}  // namespace sd
