// sd::AudioDevice on SDL2_mixer: sounds are chunks loaded lazily by id, one mixer channel per voice, a
// looping chunk for music. Each source has at most one voice: playing a source again restarts it.
// When no audio device can be opened the game stays silent but keeps working (voices are tracked).
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Renderer.h"
#include "platform/sdl/SdlRenderer.h"  // AssetResolver

namespace sd {

class SdlAudio : public AudioDevice {
 public:
  explicit SdlAudio(AssetResolver sounds);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  int Play(const std::string& sourceName, std::string_view soundId, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) override;
  void SetPaused(bool paused) override;
  void SetMasterVolume(float volume) override;
  bool paused() const override { return paused_; }
  float masterVolume() const override { return master_; }

  bool open() const { return open_; }

 private:
  struct Voice {
    int channel = -1;
    float volume = 1;
    std::string source;
  };
  Mix_Chunk* ChunkFor(std::string_view soundId);
  int FreeChannel();
  void ApplyVolume(const Voice& v);

  AssetResolver sounds_;
  bool open_ = false;
  bool paused_ = false;
  float master_ = 1;
  int nextVoice_ = 1;
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
  std::map<std::string, bool, std::less<>> missing_;
  std::map<int, Voice> voices_;          // voice id -> voice
  std::map<std::string, int> bySource_;  // source name -> its voice
  std::vector<int> channelOwner_;        // channel -> voice id (0 = free)
};

}  // namespace sd
