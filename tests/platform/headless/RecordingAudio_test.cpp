// The sound recorder: what it writes down, and how long it believes a sound plays.
#include "platform/headless/RecordingAudio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/services/TempDir.h"

namespace sd {
namespace {

// A PCM WAV of `seconds` at 44.1 kHz mono 16-bit, with an extra chunk before "data" as real files have.
void WriteWav(const std::filesystem::path& file, double seconds) {
  auto u32 = [](std::vector<char>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<char>((x >> (8 * i)) & 0xff));
  };
  auto u16 = [](std::vector<char>& v, uint16_t x) {
    v.push_back(static_cast<char>(x & 0xff));
    v.push_back(static_cast<char>(x >> 8));
  };
  uint32_t dataBytes = static_cast<uint32_t>(seconds * 44100) * 2;
  std::vector<char> b;
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  u32(b, 4 + 8 + 16 + 8 + 3 + 1 + 8 + dataBytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(b, 16);
  u16(b, 1), u16(b, 1), u32(b, 44100), u32(b, 88200), u16(b, 2), u16(b, 16);
  b.insert(b.end(), {'L', 'I', 'S', 'T'});
  u32(b, 3);  // odd size: padded to an even boundary
  b.insert(b.end(), {'a', 'b', 'c', 0});
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  u32(b, dataBytes);
  b.resize(b.size() + dataBytes, 0);
  std::ofstream(file, std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
}

// The game's sounds are Ogg Vorbis (the artgen test checks those lengths against the catalogue).
TEST(RecordingAudio, SoundFileLength) {
  test::TempDir dir;
  WriteWav(dir.path() / "a.wav", 0.25);
  std::ofstream(dir.path() / "bad.wav") << "not a wav file at all";
  std::ofstream(dir.path() / "bad.ogg") << "OggS and then nothing a decoder can read";
  EXPECT_LT(RecordingAudio::FileSeconds(dir.path() / "bad.ogg"), 0);
  EXPECT_NEAR(RecordingAudio::FileSeconds(dir.path() / "a.wav"), 0.25, 1e-6);
  EXPECT_LT(RecordingAudio::FileSeconds(dir.path() / "bad.wav"), 0);
  EXPECT_LT(RecordingAudio::FileSeconds(dir.path() / "missing.wav"), 0);
}

TEST(RecordingAudio, RecordsAndTimesVoices) {
  test::TempDir dir;
  WriteWav(dir.path() / "click.wav", 0.5);
  double game = 0, real = 0;
  RecordingAudio a(
      [&] { return game; }, [&] { return real; },
      [&](std::string_view id) { return id == "sfx/click" ? dir.path() / "click.wav" : std::filesystem::path(); });

  int click = a.Play("ButtonSfx", "sfx/click", 0.8f, false);
  int music = a.Play("Music", "music/none", 1, true);  // unknown length, but it loops
  int other = a.Play("Other", "sfx/unknown", 1, false);
  EXPECT_TRUE(a.IsPlaying(click));
  real = 0.49;
  EXPECT_TRUE(a.IsPlaying(click));
  real = 0.5;
  EXPECT_FALSE(a.IsPlaying(click));  // over after its 0.5 s
  EXPECT_TRUE(a.IsPlaying(other));   // unknown length: assumed one second
  real = 100;
  EXPECT_TRUE(a.IsPlaying(music));
  EXPECT_FALSE(a.IsPlaying(other));

  game = 2;
  int again = a.Play("ButtonSfx", "sfx/click", 1, false);  // the same source restarts
  EXPECT_NE(again, click);
  a.SetVolume(music, 0.25f);
  a.SetPaused(true);
  a.SetPaused(true);     // no change, no record
  a.SetMasterVolume(2);  // clamped
  a.Stop(music);
  a.Stop(music);  // a stopped voice records nothing more
  a.SetVolume(music, 1);
  EXPECT_FALSE(a.IsPlaying(music));
  EXPECT_TRUE(a.paused());
  EXPECT_FLOAT_EQ(a.masterVolume(), 1);

  using K = SoundRecord::Kind;
  const std::vector<std::pair<K, std::string>> want = {{K::Play, "ButtonSfx"}, {K::Play, "Music"},   {K::Play, "Other"},
                                                       {K::Play, "ButtonSfx"}, {K::Volume, "Music"}, {K::Pause, ""},
                                                       {K::Master, ""},        {K::Stop, "Music"}};
  ASSERT_EQ(a.records().size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(a.records()[i].kind, want[i].first) << i;
    EXPECT_EQ(a.records()[i].slot, want[i].second) << i;
  }
  EXPECT_EQ(a.records()[0].sound, "sfx/click");
  EXPECT_FLOAT_EQ(a.records()[0].volume, 0.8f);
  EXPECT_EQ(a.records()[0].time, 0);
  EXPECT_EQ(a.records()[3].time, 2);
  EXPECT_TRUE(a.records()[1].loop);
  EXPECT_STREQ(SoundRecordKindName(K::Volume), "volume");
}

}  // namespace
}  // namespace sd
