/*
 * Drives one backend voice per source through the handle voice_, where -1 means none was started
 * or it was stopped. Play stores the handle, later volume and mute changes go through it, and
 * disabling or destroying gives it up. Without an engine, calls touch no device.
 */
#include "platform/engine/AudioSource.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/services/Log.h"

namespace sd {

void AudioSource::Play() {
  if (!Engine::Exists()) return;
  // enabledCalled must already be set when OnEnable runs, or playOnAwake would be refused here.
  if (!isActiveAndEnabled() || !enabledCalled) {
    Log::Warning("AudioSource: cannot play a disabled source (" +
                 (gameObject() ? gameObject()->Path() : std::string("no object")) + ")");
    return;
  }
  // Returning before the stop below leaves an earlier voice sounding if the clip was emptied
  // meanwhile.
  if (clip.empty()) return;
  AudioDevice& dev = Engine::Get().backend().audio();
  // Once voice_ is overwritten, the old sound could no longer be stopped from here.
  if (voice_ >= 0) dev.Stop(voice_);
  voice_ = dev.Play(gameObject()->name, clip.id, EffectiveVolume(), loop);
}

void AudioSource::Stop() {
  if (voice_ < 0 || !Engine::Exists()) return;
  Engine::Get().backend().audio().Stop(voice_);
  voice_ = -1;
}

bool AudioSource::isPlaying() const {
  return voice_ >= 0 && Engine::Exists() && Engine::Get().backend().audio().IsPlaying(voice_);
}

void AudioSource::SetVolume(float v) {
  volume = std::clamp(v, 0.0f, 1.0f);
  // While muted, SetVolume(0.5) stores 0.5 but sends 0; SetMute(false) then sends 0.5.
  if (voice_ >= 0 && Engine::Exists()) Engine::Get().backend().audio().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::SetMute(bool m) {
  mute = m;
  if (voice_ >= 0 && Engine::Exists()) Engine::Get().backend().audio().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
// After OnDisable has stopped the voice, this finds -1 and does nothing.
void AudioSource::OnDestroy() { Stop(); }

void AudioListener::SetPause(bool paused) {
  if (Engine::Exists()) Engine::Get().backend().audio().SetPaused(paused);
}
bool AudioListener::pause() { return Engine::Exists() && Engine::Get().backend().audio().paused(); }
void AudioListener::SetVolume(float v) {
  if (Engine::Exists()) Engine::Get().backend().audio().SetMasterVolume(std::clamp(v, 0.0f, 1.0f));
}
float AudioListener::volume() { return Engine::Exists() ? Engine::Get().backend().audio().masterVolume() : 1.0f; }

}  // namespace sd
