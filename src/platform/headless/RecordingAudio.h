// An AudioDevice that plays nothing and writes down what it was asked: every play, stop, volume change,
// pause and master volume, with the game time and the source ("slot") that asked. Sounds last as long as
// their file says (WAV header), so IsPlaying answers as a real device would.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Renderer.h"

namespace sd {

struct SoundRecord {
  enum class Kind { Play, Stop, Volume, Pause, Resume, Master } kind;
  double time = 0;    // game seconds
  std::string slot;   // the source's name (empty for pause / master)
  std::string sound;  // the sound id (plays)
  float volume = 1;   // plays, volume and master changes
  bool loop = false;  // plays
};
const char* SoundRecordKindName(SoundRecord::Kind k);  // "play", "stop", "volume", "pause", "resume", "master"

class RecordingAudio : public AudioDevice {
 public:
  // `now` gives game seconds (for the record); `realNow` the real seconds that sounds play in.
  // `sounds` finds a sound's file, for its length.
  RecordingAudio(std::function<double()> now, std::function<double()> realNow,
                 std::function<std::filesystem::path(std::string_view)> sounds);

  int Play(const std::string& sourceName, std::string_view soundId, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) override;
  void SetPaused(bool paused) override;
  void SetMasterVolume(float volume) override;
  bool paused() const override { return paused_; }
  float masterVolume() const override { return master_; }

  // The most recent records (at least kRecordLimit of them); older ones are dropped and counted.
  const std::vector<SoundRecord>& records() const { return records_; }
  std::size_t dropped() const { return dropped_; }
  void ClearRecords() {
    records_.clear();
    dropped_ = 0;
  }
  static constexpr std::size_t kRecordLimit = 10000;

  // Seconds of sound in an Ogg Vorbis or PCM WAV file; a negative value when it cannot be read.
  static double FileSeconds(const std::filesystem::path& file);
  // Length assumed for a sound whose file cannot be read.
  static constexpr double kUnknownSoundSeconds = 1.0;

 private:
  struct Voice {
    std::string source;
    double startReal = 0, seconds = 0;
    bool loop = false;
  };
  double SoundSeconds(std::string_view soundId);
  void Record(SoundRecord r);

  std::function<double()> now_, realNow_;
  std::function<std::filesystem::path(std::string_view)> sounds_;
  std::vector<SoundRecord> records_;
  std::size_t dropped_ = 0;
  std::map<int, Voice> voices_;
  std::map<std::string, int> bySource_;
  std::map<std::string, double, std::less<>> lengths_;
  int nextVoice_ = 1;
  bool paused_ = false;
  float master_ = 1;
};

}  // namespace sd
