// The per-process state record. Never saved: it starts afresh with every launch.
#pragma once

#include <string>

namespace sd {

// The player's answer to the consent dialog at this launch (an earlier launch's "Yes" counts as one).
enum class ConsentAnswer { NotAsked, Yes, NotNow };

struct GameManager {
  // While false the ad manager's banner, interstitial and rewarded operations do nothing.
  bool canShowAds = true;
  // While true the ad manager loads an app-open ad once AdMob is ready.
  bool canShowFirstOpenAd = false;
  // Set by the load guard the first time it runs in the process.
  bool Initialized = false;
  // Scene name of the outfit mode chosen in mode selection.
  std::string modeName;
  // Ads may be chosen from what is known about the player only once she said "Yes"; until then (and after
  // "Not now") every ad request asks for non-personalised ads.
  ConsentAnswer consent = ConsentAnswer::NotAsked;
  bool PersonalisedAds() const { return consent == ConsentAnswer::Yes; }

  static GameManager& Instance();
};

// The load guard, run by every screen and service that may save when it starts: the first one in the
// process loads the save file (or creates it); every later one skips, so the file is read at most once and
// no save can write creation values over the player's file.
void LoadGuard();

// Puts SaveData, GameManager and the save path back to a fresh process's state (the headless runner plays
// several games in one process; tests start each case afresh).
void ResetProcessRecords();

}  // namespace sd
