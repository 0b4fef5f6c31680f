/*
 * Plays nothing: it logs sound requests and works out from file lengths how long each voice would
 * last. Play ties a new voice to its source name and stores its start; IsPlaying compares the time
 * passed with the length, so no update step is needed. Records are stamped with game time while
 * voices run on real time, and a clock that was not supplied reads as 0.
 */
#include "platform/headless/RecordingAudio.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

#include <vorbis/vorbisfile.h>

#include "platform/services/KeepRecent.h"

namespace sd {

const char* SoundRecordKindName(SoundRecord::Kind k) {
  switch (k) {
    case SoundRecord::Kind::Play:
      return "play";
    case SoundRecord::Kind::Stop:
      return "stop";
    case SoundRecord::Kind::Volume:
      return "volume";
    case SoundRecord::Kind::Pause:
      return "pause";
    case SoundRecord::Kind::Resume:
      return "resume";
    case SoundRecord::Kind::Master:
      return "master";
  }
  return "?";
}

RecordingAudio::RecordingAudio(std::function<double()> now, std::function<double()> realNow,
                               std::function<std::filesystem::path(std::string_view)> sounds)
    : now_(std::move(now)), realNow_(std::move(realNow)), sounds_(std::move(sounds)) {}

// Tells the format by its first bytes, not by the file name, and returns -1 for whatever it cannot
// measure.
double RecordingAudio::FileSeconds(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return -1;
  char riff[12];
  if (!in.read(riff, 12)) return -1;
  if (std::memcmp(riff, "OggS", 4) == 0) {
    in.close();
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return -1;
    // Link -1 asks for the length of the whole stream; a negative result is an error.
    const double seconds = ov_time_total(&vf, -1);
    ov_clear(&vf);
    return seconds >= 0 ? seconds : -1;
  }
  if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return -1;
  uint32_t byteRate = 0;
  // Walk the chunks: "fmt " gives the byte rate, "data" the length. Bounded, so a broken file cannot loop us.
  for (int guard = 0; guard < 64; ++guard) {
    unsigned char head[8];
    if (!in.read(reinterpret_cast<char*>(head), 8)) return -1;
    uint32_t size = head[4] | (head[5] << 8) | (head[6] << 16) | (uint32_t(head[7]) << 24);
    if (std::memcmp(head, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return -1;
      byteRate = fmt[8] | (fmt[9] << 8) | (fmt[10] << 16) | (uint32_t(fmt[11]) << 24);
      // Skips what is left of the chunk plus the pad byte that follows an odd size: 18 leaves 2
      // bytes, 17 leaves 1 and its pad.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(head, "data", 4) == 0) {
      // 88200 bytes at 44100 bytes per second give 2 seconds. Data met before a format chunk has
      // no rate and gives -1.
      return byteRate ? static_cast<double>(size) / byteRate : -1;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return -1;
}

double RecordingAudio::SoundSeconds(std::string_view soundId) {
  if (auto it = lengths_.find(soundId); it != lengths_.end()) return it->second;
  double s = -1;
  if (sounds_) {
    std::filesystem::path f = sounds_(soundId);
    if (!f.empty()) s = FileSeconds(f);
  }
  if (s < 0) s = kUnknownSoundSeconds;
  // The fallback length is stored too, so an unreadable sound is looked up once.
  lengths_.emplace(std::string(soundId), s);
  return s;
}

void RecordingAudio::Record(SoundRecord r) {
  records_.push_back(std::move(r));
  KeepRecent(records_, kRecordLimit, dropped_);
}

int RecordingAudio::Play(const std::string& sourceName, std::string_view soundId, float volume, bool loop) {
  // A source holds one voice: playing again drops the old one without a Stop record, and its id is
  // unknown from then on.
  if (auto it = bySource_.find(sourceName); it != bySource_.end()) voices_.erase(it->second);
  int id = nextVoice_++;
  voices_[id] = Voice{sourceName, realNow_ ? realNow_() : 0, SoundSeconds(soundId), loop};
  bySource_[sourceName] = id;
  Record({SoundRecord::Kind::Play, now_ ? now_() : 0, sourceName, std::string(soundId), volume, loop});
  return id;
}

void RecordingAudio::Stop(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Record({SoundRecord::Kind::Stop, now_ ? now_() : 0, it->second.source, "", 0, false});
  if (auto s = bySource_.find(it->second.source); s != bySource_.end() && s->second == voice) bySource_.erase(s);
  // Goes last, because the lines above still read the source name through `it`.
  voices_.erase(it);
}

void RecordingAudio::SetVolume(int voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Record({SoundRecord::Kind::Volume, now_ ? now_() : 0, it->second.source, "", volume, false});
}

bool RecordingAudio::IsPlaying(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  // A looping voice ends only by Stop or by a new Play on its source.
  if (it->second.loop) return true;
  double elapsed = (realNow_ ? realNow_() : 0) - it->second.startReal;
  return elapsed < it->second.seconds;
}

void RecordingAudio::SetPaused(bool paused) {
  // Repeating the current state adds no record.
  if (paused == paused_) return;
  paused_ = paused;
  Record({paused ? SoundRecord::Kind::Pause : SoundRecord::Kind::Resume, now_ ? now_() : 0, "", "", 0, false});
}

void RecordingAudio::SetMasterVolume(float volume) {
  // The record holds the clamped value, so 1.5 is logged as 1.
  master_ = std::clamp(volume, 0.0f, 1.0f);
  Record({SoundRecord::Kind::Master, now_ ? now_() : 0, "", "", master_, false});
}

}  // namespace sd
