// The engine's own components: sound source and listener, the character mover, the screen.

#include <gtest/gtest.h>

#include "platform/data/Registry.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/CharacterMover.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Tween.h"
#include "support/EngineFixture.h"

namespace sd::test {
namespace {

using Kind = SoundRecord::Kind;

// Plays through the fake backend, whose records keep the kind, slot, sound, volume and time of
// what reached it; the tests judge a source by them.
class EngineAudio : public EngineFixture {
 protected:
  // The clip is set after the component is added, so on an active object it comes too late for
  // anything done on waking.
  AudioSource* Source(const std::string& name, const std::string& clip) {
    auto* s = Add(name)->AddComponent<AudioSource>();
    s->clip.id = clip;
    return s;
  }
  const std::vector<SoundRecord>& Records() { return backend.audio().records(); }
};

TEST_F(EngineAudio, PlaysUnderItsObjectsNameAndRestarts) {
  AudioSource* s = Source("clickSfx", "sfx/click");
  s->volume = 0.5f;
  // Moves the clock off zero, so the record's time of 0.5 shows that the real moment of the call
  // was kept.
  RunFor(0.5);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  s->Play();  // restarts
  // A lower bound, as a restart may leave other records between the two plays; only the first and
  // the last are pinned.
  ASSERT_GE(Records().size(), 2u);
  EXPECT_EQ(Records()[0].kind, Kind::Play);
  EXPECT_EQ(Records()[0].slot, "clickSfx");
  EXPECT_EQ(Records()[0].sound, "sfx/click");
  EXPECT_FLOAT_EQ(Records()[0].volume, 0.5f);
  EXPECT_DOUBLE_EQ(Records()[0].time, 0.5);
  EXPECT_EQ(Records().back().kind, Kind::Play);
  s->SetVolume(0.25f);
  EXPECT_EQ(Records().back().kind, Kind::Volume);
  s->Stop();
  EXPECT_EQ(Records().back().kind, Kind::Stop);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(EngineAudio, PlayOnAwakeDisableAndMute) {
  // Built inactive so that clip, loop and playOnAwake are all set before the source wakes; showing
  // the object then gives exactly one record.
  GameObject* o = Add("music", nullptr, false);
  auto* s = o->AddComponent<AudioSource>();
  s->clip.id = "music/theme";
  s->loop = true;
  s->playOnAwake = true;
  EXPECT_TRUE(Records().empty());
  o->SetActive(true);
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_TRUE(Records()[0].loop);
  o->SetActive(false);
  EXPECT_EQ(Records().back().kind, Kind::Stop);
  s->Play();  // on an inactive object: logged, silent
  EXPECT_TRUE(Logged("disabled source"));
  // The last record is still the stop from hiding the object, so the refused play left nothing
  // after it.
  EXPECT_EQ(Records().back().kind, Kind::Stop);

  o->SetActive(true);
  s->SetMute(true);
  EXPECT_FLOAT_EQ(Records().back().volume, 0.0f);
  AudioSource* empty = Source("noClip", "");
  const size_t before = Records().size();
  empty->Play();
  EXPECT_EQ(Records().size(), before);
}

TEST_F(EngineAudio, ListenerForwardsPauseAndVolume) {
  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_TRUE(backend.audio().paused());
  AudioListener::SetPause(false);
  AudioListener::SetVolume(0.3f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
  EXPECT_FLOAT_EQ(backend.audio().masterVolume(), 0.3f);
}

class EngineMover : public EngineFixture {};

TEST_F(EngineMover, MoveUsesTheMoversEaseAndLoopsScaleTheCallers) {
  GameObject* girl = Add("Girl");
  auto* mover = girl->AddComponent<CharacterMover>();
  mover->loopType = LoopType::pingPong;
  mover->loops = 2;
  // Two ping-pong loops of 0.5 s each: out to 100 in the first half second, back to 0 in the
  // second.
  mover->Move({100, 0, 0}, 0.5f, true, false);
  RunFor(0.5);
  EXPECT_NEAR(girl->localPosition.x, 100, 1e-3);
  RunFor(0.5);
  EXPECT_NEAR(girl->localPosition.x, 0, 1e-3);

  GameObject* parent = Add("Stage");
  parent->localPosition = {300, 0, 0};
  // Keeps the local position, so the girl now stands near world x 300 and local and world targets
  // can be told apart.
  girl->SetParent(parent, false);
  mover->loopType = LoopType::none;
  // With game time stopped, only what runs on real time can advance: the move finishes while the
  // scale holds at 1.
  Time::SetTimeScale(0);
  mover->Move({-200, 50, 0}, 0.5f, false, true);  // world coordinates, on real time
  mover->Scale({2, 2, 1}, 0.5f, Ease::easeOutBack, LoopType::none);
  RunFor(0.25);
  EXPECT_EQ(girl->localScale.x, 1.0f);  // the scale waits for game time
  RunFor(0.25);
  EXPECT_NEAR(girl->position().x, -200, 1e-3);
  // World -200 under a parent at 300 is local -200 - 300 = -500.
  EXPECT_NEAR(girl->localPosition.x, -500, 1e-3);
  Time::SetTimeScale(1);
  // The scale needs its whole half second now, since none of it passed while the time scale was 0.
  RunFor(0.5);
  EXPECT_EQ(girl->localScale, (Vec3{2, 2, 1}));
}

// The size is read before an engine exists, so it must not depend on one; the keep-awake request
// is checked on the backend, so it comes after the engine is built.
TEST(EngineScreen, SizeAndKeepAwake) {
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  FakeBackend backend;
  Engine engine(backend);
  Screen::SetKeepAwake(true);
  EXPECT_TRUE(backend.keepAwake);
  EXPECT_TRUE(Screen::keepAwake());
}

// Scene data refers to components, fields and operations by these strings, so a rename in the
// registration fails here. The streamed `f` names the missing field.
TEST(EngineRegistry, EngineComponentsAreRegisteredByTheirSceneDataNames) {
  const TypeInfo* src = Registry::Get().Find("AudioSource");
  ASSERT_NE(src, nullptr);
  for (const char* f : {"clip", "volume", "loop", "playOnAwake", "mute"}) EXPECT_NE(src->FindField(f), nullptr) << f;
  EXPECT_NE(src->FindOperation("Play"), nullptr);
  const TypeInfo* mover = Registry::Get().Find("CharacterMover");
  ASSERT_NE(mover, nullptr);
  for (const char* f : {"ease", "loopType", "loops"}) EXPECT_NE(mover->FindField(f), nullptr) << f;
  EXPECT_NE(mover->FindOperation("Move"), nullptr);
}

}  // namespace
}  // namespace sd::test
