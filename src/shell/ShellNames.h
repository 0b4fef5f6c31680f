// Scene names the game opens and the preference keys it keeps; written once here so no screen misspells them.
#pragma once

namespace sd {

namespace SceneNames {
inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kMyMainMenu = "MyMainMenu";
inline constexpr const char* kModeSelection = "ModeSelection";
// The contest Quick duel opens. The other contest scenes are named by their modes' tables only.
inline constexpr const char* kCasualMode = "CasualMode";
}  // namespace SceneNames

namespace PrefKeys {
// int: absent on the first launch, 0 until the player agrees on the consent screen, then 1.
inline constexpr const char* kIsFirstTime = "IsFirstTime";
// int: the player's avatar index for the versus intro; 0 when she agrees.
inline constexpr const char* kMyAvatar = "MyAvatar";
// int: 0 when she agrees; nothing reads it.
inline constexpr const char* kTotalCoins = "TotalCoins";
// string: "Player" when she agrees; nothing reads it.
inline constexpr const char* kMyName = "MyName";
}  // namespace PrefKeys

}  // namespace sd
