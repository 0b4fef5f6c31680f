// The shell's records in the component registry, so scene data, the headless runner's field paths
// ("SaveData.casualProps.dressLocked[3]", "GameManager.modeName") and tests reach them by name; and the
// debug hooks that expose them to the headless runner and reset them between runs.
#include "platform/data/DebugHooks.h"
#include "platform/data/Registry.h"
#include "platform/data/RegistryImpl.h"
#include "platform/sdk/analytics/AnalyticsSdk.h"
#include "shell/GameManager.h"
#include "shell/SaveData.h"

namespace sd {}  // namespace sd

// A mode's lock record in field paths ("SaveData.casualProps.dressLocked[3]"): an object of its lists by name.
template <>
struct sd::Codec<sd::LockRecord> {
  static std::string Name() { return "LockRecord"; }
  static Json Get(const LockRecord& r) {
    Json o = Json::object();
    for (const auto& l : r.lists) o[l.name] = Codec<LockList>::Get(l.locked);
    return o;
  }
  static bool Load(LockRecord& r, const Json& j, LoadContext& ctx, std::string& error) {
    if (!j.is_object()) {
      error = "expected an object of lock lists, got " + detail::Brief(j);
      return false;
    }
    for (const auto& [name, value] : j.items()) {
      LockList* list = r.Find(name);
      if (!list) {
        error = "no lock list '" + name + "' in " + r.key;
        return false;
      }
      if (!Codec<LockList>::Load(*list, value, ctx, error)) return false;
    }
    return true;
  }
  static ValueRef Member(LockRecord& r, std::string_view name) {
    LockList* list = r.Find(name);
    return list ? ValueRef(detail::NodeFor<LockList>(), list) : ValueRef{};
  }
};

namespace sd::detail {
SD_REGISTRY_NODE(LockRecord);
const NodePtr& NodeMaker<LockRecord>::Get() { return CodecNodeFor<LockRecord>(); }
}  // namespace sd::detail

namespace sd {

SD_REGISTER(ModeProps) { t.Field("ModeLocked", &ModeProps::ModeLocked); }

// Registered on first use rather than at start-up: the modes' records are known only once every mode
// has registered its own.
static void DescribeSaveData(TypeBuilder<SaveData>& t) {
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
      .Field("Coins", &SaveData::Coins);
  // Each mode's lock record by its key, as the file has them.
  for (size_t i = 0; i < ModeRecordLayouts().size(); ++i)
    t.FieldVia<LockRecord>(ModeRecordLayouts()[i].key.c_str(),
                           [i](SaveData& s) -> LockRecord& { return s.modeRecords.at(i); });
  t.Field("modeProps", &SaveData::modeProps).Field("hashOfSaveData", &SaveData::hashOfSaveData);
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
  debug::RegisterRecord("SaveData", [] {
    static const TypeInfo* const type = Registry::Get().Add<SaveData>("SaveData", &DescribeSaveData);
    return ValueRef::OfInstance(type, &SaveData::Instance());
  });
  debug::RegisterRecord(
      "GameManager", [] { return ValueRef::OfInstance(Registry::Get().Of<GameManager>(), &GameManager::Instance()); });
  debug::ReportSources().analytics = [] {
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const auto& id : AnalyticsSdk::RecordedEvents()) events.push_back(id);
    return events;
  };
  debug::AddBootHook([] {
    ResetProcessRecords();
    AnalyticsSdk::Reset();
  });
  return true;
}();

}  // namespace

}  // namespace sd
