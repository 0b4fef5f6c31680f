// The preference store on any file text: never crashes, and what it keeps writes a file that reads back to
// the same values with nothing dropped, byte-stable.
#include "FuzzSupport.h"
#include "platform/services/Prefs.h"

using namespace sd;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  Prefs prefs;
  int dropped = 0;
  if (!prefs.ReadText(fuzz::Text(data, size), dropped).empty()) {
    fuzz::Check(prefs.All().empty(), "an unreadable file gives an empty store");
    return 0;
  }
  const std::string saved = prefs.ToText();
  Prefs again;
  int droppedAgain = 0;
  fuzz::Check(again.ReadText(saved, droppedAgain).empty(), "a saved store reads back");
  fuzz::Check(droppedAgain == 0, "a saved store reads back whole");
  fuzz::Check(again.All() == prefs.All(), "a saved store reads back to the same values");
  fuzz::Check(again.ToText() == saved, "a saved store is byte-stable");
  return 0;
}
