// The sound holder: one AudioSource per slot, registered as the process's single holder by the first one to
// wake and kept across scene loads. Callers play a slot only when it is set:
//
//   if (auto* s = AudioManager::Instance().BtnSfx) s->Play();      // or PlayIfSet(AudioManager::Instance().BtnSfx)
//
// With no registered holder Instance() answers an empty holder (every slot unset), so nothing plays and
// nothing fails. Registered() tells whether a real holder exists.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"

namespace sd {

class AudioManager : public Component {
 public:
  // Background music: no code starts or stops it; its volume follows the music slider.
  AudioSource* BGM = nullptr;
  AudioSource* itemSelectSFX = nullptr;
  AudioSource* CategorySelectSFX = nullptr;
  AudioSource* purchaseSFX = nullptr;
  AudioSource* AppearSfx = nullptr;
  AudioSource* BtnSfx = nullptr;
  AudioSource* PopinSfx = nullptr;
  AudioSource* PopOutSfx = nullptr;
  AudioSource* CoinSfx = nullptr;
  AudioSource* CelebrateSfx = nullptr;
  AudioSource* taskkSfx = nullptr;
  // The appear effect's final reveal; the effect volume leaves it alone.
  AudioSource* fireworkSfx = nullptr;
  AudioSource* WaterSfx = nullptr;
  AudioSource* LoseSfx = nullptr;
  AudioSource* IDChangdSfx = nullptr;
  AudioSource* IconChangeSfx = nullptr;
  AudioSource* TowelSfx = nullptr;
  AudioSource* creamSfx = nullptr;
  AudioSource* CollectSfx = nullptr;
  AudioSource* swishSfx = nullptr;
  AudioSource* VsSfx = nullptr;
  // Played one after another by the judging, wrapping around.
  std::vector<AudioSource*> ParticalMoveSfx;
  std::vector<AudioSource*> chearSfx;

  // The registered holder, or an empty one.
  static AudioManager& Instance();
  // The registered holder, or nullptr.
  static AudioManager* Registered();

  // Music volume 0..1: the click, then BGM's volume.
  void Music(float value);
  // Effect volume 0..1: the click, then every effect slot (fireworkSfx excepted) and both lists.
  void Sound(float value);
  // The volumes in effect, for a settings screen to show: the music's, and the effects' (read from the first
  // effect slot that is set). None when there is no such slot.
  std::optional<float> MusicVolume() const;
  std::optional<float> EffectVolume() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Every slot the effect volume sets.
  std::vector<AudioSource*> EffectSlots() const;
};

// Plays `source` if it is set (restarting it when already playing).
inline void PlayIfSet(AudioSource* source) {
  if (source) source->Play();
}
inline void StopIfSet(AudioSource* source) {
  if (source) source->Stop();
}

// Plays the holder's sounds on behalf of a screen's data (the spa's animations and controls call these).
class SpaSound : public Component {
 public:
  void Cream();
  void Towel();
  void Water();
};

// Plays swishSfx when its object starts.
class SwishSound : public Component {
 public:
  void Start() override;
};

// Keeps the background-music object alive, once: the first one registers and survives scene loads; a later
// one (its scene opened again) destroys its own object, so the music is never doubled.
class BgSoundController : public Component {
 public:
  static BgSoundController* Instance();
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace sd
