// The sound holder, its volume operations, and the small sound components.
#include "shell/AudioManager.h"

#include <gtest/gtest.h>

#include "platform/services/Prefs.h"
#include "shell/GameManager.h"
#include "shell/PlayerSettings.h"
#include "shell/ShellTestHome.h"
#include "support/EngineFixture.h"

namespace sd {
namespace {

using Kind = SoundRecord::Kind;

// Builds sound holders inside a test engine and judges them by what the fake audio backend
// recorded: plays and volume changes, in order, each with the slot's name. MakeHolder gives every
// source the name of its field, so expected lists can be written as field names. A holder
// registers as soon as it is added, but its Start waits for the next Step. Tests that call Music
// or Sound without stepping therefore begin from untouched volumes.
class AudioTest : public test::EngineFixture {
 protected:
  // Held as a member so that it lasts for the whole test; the load guard's save file is looked for
  // here.
  testing::ShellTestHome home;

  // A holder with every slot set: a child object per slot named after it, its clip the slot's sound.
  AudioManager* MakeHolder(const std::string& name = "AudioManager") {
    // The component is added before its slots are filled, so code that runs on waking cannot count
    // on them. Start comes with a later Step and finds them set.
    GameObject* root = Add(name);
    auto* am = root->AddComponent<AudioManager>();
    auto slot = [&](const char* slotName) {
      auto* src = Add(slotName, root)->AddComponent<AudioSource>();
      src->clip = AudioClip{std::string("sfx/") + slotName};
      return src;
    };
    am->BGM = slot("BGM");
    am->itemSelectSFX = slot("itemSelectSFX");
    am->CategorySelectSFX = slot("CategorySelectSFX");
    am->purchaseSFX = slot("purchaseSFX");
    am->AppearSfx = slot("AppearSfx");
    am->BtnSfx = slot("BtnSfx");
    am->PopinSfx = slot("PopinSfx");
    am->PopOutSfx = slot("PopOutSfx");
    am->CoinSfx = slot("CoinSfx");
    am->CelebrateSfx = slot("CelebrateSfx");
    am->taskkSfx = slot("taskkSfx");
    am->fireworkSfx = slot("fireworkSfx");
    am->WaterSfx = slot("WaterSfx");
    am->LoseSfx = slot("LoseSfx");
    am->IDChangdSfx = slot("IDChangdSfx");
    am->IconChangeSfx = slot("IconChangeSfx");
    am->TowelSfx = slot("TowelSfx");
    am->creamSfx = slot("creamSfx");
    am->CollectSfx = slot("CollectSfx");
    am->swishSfx = slot("swishSfx");
    am->VsSfx = slot("VsSfx");
    // The empty middle entry makes sure that code walking the list skips null sources.
    am->ParticalMoveSfx = {slot("move0"), nullptr, slot("move2")};
    am->chearSfx = {slot("chear0"), slot("chear1")};
    return am;
  }
  // The records are returned as a copy, so a list taken earlier does not change when more sounds
  // play. The cast is needed because the backend is reached from a const method.
  std::vector<SoundRecord> Records() const { return const_cast<test::FakeBackend&>(backend).audio().records(); }
  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    for (auto& r : Records())
      if (r.kind == Kind::Play) out.push_back(r.slot);
    return out;
  }
};

TEST_F(AudioTest, WithoutAHolderEveryRequestIsSilent) {
  EXPECT_EQ(AudioManager::Registered(), nullptr);
  // Registered gives null when there is no holder, while Instance still returns an object, one
  // with empty slots. Callers can thus use Instance without a check, as the spa and swish
  // components below show.
  AudioManager& empty = AudioManager::Instance();
  EXPECT_EQ(empty.BtnSfx, nullptr);
  EXPECT_EQ(empty.BGM, nullptr);
  EXPECT_TRUE(empty.chearSfx.empty());
  empty.Music(0.5f);
  empty.Sound(0.5f);
  auto* spa = AddWith<SpaSound>("Spa");
  spa->Cream();
  spa->Towel();
  spa->Water();
  AddWith<SwishSound>("Swish");
  // The swish sound plays from a frame and not from a call, so frames must run before silence
  // proves anything.
  Step(2);
  EXPECT_TRUE(Records().empty());
}

TEST_F(AudioTest, FirstHolderToWakeRegistersAndSurvivesLoadsAfterRunningTheLoadGuard) {
  AudioManager* first = MakeHolder("First");
  AudioManager* second = MakeHolder("Second");
  EXPECT_EQ(AudioManager::Registered(), first);
  EXPECT_EQ(&AudioManager::Instance(), first);
  // Registration alone must not initialise the game. That happens in Start, which also writes the
  // save file checked below.
  EXPECT_FALSE(GameManager::Instance().Initialized);
  Step();  // Start
  EXPECT_TRUE(GameManager::Instance().Initialized);
  EXPECT_TRUE(std::filesystem::exists(home.saveFile()));
  EXPECT_TRUE(first->gameObject()->persistent());
  // Every holder survives, registered or not; only the first answers.
  EXPECT_TRUE(second->gameObject()->persistent());
  // Opening another scene would discard ordinary objects, so this shows that persistence really
  // carries the registered holder across.
  LoadAndStep("Other");
  Step();
  EXPECT_EQ(AudioManager::Registered(), first);
  EXPECT_FALSE(first->gameObject()->IsDestroyed());
}

// The preference store may hold anything; the sliders' last values come back, clamped, and silently.
TEST_F(AudioTest, StartTakesOnTheVolumesKeptFromAnEarlierLaunch) {
  struct Case {
    bool kept;   // false: the sliders were never moved
    int stored;  // percent in the store
    float volume;
  };
  // The stored percentage is divided by 100 and held within 0 to 1: 40 gives 0.4, -20 gives 0 and
  // 250 gives 1. A stored 0 must stay silent, while a missing key means full volume, so the two
  // cases may not be confused.
  const Case cases[] = {{false, 0, 1.0f}, {true, 40, 0.4f}, {true, 0, 0.0f}, {true, -20, 0.0f}, {true, 250, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Both keys get the same value, so one expected volume serves the music, a single effect and a
    // list entry.
    for (const char* key : {PlayerSettings::kMusicVolumeKey, PlayerSettings::kSoundVolumeKey})
      if (c.kept)
        Prefs::Get().SetInt(key, c.stored);
      else
        Prefs::Get().DeleteKey(key);
    AudioManager* am = MakeHolder("Holder" + std::to_string(c.stored));
    Step();  // Start
    EXPECT_FLOAT_EQ(am->BGM->volume, c.volume);
    EXPECT_FLOAT_EQ(am->CoinSfx->volume, c.volume);
    EXPECT_FLOAT_EQ(am->chearSfx[1]->volume, c.volume);
    EXPECT_TRUE(Played().empty());  // no click: nobody pressed anything
    // Holders outlive scene loads, so this one is removed and a frame is run before the next case
    // builds its own.
    GameObject::Destroy(am->gameObject());
    Step();
  }
}

// Only the music source may change. The button and coin sources stay at 1, which shows that the
// music slider leaves the effects alone.
TEST_F(AudioTest, MusicPlaysTheClickThenSetsTheMusicVolume) {
  AudioManager* am = MakeHolder();
  am->Music(0.25f);
  EXPECT_EQ(Played(), std::vector<std::string>{"BtnSfx"});
  EXPECT_FLOAT_EQ(am->BGM->volume, 0.25f);
  EXPECT_FLOAT_EQ(am->BtnSfx->volume, 1.0f);
  EXPECT_FLOAT_EQ(am->CoinSfx->volume, 1.0f);
}

TEST_F(AudioTest, SoundClicksFirstThenSetsEveryEffectAndBothListsButNotMusicOrFirework) {
  AudioManager* am = MakeHolder();
  am->Sound(0.0f);
  auto recs = Records();
  ASSERT_GE(recs.size(), 2u);
  EXPECT_EQ(recs[0].kind, Kind::Play);
  EXPECT_EQ(recs[0].slot, "BtnSfx");
  EXPECT_FLOAT_EQ(recs[0].volume, 1.0f);  // the click sounds at the old volume...
  // Other slots are set before the button, but volume changes are recorded only for playing
  // sources, and the click has made the button the only one playing.
  EXPECT_EQ(recs[1].kind, Kind::Volume);  // ...and is turned down with the rest
  EXPECT_EQ(recs[1].slot, "BtnSfx");
  EXPECT_FLOAT_EQ(recs[1].volume, 0.0f);

  // The list leaves out the null entry of ParticalMoveSfx, while the sources on both sides of it
  // must still be reached.
  for (AudioSource* s : {am->itemSelectSFX, am->CategorySelectSFX, am->purchaseSFX, am->AppearSfx, am->BtnSfx,
                         am->taskkSfx, am->PopinSfx, am->PopOutSfx, am->CoinSfx, am->CelebrateSfx, am->WaterSfx,
                         am->LoseSfx, am->IDChangdSfx, am->IconChangeSfx, am->TowelSfx, am->CollectSfx, am->swishSfx,
                         am->creamSfx, am->VsSfx, am->chearSfx[0], am->chearSfx[1], am->ParticalMoveSfx[0],
                         am->ParticalMoveSfx[2]})
    EXPECT_FLOAT_EQ(s->volume, 0.0f) << s->gameObject()->name;
  EXPECT_FLOAT_EQ(am->BGM->volume, 1.0f);
  EXPECT_FLOAT_EQ(am->fireworkSfx->volume, 1.0f);
}

TEST_F(AudioTest, SoundSetsVolumesInTheListedOrder) {
  AudioManager* am = MakeHolder();
  // Volume changes are recorded for playing sources only: start them all.
  for (AudioSource* s : {am->itemSelectSFX, am->CategorySelectSFX, am->purchaseSFX, am->AppearSfx, am->taskkSfx,
                         am->PopinSfx, am->PopOutSfx, am->CoinSfx, am->CelebrateSfx, am->WaterSfx, am->LoseSfx,
                         am->IDChangdSfx, am->IconChangeSfx, am->TowelSfx, am->CollectSfx, am->swishSfx, am->creamSfx,
                         am->VsSfx, am->chearSfx[0], am->chearSfx[1], am->ParticalMoveSfx[0], am->ParticalMoveSfx[2]})
    s->Play();
  // The plays from the loop above are dropped, so what follows holds only what Sound causes.
  backend.audio().ClearRecords();
  // BtnSfx was not started above because Sound plays it for the click. It is therefore already
  // playing when its turn comes, fifth in the order.
  am->Sound(0.5f);
  std::vector<std::string> order;
  for (auto& r : Records())
    if (r.kind == Kind::Volume) order.push_back(r.slot);
  // The single slots come first, then chearSfx, then ParticalMoveSfx, whose null entry leaves no
  // gap in the record.
  EXPECT_EQ(order, (std::vector<std::string>{
                       "itemSelectSFX", "CategorySelectSFX", "purchaseSFX", "AppearSfx", "BtnSfx", "taskkSfx",
                       "PopinSfx", "PopOutSfx", "CoinSfx", "CelebrateSfx", "WaterSfx", "LoseSfx", "IDChangdSfx",
                       "IconChangeSfx", "TowelSfx", "CollectSfx", "swishSfx", "creamSfx", "VsSfx", "chear0", "chear1",
                       "move0", "move2"}));
}

TEST_F(AudioTest, SpaAndSwishSoundsPlayTheirSlots) {
  MakeHolder();
  auto* spa = AddWith<SpaSound>("Spa");
  spa->Cream();
  spa->Towel();
  spa->Water();
  AddWith<SwishSound>("Swish");
  Step();
  // The three spa calls play at once, in call order; the swish follows when the frame runs, so it
  // is last.
  EXPECT_EQ(Played(), (std::vector<std::string>{"creamSfx", "TowelSfx", "WaterSfx", "swishSfx"}));
}

TEST_F(AudioTest, BackgroundMusicObjectIsKeptOnceAcrossLoads) {
  auto* music = Add("Music")->AddComponent<BgSoundController>();
  EXPECT_EQ(BgSoundController::Instance(), music);
  EXPECT_TRUE(music->gameObject()->persistent());
  // Its scene opening again brings a second one: that one goes, the first stays.
  auto* again = Add("Music")->AddComponent<BgSoundController>();
  // The second object is marked destroyed while it is being added, before any frame runs, so it
  // never gets a chance to take over.
  EXPECT_TRUE(again->gameObject()->IsDestroyed());
  Step();
  EXPECT_EQ(BgSoundController::Instance(), music);
  size_t musicObjects = 0;
  // The kept object may sit in the persistent scene rather than the active one, so both are
  // counted. Either pointer may be null, and objects already marked destroyed are left out.
  for (auto* s : {engine->scenes().ActiveScene(), engine->scenes().PersistentScene()})
    if (s)
      for (auto& r : s->Roots())
        if (r->name == "Music" && !r->IsDestroyed()) ++musicObjects;
  EXPECT_EQ(musicObjects, 1u);
}

}  // namespace
}  // namespace sd
