#include "shell/SaveData.h"

#include <algorithm>
#include <set>

#include "platform/services/Language.h"

namespace sd {

const std::array<LockListField<ModeProps>, 1> ModeProps::kLists = {
    LockListField<ModeProps>{"ModeLocked", &ModeProps::ModeLocked}};

namespace {
std::vector<ModeRecordLayout>& Layouts() {
  static std::vector<ModeRecordLayout> layouts;
  return layouts;
}
}  // namespace

bool RegisterModeRecord(ModeRecordLayout layout) {
  auto& layouts = Layouts();
  for (const auto& l : layouts)
    if (l.key == layout.key || l.position == layout.position) return false;
  if (std::set<std::string>(layout.lists.begin(), layout.lists.end()).size() != layout.lists.size()) return false;
  const auto at = std::find_if(layouts.begin(), layouts.end(),
                               [&](const ModeRecordLayout& l) { return l.position > layout.position; });
  layouts.insert(at, std::move(layout));
  return true;
}

const std::vector<ModeRecordLayout>& ModeRecordLayouts() { return Layouts(); }

LockList* LockRecord::Find(std::string_view name) {
  for (List& l : lists)
    if (l.name == name) return &l.locked;
  return nullptr;
}

const LockList* LockRecord::Find(std::string_view name) const { return const_cast<LockRecord*>(this)->Find(name); }

std::vector<LockRecord> SaveData::MakeModeRecords() {
  std::vector<LockRecord> records;
  for (const ModeRecordLayout& layout : ModeRecordLayouts()) {
    LockRecord& r = records.emplace_back();
    r.key = layout.key;
    for (const std::string& name : layout.lists) r.lists.push_back({name, {}});
  }
  return records;
}

LockRecord* SaveData::ModeRecord(std::string_view key) {
  for (LockRecord& r : modeRecords)
    if (r.key == key) return &r;
  return nullptr;
}

const LockRecord* SaveData::ModeRecord(std::string_view key) const {
  return const_cast<SaveData*>(this)->ModeRecord(key);
}

// ResetProcessRecords assigns a fresh value through this reference, so references to the record
// stay valid while its contents change.
SaveData& SaveData::Instance() {
  static SaveData instance;
  return instance;
}

bool IsBlankName(const std::string& name) {
  // Spaces, tabs and the no-break space's two bytes (U+00A0) are all she typed.
  return name.find_first_not_of(" \t\xc2\xa0") == std::string::npos;
}

std::string ShownPlayerName(const std::string& profileName) {
  // The starting name is the game's word for her, in her language, until she gives one of her own.
  const std::string starting = SaveData().PlayerName;
  return IsBlankName(profileName) || profileName == starting ? Language::Tr(starting) : profileName;
}

std::string StoredPlayerName(const std::string& typed) {
  // The starting name saved as shown stays the starting name, so it follows the language chosen later.
  const std::string starting = SaveData().PlayerName;
  return typed == Language::Tr(starting) ? starting : typed;
}

}  // namespace sd
