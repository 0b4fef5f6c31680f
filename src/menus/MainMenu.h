// The main menu ("MyMainMenu"): the player's name and avatar, the profile panel (opened by itself on the very
// first start), the settings panel with both volume sliders and the vibration switch, and Play.
//
// The profile panel opens with her avatar marked; Save stays disabled, with a hint, while the name is blank
// (empty or only spaces); its close button and Escape leave it as it was when it opened, saving nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/AssetRefs.h"
#include "platform/engine/GameObject.h"

namespace sd {

class Button;
class Image;
class InputField;
class ItemInfo;
class Slider;
class Text;

class MainMenu : public Component {
 public:
  // ---- settings (scene data) ----
  GameObject* UI_Panel = nullptr;
  GameObject* AvatarPanel = nullptr;
  GameObject* SettingPanel = nullptr;
  Text* mainName = nullptr;
  InputField* editorName = nullptr;
  Image* mainAvatar = nullptr;
  Image* editorAvatar = nullptr;
  Button* saveButton = nullptr;          // the profile panel's Save
  GameObject* nameHint = nullptr;        // shown while the name is blank
  GameObject* AvatarScroller = nullptr;  // holds the avatar cards, in display order
  std::vector<Sprite> avatars;           // avatar index i shows avatars[i]
  Slider* BGMSlider = nullptr;
  Slider* VolumeSlider = nullptr;
  Button* VibrationON = nullptr;
  Button* VibrationOFF = nullptr;
  Sprite OnSprite;
  Sprite OffSprite;
  GameObject* loadingPanel = nullptr;
  Image* fillBar = nullptr;
  int32_t loadingTime = 2;

  // ---- state ----
  std::vector<ItemInfo*> avatarList;
  float volumevalue = 0;
  float bgmvalue = 0;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // ---- bound to the screen's controls ----
  void Play();
  // Leaves for the scene a button names, as Play does (the quick duel's versus screen).
  void OpenScene(std::string scene);
  void ProfileEdit();
  void Save();
  // Leaves the profile panel without saving (its close button, Escape).
  void CloseProfile();
  void Avatar(int32_t num);
  void SettingOn(bool IsTrue);
  void Volume();
  void BGM();
  void Vibration(bool IsTrue);

 private:
  void OpenProfile();
  void MarkAvatar(int64_t index);
  void ShowNameState();
  void ShowSettingsInEffect();
  void ShowVibration(bool on);
  // The avatar picture of a save-file index (the first one for an index outside the table), or none.
  Sprite AvatarPicture(int64_t index) const;
  int32_t indexAtOpen_ = 0;  // the avatar when the profile panel opened, back on a close
};

}  // namespace sd
