#include "menus/MainMenu.h"

#include <string>

#include "ads/MyAdsManager.h"
#include "contest/ItemInfo.h"
#include "menus/MenuUi.h"
#include "platform/data/Registry.h"
#include "platform/engine/AppEvents.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "shell/AudioManager.h"
#include "shell/GameManager.h"
#include "shell/PlayerSettings.h"
#include "shell/SafeIndex.h"
#include "shell/SaveData.h"
#include "shell/SceneFlow.h"
#include "shell/ShellNames.h"
#include "shell/Vorn_SaveLoad.h"

namespace sd {

using menus::Show;

Sprite MainMenu::AvatarPicture(int64_t index) const {
  const Sprite* s = SafePicture(avatars, index);
  return s ? *s : Sprite{};
}

namespace {
// The name field holds her stored name (a blank one stays blank, to be replaced before Save), the starting
// one in her language.
std::string NameInField(const std::string& stored) { return IsBlankName(stored) ? stored : ShownPlayerName(stored); }
}  // namespace

void MainMenu::Start() {
  SendSceneEvent();
  LoadGuard();

  SaveData& save = SaveData::Instance();
  menus::SetLabel(mainName, ShownPlayerName(save.PlayerName));
  menus::SetPicture(mainAvatar, AvatarPicture(save.PlayerIndex));
  if (editorName) editorName->SetText(NameInField(save.PlayerName));
  menus::SetPicture(editorAvatar, AvatarPicture(save.PlayerIndex));
  if (editorName) editorName->onValueChanged.Add(this, [this](const std::string&) { ShowNameState(); });

  ShowSettingsInEffect();

  if (AvatarScroller) {
    std::vector<ItemInfo*> cards;
    AvatarScroller->GetComponentsInChildren<ItemInfo>(cards, true);
    for (ItemInfo* card : cards) avatarList.push_back(card);
    for (size_t i = 0; i < avatarList.size(); ++i) {
      ItemInfo* card = avatarList[i];
      if (i >= avatars.size()) {
        // A card without a picture would choose an avatar that cannot be shown: leave it untouched.
        Log::Warning("MainMenu: avatar card " + std::to_string(i) + " has no picture (" +
                     std::to_string(avatars.size()) + " avatars); it is left unbound");
        continue;
      }
      if (!card || !card->itemBtn) continue;
      menus::SetPicture(menus::PictureOf(card->itemBtn), avatars[i]);
      const int32_t index = static_cast<int32_t>(i);
      card->itemBtn->AddListener(this, [this, index] { Avatar(index); });
    }
  }

  if (!save.ProfileCreated) {
    PlayIfSet(AudioManager::Instance().PopinSfx);
    OpenProfile();
    // Saved at once: the panel opens by itself only once, even if she leaves without pressing Save.
    save.ProfileCreated = true;
    Vorn_SaveLoad::SaveProgress();
    if (MyAdsManager* ads = MyAdsManager::Instance()) ads->ShowBanner();
  }
}

void MainMenu::OnEnable() {
  AppEvents::Shortcuts().Add(this, [this](Shortcut s) {
    if (s != Shortcut::Back) return;
    if (AvatarPanel && AvatarPanel->activeSelf())
      CloseProfile();
    else if (SettingPanel && SettingPanel->activeSelf())
      SettingOn(false);
  });
}

void MainMenu::OnDisable() { AppEvents::Shortcuts().Remove(this); }

void MainMenu::MarkAvatar(int64_t index) {
  for (size_t i = 0; i < avatarList.size(); ++i) {
    ItemInfo* card = avatarList[i];
    if (!card) continue;
    const bool on = static_cast<int64_t>(i) == index;
    Show(card->itemIcon, on);
    if (card->itemBtn)
      if (auto* outline = card->itemBtn->gameObject()->GetComponent<Outline>()) outline->SetEnabled(on);
  }
}

void MainMenu::OpenProfile() {
  Show(AvatarPanel, true);
  const SaveData& save = SaveData::Instance();
  indexAtOpen_ = save.PlayerIndex;
  if (editorName) editorName->SetText(NameInField(save.PlayerName));
  menus::SetPicture(editorAvatar, AvatarPicture(save.PlayerIndex));
  MarkAvatar(save.PlayerIndex);
  ShowNameState();
}

void MainMenu::ShowNameState() {
  const bool blank = !editorName || IsBlankName(editorName->text);
  if (saveButton) saveButton->interactable = !blank;
  Show(nameHint, blank);
}

void MainMenu::Avatar(int32_t num) {
  MarkAvatar(num);
  PlayIfSet(AudioManager::Instance().itemSelectSFX);
  // In memory only: the choice reaches the file with the next save.
  SaveData::Instance().PlayerIndex = num;
  menus::Reshow(editorAvatar);
  menus::SetPicture(editorAvatar, AvatarPicture(SaveData::Instance().PlayerIndex));
}

void MainMenu::ProfileEdit() {
  PlayIfSet(AudioManager::Instance().BtnSfx);
  PlayIfSet(AudioManager::Instance().PopinSfx);
  OpenProfile();
}

void MainMenu::CloseProfile() {
  if (InputField::Focused() == editorName) InputField::ClearFocus();
  Show(AvatarPanel, false);
  PlayIfSet(AudioManager::Instance().PopOutSfx);
  // The avatar she tried goes back to the one she had; the typed name is dropped with the panel.
  SaveData::Instance().PlayerIndex = indexAtOpen_;
}

void MainMenu::Save() {
  // A blank name is no name: the button is disabled then, and a call that gets here all the same is refused.
  if (editorName && IsBlankName(editorName->text)) {
    ShowNameState();
    return;
  }
  Show(AvatarPanel, false);
  PlayIfSet(AudioManager::Instance().BtnSfx);
  PlayIfSet(AudioManager::Instance().PopOutSfx);
  SaveData& save = SaveData::Instance();
  menus::SetPicture(mainAvatar, AvatarPicture(save.PlayerIndex));
  // Stored as typed, and not written now: the name reaches the file with the next save.
  const std::string name = editorName ? StoredPlayerName(editorName->text) : save.PlayerName;
  menus::SetLabel(mainName, ShownPlayerName(name));
  save.PlayerName = name;
  // The quick duel's versus screen shows the avatar of this preference: keep it (and the name beside it) the
  // chosen one.
  Prefs::Get().SetInt(PrefKeys::kMyAvatar, save.PlayerIndex);
  Prefs::Get().SetString(PrefKeys::kMyName, name);
  Prefs::Get().Save();
}

void MainMenu::SettingOn(bool IsTrue) {
  PlayIfSet(IsTrue ? AudioManager::Instance().PopinSfx : AudioManager::Instance().PopOutSfx);
  Show(SettingPanel, IsTrue);
  // The volumes the sliders set while it was open, written once rather than at every step of a drag.
  if (!IsTrue) Prefs::Get().Save();
}

void MainMenu::Volume() {
  if (!VolumeSlider) return;
  volumevalue = VolumeSlider->value;
  AudioManager::Instance().Sound(volumevalue);
  PlayerSettings::SetSoundVolume(volumevalue);
}

void MainMenu::BGM() {
  if (!BGMSlider) return;
  bgmvalue = BGMSlider->value;
  AudioManager::Instance().Music(bgmvalue);
  PlayerSettings::SetMusicVolume(bgmvalue);
}

void MainMenu::ShowVibration(bool on) {
  menus::SetPicture(menus::PictureOf(VibrationON), OffSprite);
  menus::SetPicture(menus::PictureOf(VibrationOFF), OffSprite);
  menus::SetPicture(menus::PictureOf(on ? VibrationON : VibrationOFF), OnSprite);
}

void MainMenu::ShowSettingsInEffect() {
  // The controls show what is in effect, not what the screen's data starts them at: the volumes live on in
  // the sound holder for the whole process, the switch in the save file. No click: nothing is changed here.
  const AudioManager& audio = AudioManager::Instance();
  if (auto v = audio.MusicVolume(); v && BGMSlider) BGMSlider->SetValueWithoutNotify(*v);
  if (auto v = audio.EffectVolume(); v && VolumeSlider) VolumeSlider->SetValueWithoutNotify(*v);
  if (OnSprite.empty() || OffSprite.empty()) return;  // no pictures to show the switch with
  ShowVibration(SaveData::Instance().Vibration);
}

void MainMenu::Vibration(bool IsTrue) {
  ShowVibration(IsTrue);
  SaveData::Instance().Vibration = IsTrue;
  Vorn_SaveLoad::SaveProgress();
}

void MainMenu::Play() { OpenScene(SceneNames::kModeSelection); }

void MainMenu::OpenScene(std::string scene) {
  Show(UI_Panel, false);
  if (MyAdsManager* ads = MyAdsManager::Instance()) ads->HideAdmobBanner();
  PlayIfSet(AudioManager::Instance().BtnSfx);
  StartCoroutine(LoadingBar({.panel = loadingPanel,
                             .fillBar = fillBar,
                             .firstWait = 0.1,
                             .fillSeconds = static_cast<float>(loadingTime),
                             .target = std::move(scene)}));
}

SD_REGISTER(MainMenu) {
  t.Field("UI_Panel", &MainMenu::UI_Panel)
      .Field("AvatarPanel", &MainMenu::AvatarPanel)
      .Field("SettingPanel", &MainMenu::SettingPanel)
      .Field("mainName", &MainMenu::mainName)
      .Field("editorName", &MainMenu::editorName)
      .Field("mainAvatar", &MainMenu::mainAvatar)
      .Field("editorAvatar", &MainMenu::editorAvatar)
      .Field("saveButton", &MainMenu::saveButton)
      .Field("nameHint", &MainMenu::nameHint)
      .Field("AvatarScroller", &MainMenu::AvatarScroller)
      .Field("avatars", &MainMenu::avatars)
      .Field("BGMSlider", &MainMenu::BGMSlider)
      .Field("VolumeSlider", &MainMenu::VolumeSlider)
      .Field("VibrationON", &MainMenu::VibrationON)
      .Field("VibrationOFF", &MainMenu::VibrationOFF)
      .Field("OnSprite", &MainMenu::OnSprite)
      .Field("OffSprite", &MainMenu::OffSprite)
      .Field("loadingPanel", &MainMenu::loadingPanel)
      .Field("fillBar", &MainMenu::fillBar)
      .Field("loadingTime", &MainMenu::loadingTime)
      .Field("avatarList", &MainMenu::avatarList)
      .Field("volumevalue", &MainMenu::volumevalue)
      .Field("bgmvalue", &MainMenu::bgmvalue)
      .Op("Play", &MainMenu::Play)
      .Op("OpenScene", &MainMenu::OpenScene)
      .Op("ProfileEdit", &MainMenu::ProfileEdit)
      .Op("Save", &MainMenu::Save)
      .Op("CloseProfile", &MainMenu::CloseProfile)
      .Op("Avatar", &MainMenu::Avatar)
      .Op("SettingOn", &MainMenu::SettingOn)
      .Op("Volume", &MainMenu::Volume)
      .Op("BGM", &MainMenu::BGM)
      .Op("Vibration", &MainMenu::Vibration);
}

}  // namespace sd
