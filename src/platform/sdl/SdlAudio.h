// sd::AudioDevice on SDL2_mixer: sounds are chunks loaded lazily by id, one mixer channel per voice. A looping
// sound (the music) streams from its file instead, decoded as it plays, so starting it costs no decoding of the
// whole track; one stream at a time (a second looping sound while one streams is a chunk). Each source has at
// most one voice: playing a source again restarts it.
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
    bool stream = false;  // the music stream, not a channel
  };
  Mix_Chunk* ChunkFor(std::string_view soundId);
  // Starts `soundId` looping on the music stream; false when it cannot (then it plays as a chunk).
  bool PlayStream(std::string_view soundId, int voice);
  int FreeChannel();
  void ApplyVolume(const Voice& v);
  void ReleaseSounds();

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
  Mix_Music* stream_ = nullptr;          // the streamed sound, kept for playing it again
  std::string streamId_, streamBytes_;   // its id, and its file's bytes (read while it plays)
  int streamVoice_ = 0;                  // the voice on the stream (0 = none)
};

}  // namespace sd
