// The promotion list on any downloaded body: never crashes, refuses nothing but whole documents, and keeps
// only links the link opener would open.
#include "FuzzSupport.h"
#include "platform/services/LinkOpener.h"
#include "promo/GamesInfo.h"

using namespace sd;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  GamesInfo info;
  info.gamesData.push_back({"1.0", "Kept", "https://kept.example.com", {}, {}});
  const bool read = info.Overwrite(fuzz::Text(data, size));
  if (!read) {
    fuzz::Check(info.gamesData.size() == 1 && info.gamesData[0].appName == "Kept", "a refused list changes nothing");
    return 0;
  }
  for (const GamesData& g : info.gamesData)
    fuzz::Check(g.appLink.empty() || LinkOpener::Normalise(g.appLink).has_value(), "kept links are web or store links");
  fuzz::Check(!info.CanShowCP() || !info.adsData.empty(), "cross promotion is on only by a switch entry");
  return 0;
}
