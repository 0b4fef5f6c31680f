// The one record of saved progress and its six lock records.
//
// Field order is the key order of "SavedGame.json": keep declarations, the list tables below and
// SaveFile.cpp in the same order. Lock lists are ordered booleans, true = the card is still locked; entry i
// belongs to the i-th card of its category as the screen lays them out (see ReconcileLocks.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sd {

using LockList = std::vector<bool>;

// Names one lock list of a record, for the file layout and for code that walks every list.
template <class Record>
struct LockListField {
  const char* name;
  LockList Record::*list;
};

struct LehngaProps {
  LockList dressLocked, hairLocked, lipStickLocked, eyesLocked, eyeBrowLocked, eyeShadeLocked, highlighterLocked,
      blushLocked, earringLocked, necklaceLocked, jhumkaLocked, bindiLocked, chotiBindiLocked, varMalaLocked,
      banglesLocked, purseLocked, shoesLocked, bGLocked, specialItemLocked;
  static const std::array<LockListField<LehngaProps>, 19> kLists;
  bool operator==(const LehngaProps&) const = default;
};

struct SarheeProps {
  LockList dressLocked, hairLocked, lipStickLocked, eyesLocked, eyeBrowLocked, eyeShadeLocked, highlighterLocked,
      blushLocked, earringLocked, necklaceLocked, jhumkaLocked, bindiLocked, chotiBindiLocked, varMalaLocked,
      banglesLocked, purseLocked, shoesLocked, bGLocked, specialItemLocked;
  static const std::array<LockListField<SarheeProps>, 19> kLists;
  bool operator==(const SarheeProps&) const = default;
};

struct CasualProps {
  LockList dressLocked, hairLocked, lipStickLocked, eyesLocked, eyeBrowLocked, eyeShadeLocked, highlighterLocked,
      blushLocked, ringLocked, mufflerLocked, necklaceLocked, watchLocked, flowerLocked, glassesLocked, hatLocked,
      purseLocked, shoesLocked, bGLocked, specialItemLocked;
  static const std::array<LockListField<CasualProps>, 19> kLists;
  bool operator==(const CasualProps&) const = default;
};

struct ModernProps {
  // headWearsLocked with a capital W here, lower case in PreWeddingProps: both reach the file as written.
  LockList dressLocked, hairLocked, lipStickLocked, eyesLocked, eyeBrowLocked, eyeShadeLocked, highlighterLocked,
      blushLocked, headWearsLocked, necklaceLocked, braceletLocked, earringLocked, umbrellaLocked, animalsLocked,
      basketLocked, purseLocked, shoesLocked, bGLocked, specialItemLocked;
  static const std::array<LockListField<ModernProps>, 19> kLists;
  bool operator==(const ModernProps&) const = default;
};

struct PreWeddingProps {
  LockList dressLocked, hairLocked, lipStickLocked, eyesLocked, eyeBrowLocked, eyeShadeLocked, highlighterLocked,
      blushLocked, earringLocked, braceletLocked, necklaceLocked, hairpinLocked, nosePinLocked, tattoosLocked,
      headwearsLocked, purseLocked, shoesLocked, bGLocked, specialItemLocked;
  static const std::array<LockListField<PreWeddingProps>, 19> kLists;
  bool operator==(const PreWeddingProps&) const = default;
};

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
  // Creation values, then the ten scalars and six lock records given here; the profile, the opponent,
  // ProfileCreated, Vibration and the digest keep their creation values. Only saving uses it: the text it
  // produces is what the digest covers.
  SaveData(bool ads, int32_t levelsUnlocked, int32_t eventsUnlocked, int32_t coins, bool soundOn, bool musicOn,
           bool vibrationOn, bool rightControls, int32_t levels, int32_t userLostCount,
           const LehngaProps& _lehngaProps, const CasualProps& _casualProps, const ModernProps& _modernProps,
           const SarheeProps& _sarheeProps, const PreWeddingProps& _preWeddingProps, const ModeProps& _modeProps);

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
  LehngaProps lehngaProps;
  CasualProps casualProps;
  ModernProps modernProps;
  SarheeProps sarheeProps;
  PreWeddingProps preWeddingProps;
  ModeProps modeProps;
  std::string hashOfSaveData;

  bool operator==(const SaveData&) const = default;
};

// A name of nothing but spaces (or nothing) is no name: the profile panel will not save it.
bool IsBlankName(const std::string& name);
// The name every screen shows for the player: her profile name, or the starting "Player" while that is
// blank (a save made before blank names were refused may hold one).
std::string ShownPlayerName(const std::string& profileName);

}  // namespace sd
