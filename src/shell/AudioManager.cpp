/*
 * Routes the game's sounds and volumes through one process-wide pointer, set by the first
 * AudioManager to wake and cleared when that same one is destroyed. The small sound components
 * look the holder up at each call, so they stay quiet instead of failing when none is registered.
 * Start applies the stored slider values; Music and Sound change the sources alone and leave the
 * stored preference to PlayerSettings. The background-music object keeps a pointer of its own and
 * removes later copies of itself.
 */
#include "shell/AudioManager.h"

#include "platform/data/Registry.h"
#include "shell/GameManager.h"
#include "shell/PlayerSettings.h"

namespace sd {

namespace {
AudioManager* g_holder = nullptr;
BgSoundController* g_bgSound = nullptr;

void SetVolumeIfSet(AudioSource* s, float v) {
  if (s) s->SetVolume(v);
}
}  // namespace

AudioManager& AudioManager::Instance() {
  if (g_holder) return *g_holder;
  // Never attached to an object and never registered: every slot stays unset.
  static AudioManager empty;
  return empty;
}

AudioManager* AudioManager::Registered() { return g_holder; }

// A later holder finds the pointer taken and stays unregistered, but it is not destroyed here.
void AudioManager::Awake() {
  if (!g_holder) g_holder = this;
}

void AudioManager::Start() {
  LoadGuard();
  gameObject()->DontDestroyOnLoad();
  // The sliders' last values from an earlier launch; without them the slots keep the scene's own volumes.
  if (auto v = PlayerSettings::MusicVolume()) SetVolumeIfSet(BGM, *v);
  if (auto v = PlayerSettings::SoundVolume())
    for (AudioSource* s : EffectSlots()) SetVolumeIfSet(s, *v);
}

void AudioManager::OnDestroy() {
  // An unregistered holder can be destroyed too; without this test its end would cut callers off
  // from the registered one.
  if (g_holder == this) g_holder = nullptr;
}

void AudioManager::Music(float value) {
  PlayIfSet(BtnSfx);
  SetVolumeIfSet(BGM, value);
}

// Unset slots stay in the list as nullptr, so every user tests each entry. A new effect slot has
// to be added here as well as to the registration below, or the effect volume would miss it. The
// order matters to EffectVolume, which reports the first slot that is set.
std::vector<AudioSource*> AudioManager::EffectSlots() const {
  std::vector<AudioSource*> all = {itemSelectSFX, CategorySelectSFX, purchaseSFX, AppearSfx,     BtnSfx,
                                   taskkSfx,      PopinSfx,          PopOutSfx,   CoinSfx,       CelebrateSfx,
                                   WaterSfx,      LoseSfx,           IDChangdSfx, IconChangeSfx, TowelSfx,
                                   CollectSfx,    swishSfx,          creamSfx,    VsSfx};
  all.insert(all.end(), chearSfx.begin(), chearSfx.end());
  all.insert(all.end(), ParticalMoveSfx.begin(), ParticalMoveSfx.end());
  return all;
}

void AudioManager::Sound(float value) {
  PlayIfSet(BtnSfx);
  for (AudioSource* s : EffectSlots()) SetVolumeIfSet(s, value);
}

std::optional<float> AudioManager::MusicVolume() const {
  if (!BGM) return std::nullopt;
  return BGM->volume;
}

std::optional<float> AudioManager::EffectVolume() const {
  // With itemSelectSFX unset and CategorySelectSFX at 0.4 this answers 0.4, whatever the later
  // slots hold.
  for (AudioSource* s : EffectSlots())
    if (s) return s->volume;
  return std::nullopt;
}

void SpaSound::Cream() { PlayIfSet(AudioManager::Instance().creamSfx); }
void SpaSound::Towel() { PlayIfSet(AudioManager::Instance().TowelSfx); }
void SpaSound::Water() { PlayIfSet(AudioManager::Instance().WaterSfx); }

void SwishSound::Start() { PlayIfSet(AudioManager::Instance().swishSfx); }

// Answers nullptr until one has woken, unlike AudioManager::Instance(), so check it before use.
BgSoundController* BgSoundController::Instance() { return g_bgSound; }

void BgSoundController::Awake() {
  if (g_bgSound && g_bgSound != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  g_bgSound = this;
  gameObject()->DontDestroyOnLoad();
}

void BgSoundController::OnDestroy() {
  // The duplicate that Awake destroys never became g_bgSound, so its end must not clear the
  // pointer to the surviving one.
  if (g_bgSound == this) g_bgSound = nullptr;
}

SD_REGISTER(AudioManager) {
  t.Field("BGM", &AudioManager::BGM)
      .Field("itemSelectSFX", &AudioManager::itemSelectSFX)
      .Field("CategorySelectSFX", &AudioManager::CategorySelectSFX)
      .Field("purchaseSFX", &AudioManager::purchaseSFX)
      .Field("AppearSfx", &AudioManager::AppearSfx)
      .Field("BtnSfx", &AudioManager::BtnSfx)
      .Field("PopinSfx", &AudioManager::PopinSfx)
      .Field("PopOutSfx", &AudioManager::PopOutSfx)
      .Field("CoinSfx", &AudioManager::CoinSfx)
      .Field("CelebrateSfx", &AudioManager::CelebrateSfx)
      .Field("taskkSfx", &AudioManager::taskkSfx)
      .Field("fireworkSfx", &AudioManager::fireworkSfx)
      .Field("WaterSfx", &AudioManager::WaterSfx)
      .Field("LoseSfx", &AudioManager::LoseSfx)
      .Field("IDChangdSfx", &AudioManager::IDChangdSfx)
      .Field("IconChangeSfx", &AudioManager::IconChangeSfx)
      .Field("TowelSfx", &AudioManager::TowelSfx)
      .Field("creamSfx", &AudioManager::creamSfx)
      .Field("CollectSfx", &AudioManager::CollectSfx)
      .Field("swishSfx", &AudioManager::swishSfx)
      .Field("VsSfx", &AudioManager::VsSfx)
      .Field("ParticalMoveSfx", &AudioManager::ParticalMoveSfx)
      .Field("chearSfx", &AudioManager::chearSfx)
      .Op("Music", &AudioManager::Music)
      .Op("Sound", &AudioManager::Sound);
}

SD_REGISTER(SpaSound) { t.Op("Cream", &SpaSound::Cream).Op("Towel", &SpaSound::Towel).Op("Water", &SpaSound::Water); }
SD_REGISTER(SwishSound) {}
SD_REGISTER(BgSoundController) {}

}  // namespace sd
