/*
 * Plays keyed animations in simulated time and checks what they write to an object's transform and
 * Image, and which events reach the component beside them. The fixture sets up one animation of
 * one second, and the tests advance it with RunFor after Play().
 */
#include "platform/ui/Animation.h"

#include "platform/data/AssetCatalog.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestSupport.h"

namespace sd {
namespace {

class AnimationTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    AssetCatalog::Global().AddPicture("test/star_a");
    AssetCatalog::Global().AddPicture("test/star_b");
    obj = Add("Star");
    image = obj->AddComponent<Image>();
    log = obj->AddComponent<uitest::CallLog>();
    anim = obj->AddComponent<Animation>();
    // A key may leave fields out, and each field is blended between the keys that name it. The
    // middle key has no scale or alpha, so both run straight from the first key to the last.
    SetField(anim, "keys", Json::parse(R"([
      { "time": 0, "scale": [1, 1, 1], "alpha": 0, "sprite": "test/star_a" },
      { "time": 0.5, "event": { "op": "Pop" }, "sprite": "test/star_b" },
      { "time": 1, "scale": [2, 2, 1], "alpha": 1, "rotation": 90 } ])"));
  }
  GameObject* obj = nullptr;
  Image* image = nullptr;
  uitest::CallLog* log = nullptr;
  Animation* anim = nullptr;
};

TEST_F(AnimationTest, SamplesKeysAndFiresEventsOnce) {
  anim->Play();
  EXPECT_EQ(image->sprite.id, "test/star_a");
  RunFor(0.25);
  // A quarter of the way from 1 to 2 is 1.25. The tolerance allows for time moving in whole
  // frames.
  EXPECT_NEAR(obj->localScale.x, 1.25f, 0.02f);
  EXPECT_NEAR(image->color.a, 0.25f, 0.02f);
  EXPECT_NEAR(obj->localEulerAngles.z, 90.0f, 1e-4) << "held at its only key";
  EXPECT_TRUE(log->calls.empty());
  // Now at 0.75 s, past the key at 0.5. Pictures switch at their key and are not blended.
  RunFor(0.5);
  EXPECT_EQ(image->sprite.id, "test/star_b");
  EXPECT_EQ(log->calls, (std::vector<std::string>{"Pop"}));
  // Runs well past the end: the last key's values stay and the event is not fired again.
  RunFor(1);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(obj->localScale, (Vec3{2, 2, 1}));
  EXPECT_EQ(log->calls.size(), 1u);
}

TEST_F(AnimationTest, LoopsFireEveryRoundAndStopHolds) {
  anim->loop = true;
  anim->Play();
  RunFor(2.6);
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_EQ(log->calls.size(), 3u);  // at 0.5, 1.5 and 2.5
  anim->Stop();
  Vec3 held = obj->localScale;
  RunFor(0.3);
  EXPECT_EQ(obj->localScale, held);
}

TEST_F(AnimationTest, AnEventWithoutATargetIsLogged) {
  // Replaces the fixture's keys, so this event is the only one that can fire.
  SetField(anim, "keys", Json::parse(R"([ { "time": 0.1, "event": { "op": "Missing" } } ])"));
  anim->Play();
  RunFor(0.2);
  EXPECT_TRUE(Logged("no component has an operation 'Missing'"));
}

}  // namespace
}  // namespace sd
