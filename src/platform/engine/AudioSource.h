// A sound source on a scene object, and the global listener (pause and master volume).
//
// The source plays through the backend's AudioDevice under its object's name, which is how the sound
// record names the slot. Like the common engine's sources: playOnAwake plays when the component is
// enabled, disabling or destroying it stops the sound, and Play on a disabled source (or one on an
// inactive object) logs and does nothing. A source without a clip stays silent without a word.
#pragma once

#include "platform/engine/AssetRefs.h"
#include "platform/engine/GameObject.h"

namespace sd {

class AudioSource : public Component {
 public:
  AudioClip clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  void Play();  // restarts when already playing
  void Stop();
  bool isPlaying() const;
  void SetVolume(float v);
  void SetMute(bool m);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float EffectiveVolume() const { return mute ? 0.0f : volume; }
  int voice_ = -1;
};

// The one listener: the global pause (full-screen ads hold the game's sound) and master volume.
class AudioListener {
 public:
  static void SetPause(bool paused);
  static bool pause();
  static void SetVolume(float volume);
  static float volume();
};

}  // namespace sd
