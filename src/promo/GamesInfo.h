// The promotion list: the maker's other games and the switch that turns cross promotion on or off.
// One process-wide instance, created empty; the downloaded document overwrites its fields in place.
//
// The document comes from the network, so it is read defensively: size and depth limits, every field
// type-checked on its own (a wrong type keeps the current value and is logged), and a game's link is kept
// only when the link opener would open it (a web or store page).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AssetRefs.h"
#include "platform/engine/GameObject.h"  // Sprite
#include "platform/services/RgbaImage.h"

namespace sd {

// One promoted game; its place in `GamesInfo::gamesData` is its icon index.
struct GamesData {
  std::string appVersion;  // carried in the document, unused
  std::string appName;     // icon file name without ".png"
  std::string appLink;     // opened when the icon is tapped; empty = no icon shown
  // The downloaded icon (not part of the document): a runtime picture, empty id until it arrives.
  Sprite appIcon;
  RgbaImage appIconPixels;  // kept so the picture can be handed to a renderer made later

  bool HasIcon() const { return !appIcon.empty(); }
};

struct AdsData {
  bool canShowCP = false;
};

class GamesInfo {
 public:
  std::vector<GamesData> gamesData;
  std::vector<AdsData> adsData;  // only the first entry is read

  static GamesInfo& Instance();

  // Cross promotion is on: the first `adsData` entry says so. A list without any entry counts as off.
  bool CanShowCP() const { return !adsData.empty() && adsData.front().canShowCP; }

  // Overwrites the fields the document has; keys it lacks keep their values, unknown keys are ignored.
  // False (with a log line) when the text is not a JSON object within the limits; nothing changes then.
  bool Overwrite(std::string_view jsonText);

  static constexpr std::size_t kMaxDocumentBytes = 256u * 1024u;
  static constexpr int kMaxDocumentDepth = 8;

  // Back to empty (tests; the game keeps its list for the whole process).
  void Clear();
};

}  // namespace sd
