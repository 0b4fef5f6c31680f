/*
 * Plays sounds through SDL_mixer, giving each Play a new voice id. Play first stops the source's
 * earlier voice, then tries the music stream for a looping sound, and otherwise puts a cached
 * chunk on a free channel. channelOwner_ and streamVoice_ record which voice holds each output, so
 * an id whose output has passed to another voice is recognised as finished. Finished voices are
 * not cleaned up at once: their channel is reclaimed when FreeChannel next reaches it. Without a
 * device open_ stays false and the mixer is left alone.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/services/AssetFiles.h"
#include "platform/services/Log.h"

namespace sd {

namespace {
// Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 becomes 64. Values outside the range are clamped.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudio::SdlAudio(AssetResolver sounds) : sounds_(std::move(sounds)) {
  // A short buffer (512 frames, 12 ms): a tap's sound follows the tap closely, and closing the device, which
  // waits for the mixer's current buffer, is quick.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
    Log::Warning(std::string("Audio: no sound device, playing silently (") + SDL_GetError() + ")");
    return;
  }
  open_ = true;
  // Sized by what the mixer reports it allocated, so the vector's indexes match real channels.
  channelOwner_.assign(static_cast<size_t>(Mix_AllocateChannels(16)), 0);
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  // Chunks and music must be freed while the mixer is still open, so this comes before
  // Mix_CloseAudio.
  ReleaseSounds();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::ReleaseSounds() {
  // Halted first: the mixer's thread lets go of a chunk or the stream only under its lock.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (stream_) Mix_FreeMusic(stream_);
  stream_ = nullptr;
  for (auto& [id, c] : chunks_) Mix_FreeChunk(c);
  chunks_.clear();
}

// Returns the decoded sound, loading it on first use. Failures are remembered too, so a missing
// sound is looked up and logged once rather than on each play. The cache owns the chunk.
Mix_Chunk* SdlAudio::ChunkFor(std::string_view soundId) {
  if (auto it = chunks_.find(soundId); it != chunks_.end()) return it->second;
  if (missing_.count(soundId)) return nullptr;
  std::filesystem::path file = sounds_ ? sounds_(soundId) : std::filesystem::path();
  std::string why = "not in the asset catalogue", bytes;
  Mix_Chunk* c = nullptr;
  if (!file.empty() && AssetFiles::Read(file, bytes, why)) {
    // The local buffer may go when this returns, because a WAV load decodes everything into the
    // chunk. The final 1 makes the mixer close the reader.
    c = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!c) why = Mix_GetError();
  }
  if (!c) {
    Log::Warning("Audio: sound '" + std::string(soundId) + "' cannot be played (" + why + ")");
    missing_.emplace(std::string(soundId), true);
    return nullptr;
  }
  chunks_.emplace(std::string(soundId), c);
  return c;
}

bool SdlAudio::PlayStream(std::string_view soundId, int voice) {
  // A voice whose music has ended no longer blocks the stream, even though streamVoice_ still
  // names it.
  if (streamVoice_ != 0 && Mix_PlayingMusic()) return false;  // taken
  if (!stream_ || streamId_ != soundId) {
    // The old music reads from streamBytes_ as it plays, so it must be freed before the read below
    // overwrites them. Clearing the id keeps a failed load from passing for a cached one.
    if (stream_) Mix_FreeMusic(stream_);
    stream_ = nullptr;
    streamId_.clear();
    std::filesystem::path file = sounds_ ? sounds_(soundId) : std::filesystem::path();
    std::string why = "not in the asset catalogue";
    if (file.empty() || !AssetFiles::Read(file, streamBytes_, why)) return false;  // the chunk path logs it
    stream_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(streamBytes_.data(), static_cast<int>(streamBytes_.size())), 1);
    if (!stream_) return false;
    streamId_ = std::string(soundId);
  }
  if (Mix_PlayMusic(stream_, -1) != 0) return false;
  // Music begun during the global pause is held at its start until SetPaused(false).
  if (paused_) Mix_PauseMusic();
  streamVoice_ = voice;
  return true;
}

int SdlAudio::FreeChannel() {
  for (size_t ch = 0; ch < channelOwner_.size(); ++ch) {
    // A paused channel still counts as playing for the mixer, so a sound held by the pause does
    // not lose its channel.
    if (channelOwner_[ch] == 0 || !Mix_Playing(static_cast<int>(ch))) {
      if (int old = channelOwner_[ch]) voices_.erase(old);
      return static_cast<int>(ch);
    }
  }
  // Every channel is busy: grow the mixer rather than cut a sound short.
  int n = Mix_AllocateChannels(static_cast<int>(channelOwner_.size() * 2));
  // The first new channel has the old count as its index: growing from 16 to 32 returns 16. If the
  // mixer gave no more channels, the result is -1 and the sound is not played.
  size_t first = channelOwner_.size();
  channelOwner_.resize(static_cast<size_t>(n), 0);
  return first < channelOwner_.size() ? static_cast<int>(first) : -1;
}

void SdlAudio::ApplyVolume(const Voice& v) {
  if (open_ && v.stream)
    Mix_VolumeMusic(MixVolume(v.volume * master_));
  else if (open_ && v.channel >= 0)
    Mix_Volume(v.channel, MixVolume(v.volume * master_));
}

int SdlAudio::Play(const std::string& sourceName, std::string_view soundId, float volume, bool loop) {
  if (auto it = bySource_.find(sourceName); it != bySource_.end()) Stop(it->second);
  // The id is handed out even when nothing starts. Such an id is not in voices_, so Stop and
  // SetVolume ignore it and IsPlaying says false.
  int id = nextVoice_++;
  Voice v{-1, volume, sourceName};
  if (open_ && loop) {
    v.stream = true;
    ApplyVolume(v);
    // When the stream is taken or cannot load, the flag falls back to false and the sound loops as
    // a chunk below.
    v.stream = PlayStream(soundId, id);
  }
  if (v.stream) {
    voices_[id] = v;
    bySource_[sourceName] = id;
    return id;
  }
  if (open_) {
    if (Mix_Chunk* chunk = ChunkFor(soundId)) {
      int ch = FreeChannel();
      if (ch >= 0) {
        v.channel = ch;
        // Owner and volume are set before playback so that the first samples come out at the right
        // level. A failed start gives the channel back.
        channelOwner_[static_cast<size_t>(ch)] = id;
        ApplyVolume(v);
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
          channelOwner_[static_cast<size_t>(ch)] = 0;
          v.channel = -1;
        } else if (paused_) {
          Mix_Pause(ch);  // a sound started under the global pause waits for it to lift
        }
      }
    }
  }
  // A voice that could not start (silent device, missing sound) is simply never playing.
  if (v.channel >= 0) {
    voices_[id] = v;
    bySource_[sourceName] = id;
  }
  return id;
}

void SdlAudio::Stop(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // The ownership test keeps an old voice from halting the music that replaced it. The stream
  // stays loaded, so playing the same sound again needs no file read.
  if (open_ && it->second.stream && streamVoice_ == voice) {
    Mix_HaltMusic();
    streamVoice_ = 0;
  }
  if (open_ && it->second.channel >= 0 && channelOwner_[static_cast<size_t>(it->second.channel)] == voice) {
    Mix_HaltChannel(it->second.channel);
    channelOwner_[static_cast<size_t>(it->second.channel)] = 0;
  }
  // The source's entry is removed only if it still names this voice, and before the voice is
  // erased, since its name is read from there.
  if (auto s = bySource_.find(it->second.source); s != bySource_.end() && s->second == voice) bySource_.erase(s);
  voices_.erase(it);
}

void SdlAudio::SetVolume(int voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // Stored without the master volume, so SetMasterVolume can recompute it: 0.8 under a master of
  // 0.5 gives 51, and 102 once the master is back at 1.
  it->second.volume = volume;
  ApplyVolume(it->second);
}

// A paused voice still counts as playing. One that has ended, or whose output now belongs to
// another voice, does not.
bool SdlAudio::IsPlaying(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !open_) return false;
  if (it->second.stream) return streamVoice_ == voice && Mix_PlayingMusic();
  if (it->second.channel < 0) return false;
  int ch = it->second.channel;
  return channelOwner_[static_cast<size_t>(ch)] == voice && Mix_Playing(ch);
}

void SdlAudio::SetPaused(bool paused) {
  // Kept even without a device, so paused() stays truthful, and Play reads it for sounds started
  // during the pause.
  paused_ = paused;
  if (!open_) return;
  if (paused)
    Mix_Pause(-1), Mix_PauseMusic();
  else
    Mix_Resume(-1), Mix_ResumeMusic();
}

void SdlAudio::SetMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  for (auto& [id, v] : voices_) ApplyVolume(v);
}

}  // namespace sd
