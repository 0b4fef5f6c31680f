#include "shell/SaveData.h"

namespace sd {

#define SD_LIST(R, name) LockListField<R>{#name, &R::name}

const std::array<LockListField<LehngaProps>, 19> LehngaProps::kLists = {
    SD_LIST(LehngaProps, dressLocked),       SD_LIST(LehngaProps, hairLocked),
    SD_LIST(LehngaProps, lipStickLocked),    SD_LIST(LehngaProps, eyesLocked),
    SD_LIST(LehngaProps, eyeBrowLocked),     SD_LIST(LehngaProps, eyeShadeLocked),
    SD_LIST(LehngaProps, highlighterLocked), SD_LIST(LehngaProps, blushLocked),
    SD_LIST(LehngaProps, earringLocked),     SD_LIST(LehngaProps, necklaceLocked),
    SD_LIST(LehngaProps, jhumkaLocked),      SD_LIST(LehngaProps, bindiLocked),
    SD_LIST(LehngaProps, chotiBindiLocked),  SD_LIST(LehngaProps, varMalaLocked),
    SD_LIST(LehngaProps, banglesLocked),     SD_LIST(LehngaProps, purseLocked),
    SD_LIST(LehngaProps, shoesLocked),       SD_LIST(LehngaProps, bGLocked),
    SD_LIST(LehngaProps, specialItemLocked),
};

const std::array<LockListField<SarheeProps>, 19> SarheeProps::kLists = {
    SD_LIST(SarheeProps, dressLocked),       SD_LIST(SarheeProps, hairLocked),
    SD_LIST(SarheeProps, lipStickLocked),    SD_LIST(SarheeProps, eyesLocked),
    SD_LIST(SarheeProps, eyeBrowLocked),     SD_LIST(SarheeProps, eyeShadeLocked),
    SD_LIST(SarheeProps, highlighterLocked), SD_LIST(SarheeProps, blushLocked),
    SD_LIST(SarheeProps, earringLocked),     SD_LIST(SarheeProps, necklaceLocked),
    SD_LIST(SarheeProps, jhumkaLocked),      SD_LIST(SarheeProps, bindiLocked),
    SD_LIST(SarheeProps, chotiBindiLocked),  SD_LIST(SarheeProps, varMalaLocked),
    SD_LIST(SarheeProps, banglesLocked),     SD_LIST(SarheeProps, purseLocked),
    SD_LIST(SarheeProps, shoesLocked),       SD_LIST(SarheeProps, bGLocked),
    SD_LIST(SarheeProps, specialItemLocked),
};

const std::array<LockListField<CasualProps>, 19> CasualProps::kLists = {
    SD_LIST(CasualProps, dressLocked),       SD_LIST(CasualProps, hairLocked),
    SD_LIST(CasualProps, lipStickLocked),    SD_LIST(CasualProps, eyesLocked),
    SD_LIST(CasualProps, eyeBrowLocked),     SD_LIST(CasualProps, eyeShadeLocked),
    SD_LIST(CasualProps, highlighterLocked), SD_LIST(CasualProps, blushLocked),
    SD_LIST(CasualProps, ringLocked),        SD_LIST(CasualProps, mufflerLocked),
    SD_LIST(CasualProps, necklaceLocked),    SD_LIST(CasualProps, watchLocked),
    SD_LIST(CasualProps, flowerLocked),      SD_LIST(CasualProps, glassesLocked),
    SD_LIST(CasualProps, hatLocked),         SD_LIST(CasualProps, purseLocked),
    SD_LIST(CasualProps, shoesLocked),       SD_LIST(CasualProps, bGLocked),
    SD_LIST(CasualProps, specialItemLocked),
};

const std::array<LockListField<ModernProps>, 19> ModernProps::kLists = {
    SD_LIST(ModernProps, dressLocked),       SD_LIST(ModernProps, hairLocked),
    SD_LIST(ModernProps, lipStickLocked),    SD_LIST(ModernProps, eyesLocked),
    SD_LIST(ModernProps, eyeBrowLocked),     SD_LIST(ModernProps, eyeShadeLocked),
    SD_LIST(ModernProps, highlighterLocked), SD_LIST(ModernProps, blushLocked),
    SD_LIST(ModernProps, headWearsLocked),   SD_LIST(ModernProps, necklaceLocked),
    SD_LIST(ModernProps, braceletLocked),    SD_LIST(ModernProps, earringLocked),
    SD_LIST(ModernProps, umbrellaLocked),    SD_LIST(ModernProps, animalsLocked),
    SD_LIST(ModernProps, basketLocked),      SD_LIST(ModernProps, purseLocked),
    SD_LIST(ModernProps, shoesLocked),       SD_LIST(ModernProps, bGLocked),
    SD_LIST(ModernProps, specialItemLocked),
};

const std::array<LockListField<PreWeddingProps>, 19> PreWeddingProps::kLists = {
    SD_LIST(PreWeddingProps, dressLocked),       SD_LIST(PreWeddingProps, hairLocked),
    SD_LIST(PreWeddingProps, lipStickLocked),    SD_LIST(PreWeddingProps, eyesLocked),
    SD_LIST(PreWeddingProps, eyeBrowLocked),     SD_LIST(PreWeddingProps, eyeShadeLocked),
    SD_LIST(PreWeddingProps, highlighterLocked), SD_LIST(PreWeddingProps, blushLocked),
    SD_LIST(PreWeddingProps, earringLocked),     SD_LIST(PreWeddingProps, braceletLocked),
    SD_LIST(PreWeddingProps, necklaceLocked),    SD_LIST(PreWeddingProps, hairpinLocked),
    SD_LIST(PreWeddingProps, nosePinLocked),     SD_LIST(PreWeddingProps, tattoosLocked),
    SD_LIST(PreWeddingProps, headwearsLocked),   SD_LIST(PreWeddingProps, purseLocked),
    SD_LIST(PreWeddingProps, shoesLocked),       SD_LIST(PreWeddingProps, bGLocked),
    SD_LIST(PreWeddingProps, specialItemLocked),
};

const std::array<LockListField<ModeProps>, 1> ModeProps::kLists = {SD_LIST(ModeProps, ModeLocked)};

#undef SD_LIST

SaveData::SaveData(bool ads, int32_t levelsUnlocked, int32_t eventsUnlocked, int32_t coins, bool soundOn,
                   bool musicOn, bool vibrationOn, bool rightControls, int32_t levels, int32_t userLostCount,
                   const LehngaProps& _lehngaProps, const CasualProps& _casualProps,
                   const ModernProps& _modernProps, const SarheeProps& _sarheeProps,
                   const PreWeddingProps& _preWeddingProps, const ModeProps& _modeProps)
    : SaveData() {
  Coins = coins;
  RemoveAds = ads;
  isSound = soundOn;
  isMusic = musicOn;
  isVibration = vibrationOn;
  isRightControls = rightControls;
  LevelsUnlocked = levelsUnlocked;
  Levels = levels;
  UserLostCount = userLostCount;
  EventsUnlocked = eventsUnlocked;
  lehngaProps = _lehngaProps;
  casualProps = _casualProps;
  modernProps = _modernProps;
  sarheeProps = _sarheeProps;
  preWeddingProps = _preWeddingProps;
  modeProps = _modeProps;
}

SaveData& SaveData::Instance() {
  static SaveData instance;
  return instance;
}

bool IsBlankName(const std::string& name) {
  // Spaces, tabs and the no-break space's two bytes (U+00A0) are all she typed.
  return name.find_first_not_of(" \t\xc2\xa0") == std::string::npos;
}

std::string ShownPlayerName(const std::string& profileName) {
  return IsBlankName(profileName) ? SaveData().PlayerName : profileName;
}

}  // namespace sd
