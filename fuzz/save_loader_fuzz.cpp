// The save loader on any file text: it never crashes or hangs, what it loads saves within the read limit,
// and that save loads back to the same record with nothing to repair, byte-stable.
#include "FuzzSupport.h"
#include "shell/Vorn_SaveLoad.h"

using namespace sd;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  SaveData loaded;
  Vorn_SaveLoad::LoadNotes notes;
  if (!Vorn_SaveLoad::ReadText(fuzz::Text(data, size), loaded, notes).empty()) return 0;
  // What saving writes: the record held to the limits, stamped, pretty-printed.
  std::vector<std::string> cut;
  Vorn_SaveLoad::FitToLimits(loaded, cut);
  fuzz::Check(cut.empty(), "loading leaves the record within the limits");
  loaded.hashOfSaveData = Vorn_SaveLoad::DigestOf(loaded);
  const std::string saved = Vorn_SaveLoad::ToText(loaded);
  fuzz::Check(saved.size() <= Vorn_SaveLoad::kMaxFileBytes, "a save stays under the read limit");

  SaveData again;
  Vorn_SaveLoad::LoadNotes againNotes;
  fuzz::Check(Vorn_SaveLoad::ReadText(saved, again, againNotes).empty(), "a save reads back");
  fuzz::Check(!againNotes.Any(), "a save reads back with nothing to repair");
  fuzz::Check(again == loaded, "a save reads back to the same record");
  fuzz::Check(Vorn_SaveLoad::ToText(again) == saved, "a save is byte-stable");
  return 0;
}
