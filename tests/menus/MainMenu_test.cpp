// The main menu and its links: the profile panel on the first start only, the stored profile on the labels,
// avatar cards and their choice, Save keeping the name in memory until a later save, the settings panel,
// both sliders, the vibration switch saving at once, Play's loading bar, and the three outward links.
#include "menus/MainMenu.h"

#include <gtest/gtest.h>

#include <climits>

#include "ads/MyAdsManager.h"
#include "contest/LookFile.h"
#include "menus/Links.h"
#include "menus/MenusTestScene.h"
#include "platform/engine/AppEvents.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "shell/Concent.h"
#include "shell/ShellNames.h"
#include "support/FakeAds.h"

namespace sd {
namespace {

class MainMenuTest : public test::MenusTest {
 protected:
  // Builds the menu (it starts at the next frame): `cardCount` avatar cards, `pictureCount` pictures.
  MainMenu* Build(int cardCount = 4, int pictureCount = 4) {
    canvas = Add("Canvas");
    uiPanel = Add("UI_Panel", canvas);
    avatarPanel = Add("AvatarPanel", canvas, false);
    settingPanel = Add("SettingPanel", canvas, false);
    loadingPanel = Add("LoadingPanel", canvas, false);
    controller = Add("Menu");
    menu = controller->AddComponent<MainMenu>();
    menu->UI_Panel = uiPanel;
    menu->AvatarPanel = avatarPanel;
    menu->SettingPanel = settingPanel;
    menu->mainName = NewText("MainName", uiPanel);
    menu->mainAvatar = NewImage("MainAvatar", uiPanel);
    menu->editorName = Add("NameField", avatarPanel)->AddComponent<InputField>();
    menu->editorAvatar = NewImage("EditorAvatar", avatarPanel);
    menu->saveButton = NewButton("Save", avatarPanel);
    menu->nameHint = Add("NameHint", avatarPanel, false);
    editorEnables = menu->editorAvatar->gameObject()->AddComponent<test::EnableCounter>();
    GameObject* scroller = Add("AvatarScroller", avatarPanel);
    menu->AvatarScroller = scroller;
    cards.clear();
    for (int i = 0; i < cardCount; ++i) {
      GameObject* cardObj = Add("Card" + std::to_string(i), scroller);
      auto* card = cardObj->AddComponent<ItemInfo>();
      card->itemBtn = NewButton("Avatar", cardObj);
      card->itemBtn->gameObject()->AddComponent<Outline>()->SetEnabled(false);
      card->itemIcon = NewImage("Mark", cardObj, false);
      cards.push_back(card);
    }
    menu->avatars.clear();
    for (int i = 0; i < pictureCount; ++i) menu->avatars.push_back({"avatar/0" + std::to_string(i)});
    menu->BGMSlider = Add("BGMSlider", settingPanel)->AddComponent<Slider>();
    menu->VolumeSlider = Add("VolumeSlider", settingPanel)->AddComponent<Slider>();
    menu->VibrationON = NewButton("VibrationON", settingPanel);
    menu->VibrationOFF = NewButton("VibrationOFF", settingPanel);
    menu->OnSprite = {"ui/lit"};
    menu->OffSprite = {"ui/unlit"};
    menu->loadingPanel = loadingPanel;
    menu->fillBar = NewImage("Fill", loadingPanel);
    menu->loadingTime = 1;
    return menu;
  }
  // Removes the screen (as leaving the scene would) and builds it again in a new process on the same home.
  void Relaunch(int cardCount = 4, int pictureCount = 4) {
    GameObject::Destroy(canvas);
    GameObject::Destroy(controller);
    Step();
    NewProcess();
    Build(cardCount, pictureCount);
    Step();
  }
  bool Marked(size_t i) const { return cards[i]->itemIcon->gameObject()->activeSelf(); }
  bool Outlined(size_t i) const { return cards[i]->itemBtn->gameObject()->GetComponent<Outline>()->enabled(); }
  static std::string PictureOf(Button* b) { return b->gameObject()->GetComponent<Image>()->sprite.id; }

  GameObject *canvas = nullptr, *controller = nullptr, *uiPanel = nullptr, *avatarPanel = nullptr,
             *settingPanel = nullptr, *loadingPanel = nullptr;
  MainMenu* menu = nullptr;
  test::EnableCounter* editorEnables = nullptr;
  std::vector<ItemInfo*> cards;
  test::FakeAds ads;
};

TEST_F(MainMenuTest, ProfilePanelOpensByItselfOnlyOnTheFirstStart) {
  MyAdsManager* manager = test::AddAdsManager(*scene());
  Build();
  Step();
  EXPECT_TRUE(avatarPanel->activeSelf());
  EXPECT_EQ(Plays("PopinSfx"), 1);
  EXPECT_FALSE(manager->isAdmobFirstTime);  // the banner was asked for
  // Saved at once, so leaving now without Save keeps it from opening again.
  Json file = SavedFile();
  ASSERT_TRUE(file.is_object());
  EXPECT_EQ(file["ProfileCreated"], true);

  GameObject::Destroy(manager->gameObject());
  Step();
  MyAdsManager* later = test::AddAdsManager(*scene());
  Relaunch();
  EXPECT_TRUE(SaveData::Instance().ProfileCreated);  // loaded from the file
  EXPECT_FALSE(avatarPanel->activeSelf());
  EXPECT_EQ(Plays("PopinSfx"), 1);
  EXPECT_TRUE(later->isAdmobFirstTime);  // no banner from this screen after the first start
}

TEST_F(MainMenuTest, StartShowsTheProfileAndGivesEveryCardItsPictureAndIndex) {
  SaveData::Instance().PlayerName = "Mira";
  SaveData::Instance().PlayerIndex = 2;
  Build();
  Step();
  EXPECT_EQ(menu->mainName->text, "Mira");
  EXPECT_EQ(menu->editorName->text, "Mira");
  EXPECT_EQ(menu->mainAvatar->sprite.id, "avatar/02");
  EXPECT_EQ(menu->editorAvatar->sprite.id, "avatar/02");
  ASSERT_EQ(menu->avatarList.size(), 4u);
  for (size_t i = 0; i < cards.size(); ++i) {
    EXPECT_EQ(menu->avatarList[i], cards[i]);
    EXPECT_EQ(PictureOf(cards[i]->itemBtn), "avatar/0" + std::to_string(i));
  }
  cards[3]->itemBtn->Click();
  EXPECT_EQ(SaveData::Instance().PlayerIndex, 3);
  EXPECT_EQ(menu->editorAvatar->sprite.id, "avatar/03");
  EXPECT_EQ(menu->mainAvatar->sprite.id, "avatar/02");  // the menu's own avatar changes with Save
}

TEST_F(MainMenuTest, AvatarIndexOutsideThePicturesShowsTheFirst) {
  Build();
  Step();  // writes the file
  for (int64_t bad : {-1LL, 4LL, 12LL, static_cast<long long>(INT_MAX), static_cast<long long>(INT_MIN)}) {
    SCOPED_TRACE(bad);
    // A hand-edited file: the index comes in through the load guard.
    Json file = SavedFile();
    file["PlayerIndex"] = bad;
    std::ofstream(home.saveFile()) << file.dump(2);
    Relaunch();
    EXPECT_EQ(SaveData::Instance().PlayerIndex, bad);
    EXPECT_EQ(menu->mainAvatar->sprite.id, "avatar/00");
    EXPECT_EQ(menu->editorAvatar->sprite.id, "avatar/00");
    menu->ProfileEdit();
    EXPECT_EQ(menu->editorAvatar->sprite.id, "avatar/00");
    menu->Save();
    EXPECT_EQ(menu->mainAvatar->sprite.id, "avatar/00");
  }
  // With no pictures at all nothing is shown and nothing fails.
  Relaunch(0, 0);
  menu->ProfileEdit();
  EXPECT_EQ(menu->editorAvatar->sprite.id, "");
}

TEST_F(MainMenuTest, CardsBeyondThePicturesAreLeftUnbound) {
  Build(5, 3);
  Step();
  EXPECT_EQ(cards[2]->itemBtn->ListenerCount(), 1u);
  EXPECT_EQ(cards[3]->itemBtn->ListenerCount(), 0u);
  EXPECT_EQ(cards[4]->itemBtn->ListenerCount(), 0u);
  EXPECT_TRUE(Logged("avatar card 3 has no picture"));
  cards[4]->itemBtn->Click();
  EXPECT_EQ(SaveData::Instance().PlayerIndex, 0);
}

TEST_F(MainMenuTest, ChoosingAnAvatarMovesTheMarkAndTheOutlineAndReplaysThePreview) {
  Build();
  Step();
  const int enablesBefore = editorEnables->enables;
  cards[1]->itemBtn->Click();
  cards[2]->itemBtn->Click();
  cards[2]->itemBtn->Click();  // the same card twice
  for (size_t i = 0; i < cards.size(); ++i) {
    EXPECT_EQ(Marked(i), i == 2) << i;
    EXPECT_EQ(Outlined(i), i == 2) << i;
  }
  EXPECT_EQ(SaveData::Instance().PlayerIndex, 2);
  EXPECT_EQ(Plays("itemSelectSFX"), 3);                  // every tap clicks
  EXPECT_EQ(editorEnables->enables, enablesBefore + 3);  // and restarts the preview's appear effect
  EXPECT_TRUE(menu->editorAvatar->gameObject()->activeSelf());
  EXPECT_EQ(menu->editorAvatar->sprite.id, "avatar/02");
}

TEST_F(MainMenuTest, ABlankNameDisablesSaveWithAHintAndIsNeverStored) {
  Build();
  Step();  // the first start opens the panel
  ASSERT_TRUE(avatarPanel->activeSelf());
  EXPECT_TRUE(menu->saveButton->interactable) << "the starting name can be saved";
  EXPECT_FALSE(menu->nameHint->activeSelf());
  for (const char* blank : {"", " ", "   ", " \t ", "\xc2\xa0"}) {
    SCOPED_TRACE(blank);
    menu->editorName->SetText(blank);
    EXPECT_FALSE(menu->saveButton->interactable);
    EXPECT_TRUE(menu->nameHint->activeSelf());
    menu->Save();  // reached some other way all the same: refused
    EXPECT_TRUE(avatarPanel->activeSelf());
    EXPECT_EQ(SaveData::Instance().PlayerName, "Player");
    EXPECT_EQ(menu->mainName->text, "Player");
  }
  menu->editorName->SetText(" A");
  EXPECT_TRUE(menu->saveButton->interactable);
  EXPECT_FALSE(menu->nameHint->activeSelf());
  menu->Save();
  EXPECT_EQ(SaveData::Instance().PlayerName, " A");

  // A save made before blank names were refused shows the starting name, here as on every screen.
  SaveData::Instance().PlayerName = "  ";
  menu->Vibration(true);
  Relaunch();
  EXPECT_EQ(menu->mainName->text, "Player");
  menu->ProfileEdit();
  EXPECT_FALSE(menu->saveButton->interactable) << "the stored blank must be replaced before Save";
}

TEST_F(MainMenuTest, TheProfilePanelOpensWithHerAvatarMarked) {
  Build();
  Step();
  EXPECT_TRUE(Marked(0)) << "the first start: the starting avatar";
  EXPECT_TRUE(Outlined(0));
  cards[2]->itemBtn->Click();
  menu->Save();
  for (size_t i = 0; i < cards.size(); ++i) cards[i]->itemIcon->gameObject()->SetActive(false);
  menu->ProfileEdit();
  for (size_t i = 0; i < cards.size(); ++i) {
    EXPECT_EQ(Marked(i), i == 2) << i;
    EXPECT_EQ(Outlined(i), i == 2) << i;
  }
  EXPECT_EQ(menu->editorAvatar->sprite.id, "avatar/02");
}

TEST_F(MainMenuTest, CloseAndEscapeLeaveTheProfileAsItWasWithoutSaving) {
  Build();
  Step();
  menu->Save();  // past the first start
  for (bool byEscape : {false, true}) {
    SCOPED_TRACE(byEscape ? "Escape" : "close button");
    const Json fileBefore = SavedFile();
    menu->ProfileEdit();
    cards[3]->itemBtn->Click();
    menu->editorName->SetText("Someone else");
    if (byEscape)
      AppEvents::Shortcuts().Invoke(Shortcut::Back);
    else
      menu->CloseProfile();
    EXPECT_FALSE(avatarPanel->activeSelf());
    EXPECT_EQ(SaveData::Instance().PlayerIndex, 0);
    EXPECT_EQ(SaveData::Instance().PlayerName, "Player");
    EXPECT_EQ(menu->mainName->text, "Player");
    EXPECT_EQ(menu->mainAvatar->sprite.id, "avatar/00");
    EXPECT_EQ(Prefs::Get().GetInt(PrefKeys::kMyAvatar, 0), 0);
    EXPECT_EQ(SavedFile(), fileBefore);
    menu->ProfileEdit();
    EXPECT_EQ(menu->editorName->text, "Player") << "the dropped name is not offered again";
    EXPECT_TRUE(Marked(0));
    menu->CloseProfile();
  }
  // Escape with no panel open does nothing to the menu.
  AppEvents::Shortcuts().Invoke(Shortcut::Back);
  EXPECT_TRUE(uiPanel->activeSelf());
}

TEST_F(MainMenuTest, SaveStoresTheNameAsTypedButOnlyALaterSaveWritesIt) {
  const std::string names[] = {"Anna", "  spaced  ", "Zoë"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Relaunch();
    menu->ProfileEdit();
    cards[1]->itemBtn->Click();
    menu->editorName->SetText(name);
    menu->Save();
    EXPECT_FALSE(avatarPanel->activeSelf());
    EXPECT_EQ(menu->mainName->text, name);
    EXPECT_EQ(menu->mainAvatar->sprite.id, "avatar/01");
    EXPECT_EQ(SaveData::Instance().PlayerName, name);
    EXPECT_EQ(Prefs::Get().GetInt(PrefKeys::kMyAvatar, -1), 1) << "the quick duel shows the chosen avatar";
    // Not in the file yet: quitting now would lose it.
    EXPECT_EQ(SavedFile()["PlayerName"], "Player");
    EXPECT_EQ(SavedFile()["PlayerIndex"], 0);
    // Any later save takes it along (the vibration switch saves).
    menu->Vibration(true);
    EXPECT_EQ(SavedFile()["PlayerName"], name);
    EXPECT_EQ(SavedFile()["PlayerIndex"], 1);
    // Back to a fresh file for the next name.
    SaveData::Instance().PlayerName = "Player";
    SaveData::Instance().PlayerIndex = 0;
    menu->Vibration(true);
  }
}

TEST_F(MainMenuTest, ProfileEditReopensWithTheStoredValuesAndSaveClicksThenPopsOut) {
  Build();
  Step();
  menu->Save();
  backend.audio().ClearRecords();
  SaveData::Instance().PlayerName = "Lena";
  menu->editorName->SetText("half typed");
  menu->ProfileEdit();
  EXPECT_TRUE(avatarPanel->activeSelf());
  EXPECT_EQ(menu->editorName->text, "Lena");
  menu->Save();
  EXPECT_EQ(PlayOrder(), (std::vector<std::string>{"BtnSfx", "PopinSfx", "BtnSfx", "PopOutSfx"}));
}

TEST_F(MainMenuTest, VibrationSwitchLightsThePressedHalfAndSavesAtOnce) {
  Build();
  Step();
  menu->Vibration(false);
  EXPECT_EQ(PictureOf(menu->VibrationON), "ui/unlit");
  EXPECT_EQ(PictureOf(menu->VibrationOFF), "ui/lit");
  EXPECT_FALSE(SaveData::Instance().Vibration);
  EXPECT_EQ(SavedFile()["Vibration"], false);
  menu->Vibration(true);
  EXPECT_EQ(PictureOf(menu->VibrationON), "ui/lit");
  EXPECT_EQ(PictureOf(menu->VibrationOFF), "ui/unlit");
  EXPECT_EQ(SavedFile()["Vibration"], true);
  // The next start shows the stored value, whatever look the screen's data gives the switch.
  menu->Vibration(false);
  Relaunch();
  EXPECT_FALSE(SaveData::Instance().Vibration);
  EXPECT_EQ(PictureOf(menu->VibrationON), "ui/unlit");
  EXPECT_EQ(PictureOf(menu->VibrationOFF), "ui/lit");
}

TEST_F(MainMenuTest, SettingsPanelAndSliders) {
  Build();
  Step();
  backend.audio().ClearRecords();
  menu->SettingOn(true);
  EXPECT_TRUE(settingPanel->activeSelf());
  menu->VolumeSlider->SetValue(0.3f);
  menu->Volume();
  EXPECT_FLOAT_EQ(menu->volumevalue, 0.3f);
  EXPECT_FLOAT_EQ(audio->PopOutSfx->volume, 0.3f);
  menu->BGMSlider->SetValue(0.2f);
  menu->BGM();
  EXPECT_FLOAT_EQ(menu->bgmvalue, 0.2f);
  EXPECT_FLOAT_EQ(audio->BGM->volume, 0.2f);
  menu->SettingOn(false);
  EXPECT_FALSE(settingPanel->activeSelf());
  EXPECT_EQ(PlayOrder(), (std::vector<std::string>{"PopinSfx", "BtnSfx", "BtnSfx", "PopOutSfx"}));

  // Back on the menu later in the same process, the sliders show the volumes in effect, without a click.
  GameObject::Destroy(canvas);
  GameObject::Destroy(controller);
  Step();
  Build();
  menu->BGMSlider->value = 0.6f;  // what the screen's data would start them at
  menu->VolumeSlider->value = 1;
  backend.audio().ClearRecords();
  Step();
  EXPECT_FLOAT_EQ(menu->BGMSlider->value, 0.2f);
  EXPECT_FLOAT_EQ(menu->VolumeSlider->value, 0.3f);
  EXPECT_EQ(PlayOrder(), std::vector<std::string>{});
}

TEST_F(MainMenuTest, PlayHidesTheMenuAndOpensModeSelectionThroughTheLoadingBar) {
  engine->scenes().SetBuildList({"Test", SceneNames::kModeSelection});
  Build();
  Step();
  backend.audio().ClearRecords();
  const double start = Now();
  menu->Play();
  EXPECT_FALSE(uiPanel->activeSelf());
  EXPECT_TRUE(loadingPanel->activeSelf());
  EXPECT_EQ(Plays("BtnSfx"), 1);
  ASSERT_TRUE(RunUntil([&] { return SceneName() == SceneNames::kModeSelection; }, 3));
  EXPECT_NEAR(Now() - start, 0.1 + 1.0, 3.0 / 60);
}

// ---- Links ----

class LinksTest : public test::MenusTest {
 protected:
  RecordingLinkOpener& Opener() { return dynamic_cast<RecordingLinkOpener&>(LinkOpener::Get()); }
};

TEST_F(LinksTest, EachButtonOpensItsPageThenClicks) {
  auto* links = AddWith<Links>("Links");
  links->moreGamesUrl = "https://play.google.com/store/apps/dev?id=maker";
  links->rateUsUrl = "market://details?id=com.example.game";
  links->privacyPolicyUrl = "https://example.com/privacy";
  links->MoreGames();
  links->RateUs();
  links->PrivacyPolicy();
  EXPECT_EQ(Opener().opened, (std::vector<std::string>{"https://play.google.com/store/apps/dev?id=maker",
                                                       "https://play.google.com/store/apps/details?id=com.example.game",
                                                       "https://example.com/privacy"}));
  EXPECT_EQ(Plays("BtnSfx"), 3);
}

TEST_F(LinksTest, ALinkThatIsNoWebPageIsRefusedButTheButtonStillClicks) {
  auto* links = AddWith<Links>("Links");
  for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "https://bad host/"}) {
    SCOPED_TRACE(url);
    links->privacyPolicyUrl = url;
    links->PrivacyPolicy();
  }
  EXPECT_TRUE(Opener().opened.empty());
  EXPECT_EQ(Plays("BtnSfx"), 4);
}

// A link that does not open (refused, or the system could not start anything to open it) says so on the
// screen, the main menu's links on its notice and the consent's privacy link on its own label.
TEST_F(LinksTest, ALinkThatCannotOpenSaysSo) {
  struct NoBrowser : LinkOpener {
    bool Launch(const std::string&) override { return false; }
  } noBrowser;
  LinkOpener& installed = LinkOpener::Get();
  auto* links = AddWith<Links>("Links");
  GameObject* noticeObj = Add("Notice");
  auto* notice = noticeObj->AddComponent<LookNotice>();
  notice->messagePanel = Add("Panel", noticeObj, false);
  notice->messageText = NewText("Text", notice->messagePanel);
  links->notice = notice;
  auto* consent = AddWith<Concent>("Concent");
  consent->privacyLabel = NewText("Privacy", nullptr);
  consent->privacyLabel->text = "Read our privacy policy";
  Step();

  links->privacyPolicyUrl = consent->privacyPolicyUrl = "https://example.com/privacy";
  links->PrivacyPolicy();
  consent->PrivacyPolicy();
  EXPECT_FALSE(notice->messagePanel->activeSelf()) << "an opened link says nothing";
  EXPECT_EQ(consent->privacyLabel->text, "Read our privacy policy");

  struct Case {
    const char* name;
    const char* url;
    bool noOpener;
  };
  for (const Case& c :
       {Case{"refused", "file:///etc/passwd", false}, Case{"no browser", "https://example.com/", true}}) {
    SCOPED_TRACE(c.name);
    if (c.noOpener) LinkOpener::SetInstance(&noBrowser);
    notice->messagePanel->SetActive(false);
    links->rateUsUrl = consent->privacyPolicyUrl = c.url;
    links->RateUs();
    consent->PrivacyPolicy();
    EXPECT_TRUE(notice->messagePanel->activeSelf());
    EXPECT_EQ(notice->messageText->text, Links::kNotOpened);
    EXPECT_EQ(consent->privacyLabel->text, Concent::kNotOpened);
  }
  LinkOpener::SetInstance(&installed);
}

}  // namespace
}  // namespace sd
