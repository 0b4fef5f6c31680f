// The one record of saved progress: the scalars, a lock record per registered outfit mode and the mode
// cards' record.
//
// Field order is the key order of "SavedGame.json": keep declarations and Vorn_SaveLoad.cpp in the same
// order; the modes' records follow their layouts' positions. Lock lists are ordered booleans, true = the card is still
// locked; entry i belongs to the i-th card of its category as the screen lays them out (see ReconcileLocks.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sd {

using LockList = std::vector<bool>;

// Names one lock list of a record, for the file layout and for code that walks every list.
template <class Record>
struct LockListField {
  const char* name;
  LockList Record::*list;
};

// One outfit mode's lock record: its lock lists by name, in the file's order. Every mode's record has the
// same shape; the names come from the mode's declaration (see ModeRecordLayout).
struct LockRecord {
  struct List {
    std::string name;  // "dressLocked"
    LockList locked;
    bool operator==(const List&) const = default;
  };
  std::string key;  // the record's key in the file ("casualProps")
  std::vector<List> lists;

  // The list of that name, or nullptr.
  LockList* Find(std::string_view name);
  const LockList* Find(std::string_view name) const;
  bool operator==(const LockRecord&) const = default;
};

// What the save keeps of a registered mode: the key of its lock record, its lists' names in file order and
// where the record stands among the modes' records (the records follow "Coins" in the order of
// `position`). Each mode registers its own (SD_REGISTER_CONTEST_MODE); a record is made for every layout
// registered before the first SaveData is, which is every one: registration runs before main.
struct ModeRecordLayout {
  std::string key;
  std::vector<std::string> lists;
  int position = 0;
};
// Adds a layout; false (and nothing added) when its key or position is taken or it names a list twice.
bool RegisterModeRecord(ModeRecordLayout layout);
// The registered layouts, by position.
const std::vector<ModeRecordLayout>& ModeRecordLayouts();

struct ModeProps {
  LockList ModeLocked;
  static const std::array<LockListField<ModeProps>, 1> kLists;
  bool operator==(const ModeProps&) const = default;
};

// a + b held within int32: every addition to a saved counter goes through it, so a balance or a count near
// the limit stops there instead of wrapping round.
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = int64_t{a} + int64_t{b};
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(sum);
}

class SaveData {
 public:
  // The creation values.
  SaveData() = default;
  // The process-wide record, created with the creation values on first use and never replaced (loading
  // overwrites its fields in place).
  static SaveData& Instance();

  bool RemoveAds = false;
  int32_t LevelsUnlocked = 1;
  int32_t Levels = 0;
  int32_t UserLostCount = 0;
  int32_t EventsUnlocked = 0;
  bool ProfileCreated = false;
  bool Vibration = true;
  std::string PlayerName = "Player";
  std::string OpponentName;
  int32_t PlayerIndex = 0;
  int32_t OpponentIndex = 0;
  bool isSound = true;
  bool isMusic = true;
  bool isVibration = true;
  bool isRightControls = true;
  int32_t Coins = 2000;
  // One per registered mode, in the layouts' order.
  std::vector<LockRecord> modeRecords = MakeModeRecords();
  ModeProps modeProps;
  std::string hashOfSaveData;

  // The lock record of that key, or nullptr.
  LockRecord* ModeRecord(std::string_view key);
  const LockRecord* ModeRecord(std::string_view key) const;

  bool operator==(const SaveData&) const = default;

 private:
  static std::vector<LockRecord> MakeModeRecords();
};

// A name of nothing but spaces (or nothing) is no name: the profile panel will not save it.
bool IsBlankName(const std::string& name);
// The name every screen shows for the player: her profile name, or the starting "Player" in her language while
// she has none of her own (it is still the starting one, or blank: a save made before blank names were refused
// may hold one).
std::string ShownPlayerName(const std::string& profileName);
// The name the profile panel stores for what it shows: the starting one for the starting one in her language.
std::string StoredPlayerName(const std::string& typed);

}  // namespace sd
