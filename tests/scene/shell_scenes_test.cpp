// The shell's scenes load cleanly against the real asset catalogue, and their wiring is what the game needs.
#include <gtest/gtest.h>

#include "platform/data/SceneLoader.h"
#include "shell/AudioManager.h"
#include "shell/Concent.h"
#include "shell/Splash.h"

namespace sd {
namespace {

// Loads single scenes and reads their component fields just as the loader wired them, without
// running a frame. LoadClean marks the test as failed on a null scene or on any loader message,
// but it still returns the pointer, so callers assert it before use. The index they pass is the
// scene's place in the build list, which the first test pins down.
std::unique_ptr<Scene> LoadClean(const std::string& name, int index) {
  SceneLoader loader;
  std::vector<std::string> errors;
  auto scene = loader.Load(name, index, errors);
  EXPECT_TRUE(scene) << name;
  EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
  return scene;
}

TEST(ShellScenes, BuildListStartsOnTheConsentScreenThenSplashThenMenu) {
  BuildList list;
  std::string error;
  ASSERT_TRUE(SceneLoader().ReadBuildList(list, error)) << error;
  EXPECT_EQ(list.first, "Concent");
  // The length is asserted first so that the three lookups below stay in range.
  ASSERT_GE(list.scenes.size(), 3u);
  EXPECT_EQ(list.scenes[0], "Concent");
  EXPECT_EQ(list.scenes[1], "Splash");
  EXPECT_EQ(list.scenes[2], "MyMainMenu");
}

TEST(ShellScenes, ConsentSceneHoldsTheServicesAndAHiddenDialog) {
  auto scene = LoadClean("Concent", 0);
  ASSERT_TRUE(scene);
  GameObject* holder = scene->Find("/AudioManager");
  ASSERT_TRUE(holder);
  auto* am = holder->GetComponent<AudioManager>();
  ASSERT_TRUE(am);
  // Every slot is wired to a source carrying the slot's own sound.
  for (auto [slot, sound] : std::vector<std::pair<AudioSource*, const char*>>{
           {am->BGM, "music/bgm"}, {am->BtnSfx, "sfx/btnsfx"}, {am->CoinSfx, "sfx/coinsfx"},
           {am->fireworkSfx, "sfx/fireworksfx"}, {am->IDChangdSfx, "sfx/idchangdsfx"}, {am->VsSfx, "sfx/vssfx"}}) {
    // A missing source stops the test here, before its clip is read.
    ASSERT_TRUE(slot) << sound;
    EXPECT_EQ(slot->clip.id, sound);
  }
  // For these slots only the presence of a source is required; their clips are not compared.
  for (AudioSource* s : {am->itemSelectSFX, am->CategorySelectSFX, am->purchaseSFX, am->AppearSfx, am->PopinSfx,
                         am->PopOutSfx, am->CelebrateSfx, am->taskkSfx, am->WaterSfx, am->LoseSfx, am->IconChangeSfx,
                         am->TowelSfx, am->creamSfx, am->CollectSfx, am->swishSfx})
    EXPECT_TRUE(s);
  EXPECT_EQ(am->chearSfx.size(), 3u);
  EXPECT_EQ(am->ParticalMoveSfx.size(), 3u);
  EXPECT_TRUE(scene->Find("/BgSound")->GetComponent<BgSoundController>());
  EXPECT_TRUE(scene->Find("/GAManager"));
  EXPECT_TRUE(scene->Find("/MyAdsManager"));

  auto* consent = scene->Find("/Concent")->GetComponent<Concent>();
  ASSERT_TRUE(consent);
  EXPECT_EQ(consent->SplashScreen, "Splash");
  ASSERT_TRUE(consent->dialog);
  EXPECT_FALSE(consent->dialog->activeSelf());  // a returning player never sees it flash
  // The paths are relative to the dialog and must resolve although it is inactive.
  for (const char* b : {"Panel/Yes", "Panel/No", "Panel/Privacy"}) EXPECT_TRUE(consent->dialog->Find(b)) << b;
}

TEST(ShellScenes, SplashOpensTheMenuThroughItsBar) {
  auto scene = LoadClean("Splash", 1);
  ASSERT_TRUE(scene);
  auto* splash = scene->Find("/Splash")->GetComponent<Splash>();
  ASSERT_TRUE(splash);
  // The field is compared with the constant, so renaming the menu scene in only one of the two
  // places fails here.
  EXPECT_EQ(splash->SceneName, Scenes::MyMainMenu);
  EXPECT_TRUE(splash->fillBar);
  EXPECT_GT(splash->TimeToLoad, 0);
}

}  // namespace
}  // namespace sd
