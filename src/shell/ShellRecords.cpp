// The shell's records in the component registry, so scene data, the headless runner's field paths
// ("SaveData.casualProps.dressLocked[3]", "GameManager.modeName") and tests reach them by name; and the
// debug hooks that expose them to the headless runner and reset them between runs.
#include "platform/data/Registry.h"
#include "platform/engine/DebugHooks.h"
#include "platform/sdk/analytics/AnalyticsSdk.h"
#include "shell/GameManager.h"
#include "shell/SaveData.h"

namespace sd {

// In each lock list true means locked and false means unlocked. These entries only make the lists
// reachable by name. The save file is written and read through the record's own kLists table in
// Vorn_SaveLoad, so a list added here alone would not be saved, and a list added there alone would
// have no field path.
SD_REGISTER(LehngaProps) {
  t.Field("dressLocked", &LehngaProps::dressLocked)
      .Field("hairLocked", &LehngaProps::hairLocked)
      .Field("lipStickLocked", &LehngaProps::lipStickLocked)
      .Field("eyesLocked", &LehngaProps::eyesLocked)
      .Field("eyeBrowLocked", &LehngaProps::eyeBrowLocked)
      .Field("eyeShadeLocked", &LehngaProps::eyeShadeLocked)
      .Field("highlighterLocked", &LehngaProps::highlighterLocked)
      .Field("blushLocked", &LehngaProps::blushLocked)
      .Field("earringLocked", &LehngaProps::earringLocked)
      .Field("necklaceLocked", &LehngaProps::necklaceLocked)
      .Field("jhumkaLocked", &LehngaProps::jhumkaLocked)
      .Field("bindiLocked", &LehngaProps::bindiLocked)
      .Field("chotiBindiLocked", &LehngaProps::chotiBindiLocked)
      .Field("varMalaLocked", &LehngaProps::varMalaLocked)
      .Field("banglesLocked", &LehngaProps::banglesLocked)
      .Field("purseLocked", &LehngaProps::purseLocked)
      .Field("shoesLocked", &LehngaProps::shoesLocked)
      .Field("bGLocked", &LehngaProps::bGLocked)
      .Field("specialItemLocked", &LehngaProps::specialItemLocked);
}

// Shares twelve list names with LehngaProps: the eight from dressLocked to blushLocked,
// necklaceLocked, and purseLocked, shoesLocked, bGLocked and specialItemLocked at the end make
// thirteen less the necklace's place, which differs: here it comes after ringLocked and
// mufflerLocked. Code that goes by position instead of name would therefore reach another list.
SD_REGISTER(CasualProps) {
  t.Field("dressLocked", &CasualProps::dressLocked)
      .Field("hairLocked", &CasualProps::hairLocked)
      .Field("lipStickLocked", &CasualProps::lipStickLocked)
      .Field("eyesLocked", &CasualProps::eyesLocked)
      .Field("eyeBrowLocked", &CasualProps::eyeBrowLocked)
      .Field("eyeShadeLocked", &CasualProps::eyeShadeLocked)
      .Field("highlighterLocked", &CasualProps::highlighterLocked)
      .Field("blushLocked", &CasualProps::blushLocked)
      .Field("ringLocked", &CasualProps::ringLocked)
      .Field("mufflerLocked", &CasualProps::mufflerLocked)
      .Field("necklaceLocked", &CasualProps::necklaceLocked)
      .Field("watchLocked", &CasualProps::watchLocked)
      .Field("flowerLocked", &CasualProps::flowerLocked)
      .Field("glassesLocked", &CasualProps::glassesLocked)
      .Field("hatLocked", &CasualProps::hatLocked)
      .Field("purseLocked", &CasualProps::purseLocked)
      .Field("shoesLocked", &CasualProps::shoesLocked)
      .Field("bGLocked", &CasualProps::bGLocked)
      .Field("specialItemLocked", &CasualProps::specialItemLocked);
}

// The accessory lists between blushLocked and purseLocked are this record's own selection.
// headWearsLocked has a capital W here, while PreWeddingProps registers headwearsLocked with a
// small one, so a field path has to use the spelling of the record it goes through.
SD_REGISTER(ModernProps) {
  t.Field("dressLocked", &ModernProps::dressLocked)
      .Field("hairLocked", &ModernProps::hairLocked)
      .Field("lipStickLocked", &ModernProps::lipStickLocked)
      .Field("eyesLocked", &ModernProps::eyesLocked)
      .Field("eyeBrowLocked", &ModernProps::eyeBrowLocked)
      .Field("eyeShadeLocked", &ModernProps::eyeShadeLocked)
      .Field("highlighterLocked", &ModernProps::highlighterLocked)
      .Field("blushLocked", &ModernProps::blushLocked)
      .Field("headWearsLocked", &ModernProps::headWearsLocked)
      .Field("necklaceLocked", &ModernProps::necklaceLocked)
      .Field("braceletLocked", &ModernProps::braceletLocked)
      .Field("earringLocked", &ModernProps::earringLocked)
      .Field("umbrellaLocked", &ModernProps::umbrellaLocked)
      .Field("animalsLocked", &ModernProps::animalsLocked)
      .Field("basketLocked", &ModernProps::basketLocked)
      .Field("purseLocked", &ModernProps::purseLocked)
      .Field("shoesLocked", &ModernProps::shoesLocked)
      .Field("bGLocked", &ModernProps::bGLocked)
      .Field("specialItemLocked", &ModernProps::specialItemLocked);
}

// Has the same nineteen names in the same order as LehngaProps, but it is a separate type with its
// own lists: unlocking an entry in one leaves the other as it was. A list added to both needs a
// line in both registrations.
SD_REGISTER(SarheeProps) {
  t.Field("dressLocked", &SarheeProps::dressLocked)
      .Field("hairLocked", &SarheeProps::hairLocked)
      .Field("lipStickLocked", &SarheeProps::lipStickLocked)
      .Field("eyesLocked", &SarheeProps::eyesLocked)
      .Field("eyeBrowLocked", &SarheeProps::eyeBrowLocked)
      .Field("eyeShadeLocked", &SarheeProps::eyeShadeLocked)
      .Field("highlighterLocked", &SarheeProps::highlighterLocked)
      .Field("blushLocked", &SarheeProps::blushLocked)
      .Field("earringLocked", &SarheeProps::earringLocked)
      .Field("necklaceLocked", &SarheeProps::necklaceLocked)
      .Field("jhumkaLocked", &SarheeProps::jhumkaLocked)
      .Field("bindiLocked", &SarheeProps::bindiLocked)
      .Field("chotiBindiLocked", &SarheeProps::chotiBindiLocked)
      .Field("varMalaLocked", &SarheeProps::varMalaLocked)
      .Field("banglesLocked", &SarheeProps::banglesLocked)
      .Field("purseLocked", &SarheeProps::purseLocked)
      .Field("shoesLocked", &SarheeProps::shoesLocked)
      .Field("bGLocked", &SarheeProps::bGLocked)
      .Field("specialItemLocked", &SarheeProps::specialItemLocked);
}

// Each string repeats its member's name exactly. Renaming a member means changing the string with
// it, and then also whatever scene data or field path uses the old name.
SD_REGISTER(PreWeddingProps) {
  t.Field("dressLocked", &PreWeddingProps::dressLocked)
      .Field("hairLocked", &PreWeddingProps::hairLocked)
      .Field("lipStickLocked", &PreWeddingProps::lipStickLocked)
      .Field("eyesLocked", &PreWeddingProps::eyesLocked)
      .Field("eyeBrowLocked", &PreWeddingProps::eyeBrowLocked)
      .Field("eyeShadeLocked", &PreWeddingProps::eyeShadeLocked)
      .Field("highlighterLocked", &PreWeddingProps::highlighterLocked)
      .Field("blushLocked", &PreWeddingProps::blushLocked)
      .Field("earringLocked", &PreWeddingProps::earringLocked)
      .Field("braceletLocked", &PreWeddingProps::braceletLocked)
      .Field("necklaceLocked", &PreWeddingProps::necklaceLocked)
      .Field("hairpinLocked", &PreWeddingProps::hairpinLocked)
      .Field("nosePinLocked", &PreWeddingProps::nosePinLocked)
      .Field("tattoosLocked", &PreWeddingProps::tattoosLocked)
      .Field("headwearsLocked", &PreWeddingProps::headwearsLocked)
      .Field("purseLocked", &PreWeddingProps::purseLocked)
      .Field("shoesLocked", &PreWeddingProps::shoesLocked)
      .Field("bGLocked", &PreWeddingProps::bGLocked)
      .Field("specialItemLocked", &PreWeddingProps::specialItemLocked);
}

// Holds a single list, but it stays a record of its own so that SaveData can nest it and
// Vorn_SaveLoad can handle it with the same templates as the outfit records.
SD_REGISTER(ModeProps) {
  t.Field("ModeLocked", &ModeProps::ModeLocked);
}

// A new field needs more than a line here to survive a restart: Vorn_SaveLoad names the scalars
// and nested records by hand in ToJson, in AppendHead or AppendBody, and in ApplyJson. Vibration
// and isVibration are separate fields; the first belongs to the profile group, which the digest
// takes at its creation values, so changing it leaves the digest the same. A hashOfSaveData set by
// name lasts only until SaveProgress computes it again.
SD_REGISTER(SaveData) {
  t.Field("RemoveAds", &SaveData::RemoveAds)
      .Field("LevelsUnlocked", &SaveData::LevelsUnlocked)
      .Field("Levels", &SaveData::Levels)
      .Field("UserLostCount", &SaveData::UserLostCount)
      .Field("EventsUnlocked", &SaveData::EventsUnlocked)
      .Field("ProfileCreated", &SaveData::ProfileCreated)
      .Field("Vibration", &SaveData::Vibration)
      .Field("PlayerName", &SaveData::PlayerName)
      .Field("OpponentName", &SaveData::OpponentName)
      .Field("PlayerIndex", &SaveData::PlayerIndex)
      .Field("OpponentIndex", &SaveData::OpponentIndex)
      .Field("isSound", &SaveData::isSound)
      .Field("isMusic", &SaveData::isMusic)
      .Field("isVibration", &SaveData::isVibration)
      .Field("isRightControls", &SaveData::isRightControls)
      .Field("Coins", &SaveData::Coins)
      .Field("lehngaProps", &SaveData::lehngaProps)
      .Field("casualProps", &SaveData::casualProps)
      .Field("modernProps", &SaveData::modernProps)
      .Field("sarheeProps", &SaveData::sarheeProps)
      .Field("preWeddingProps", &SaveData::preWeddingProps)
      .Field("modeProps", &SaveData::modeProps)
      .Field("hashOfSaveData", &SaveData::hashOfSaveData);
}

// None of these fields is part of the text Vorn_SaveLoad writes, so a value set by name here does
// not reach the save file.
SD_REGISTER(GameManager) {
  t.Field("canShowAds", &GameManager::canShowAds)
      .Field("canShowFirstOpenAd", &GameManager::canShowFirstOpenAd)
      .Field("Initialized", &GameManager::Initialized)
      .Field("modeName", &GameManager::modeName);
}

namespace {

// Each run of the headless runner is a fresh launch: new records, nothing analytics has seen.
[[maybe_unused]] const bool kRunnerHooks = [] {
  // The name given here is the first part of a field path. In
  // "SaveData.casualProps.dressLocked[3]", SaveData picks this record, casualProps its nested
  // record, dressLocked the list and [3] the fourth entry. The lambda puts off both the registry
  // lookup and the Instance call until the record is asked for, so neither happens during static
  // initialization.
  debug::RegisterRecord("SaveData",
                        [] { return ValueRef::OfInstance(Registry::Get().Of<SaveData>(), &SaveData::Instance()); });
  debug::RegisterRecord(
      "GameManager", [] { return ValueRef::OfInstance(Registry::Get().Of<GameManager>(), &GameManager::Instance()); });
  // The events are gathered anew on each call, in the order RecordedEvents returns them, so a
  // report shows what has been recorded up to that moment.
  debug::ReportSources().analytics = [] {
    // Starts as an explicit array because a default-constructed JSON value is null: a run without
    // events then reports [] and not null.
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const auto& id : AnalyticsSdk::RecordedEvents()) events.push_back(id);
    return events;
  };
  // Runs at boot and not here, since this initializer executes once per process while the records
  // have to be new for each run. Analytics is reset last, so an event recorded while the records
  // are being reset does not stay in the new run's list.
  debug::AddBootHook([] {
    ResetProcessRecords();
    AnalyticsSdk::Reset();
  });
  // The value is never read. The constant exists so that its initializer registers the hooks at
  // program start, without a call from elsewhere.
  return true;
}();

}  // namespace

}  // namespace sd
