// The contest machinery, written once for every outfit mode: set-up and catalogue, dressing, unlocking,
// ad pacing, special items, the opponent and the judging, photos. Everything that differs between the modes
// comes from the mode's ModeTable; a mode's controller is ModeController<its enum, its records> plus its
// table (see modes/CasualMode.h).
//
// Sections of ContestController.cpp: start sequence and subscriptions · set-up and catalogue · screen
// level · choosing categories · wearing and taking off · particles · unlocking · rewards and interstitials
// · special items · preview, opponent and judging · photos.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "contest/ContestRecords.h"
#include "contest/ItemInfo.h"
#include "contest/Look.h"
#include "contest/ModeTable.h"
#include "contest/ScoreCard.h"
#include "platform/engine/AssetRefs.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Routine.h"

namespace sd {

class CharacterMover;
class CoinsAdder;
class Image;
class Text;

class ContestController : public Component {
 public:
  // What the next completed rewarded video pays.
  enum class RewardType : int32_t { none = 0, Coins = 1, SelectionItem = 2 };

  explicit ContestController(const ModeTable& table);
  ~ContestController() override;
  const ModeTable& table() const { return table_; }

  // ---- selection state ----
  SpecialSelectedItem selectedSpecialItem = SpecialSelectedItem::Dress;

  // ---- player and opponent header ----
  Image* AvatarInMode = nullptr;
  Image* oppoAvatarInMode = nullptr;
  Text* PlayerNameInMode = nullptr;
  // The judging's and the result's plates of hers: her profile's name, as the top bar shows it.
  std::vector<Text*> playerNameOnPlates;
  // Every label that names her rival (the top bar's, the judging's and the result's plates): the drawn
  // opponent's name, or the label's own text while none has been drawn.
  std::vector<Text*> oppoNameInMode;

  // ---- panels, labels and effects ----
  GameObject* loadingPanel = nullptr;
  Image* fillBar = nullptr;
  GameObject* GamePanel = nullptr;
  GameObject* exitPanel = nullptr;
  GameObject* preViewPanel = nullptr;
  GameObject* judgementPanel = nullptr;
  CharacterMover* CharactorMover = nullptr;
  CharacterMover* OpponentMover = nullptr;
  CoinsAdder* coinsAdder = nullptr;
  Text* TotalCoins = nullptr;
  Text* totalScore = nullptr;
  GameObject* Confetti = nullptr;
  std::vector<GameObject*> scorePartical;
  std::vector<GameObject*> categories;

  // ---- picture tables (by category value; icon tables only where the table names one) ----
  std::array<std::vector<Sprite>, kCategoryCount> pictureTables;
  std::array<std::vector<Sprite>, kCategoryCount> iconTables;

  std::vector<Sprite> botSprites;
  // The rival as her avatar shows her, by avatar: her skin (body and face layers) and her own hairstyle.
  std::vector<Sprite> rivalBodySprites, rivalFaceSprites, rivalHairSprites;
  std::vector<SpecialInfo*> SpecialItemCards;
  std::vector<SpecialInfo*> SpecialItemEnd;
  std::vector<GameObject*> Star;
  Text* starsRule = nullptr;  // the line under the stars that says what earns them
  Sprite greyTickSprites;
  Sprite GreenTickSprites;

  // ---- card lists, filled at set-up ----
  std::array<std::vector<ItemInfo*>, kCategoryCount> cardLists;
  std::vector<SpecialInfo*> specialList;

  // ---- current card ----
  ItemInfo* tempItem = nullptr;
  SpecialInfo* tempSpecialItem = nullptr;
  int32_t selectedIndex = 0;
  int32_t catindex = 6;

  // ---- flags ----
  bool ADTime = true;
  bool IsDressTrue = false;
  bool IsHairTrue = false;
  bool IsLipsTrue = false;
  bool IsNecklacetrue = false;
  bool canShowInterstitial = false;

  // ---- worn and opponent values, score tables (by category value) ----
  std::array<int32_t, kCategoryCount> wornValues{};
  std::array<int32_t, kCategoryCount> oppoValues{};
  std::array<std::vector<int32_t>, kCategoryCount> scoreTables;
  std::vector<int32_t> SpecialScore;

  // ---- ad and reward state ----
  bool CanShowAd = false;
  bool CanShowAdRewardedEnd = false;
  int32_t adelay = 30;
  RewardType rewardType = RewardType::none;

  // ---- character positions ----
  Vec3 DressUpPos = kDressUpPos;
  Vec3 MakeUpPos = kMakeUpPos;

  // ---- counters of the judging and the effects ----
  int32_t moveindex = 0;
  int32_t playerTotal = 0;
  int32_t opTotal = 0;
  bool isplayerTurn = false;
  int32_t soundindex = 0;
  int32_t particalindex = 0;

  // ---- lifecycle ----
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // ---- set-up and catalogue ----
  void SetInitialValues();
  void SetupItemData(LockList& unlockItems, std::vector<ItemInfo*>& _ItemsInfo);
  void SetItemIcon(std::vector<ItemInfo*>& refList, const std::vector<Sprite>& btnIcons);
  void GetItemsInfo();
  void SetItemsInfo(std::vector<ItemInfo*>& _ItemInfo, const std::vector<int32_t>& ScoureArray);
  // The card's score, which the judges count, and its label, grouped as the language groups it.
  void ShowScore(CardInfo& card, int32_t score);

  // ---- screen level ----
  void Exit(bool IsTrue);
  void Back();
  Routine LoadingScene(std::string str);
  Routine ObjectActivation(GameObject* activateObject, float _Delay, bool isTrue);
  Routine AdDelay(float _Delay);
  void CanShowTrue();
  // Leaves for the scene `str` through the loading bar (an interstitial first once CanShowAd holds).
  void Play(std::string str);
  // The unlock panel's own close control.
  void CloseUnlockPanel();

  // ---- choosing categories, wearing and taking off ----
  void SelectedCatagory(int32_t index);
  void MakeUp(int32_t index);
  void SelectItem(int32_t index);
  void CheckSelectedItem(std::vector<ItemInfo*>& itemInfoList, const std::vector<Sprite>& itemSprites,
                         Image* itemImage);
  void UnSelectItem(std::vector<ItemInfo*>& itemInfoList);
  void UnEquipItem();
  void ItemStatus(int32_t itemIndex);
  void DisableScrollers();
  Routine SoureParticalPlay(std::vector<ItemInfo*>* itemInfo);
  void particalmove();

  // ---- unlocking ----
  void CoinUnlock();
  void CheckCoinUnlock(std::vector<ItemInfo*>& itemInfoList);
  void UnlockSingleItem();
  void CheckVideoStatus();
  void videoPanelOf();
  void GetRewardedCoins();
  void NeedMoreCoins(bool Istrue);
  void OnRewardedVideoComplete();
  Routine AddCoins(float delay, int32_t Coins);
  void CheckInterstitialAD();
  Routine ShowInterstitialAD();

  // ---- special items ----
  void ShowSpecialItem();
  void SpecialItemSelect(int32_t index);
  void SelectSpecialItem();
  void WearSpecialItem();
  void UnlockSpecialItems();
  Routine SpecialParticalPlay();
  void CloseRewardCollectPanel(bool IsTrue);

  // ---- preview, opponent and judging ----
  void Preview();
  Routine PreviewAnim();
  void Submit();
  void DressUpOpponent();
  Routine StartComparing();
  void ShowResultScreen();
  Routine scoreImage(Image* img);
  void cheerUp();

  // ---- photos ----
  void TakeScreenShot();
  Routine TakeScreenShotNow();
  void DownloadImage();
  void PictureSaved();
  void Sharing();
  Routine TakeScreenShotAndShare();
  // The last captured screen, kept from the capture to PictureSaved.
  std::optional<RgbaImage> _Taxture;
  static constexpr const char* kScreenShotPicture = "capture/ScreenShot";
  static constexpr const char* kGalleryAlbum = "My Pictures";
  // The photo panel's note: while the picture is written, then where it went (or that it did not).
  static constexpr const char* kPhotoSaving = "Saving\u2026";
  static constexpr const char* kPhotoSaved = "Saved to My Pictures";
  static constexpr const char* kPhotoDownloaded = "Saved to your downloads";
  static constexpr const char* kPhotoNotSaved = "The picture could not be saved to My Pictures";
  static constexpr const char* kSharedFile = "sharedImage.png";

  // ---- mode-independent views of the per-category state ----
  int32_t SelectedCategory() const { return SelectedCategoryValue(); }
  int32_t TotalWorn() const;  // the sum of the eighteen worn values
  // The icon table of a category: its own icon table where the mode has one, else its picture table.
  const std::vector<Sprite>& IconTable(int category) const;
  // The category's lock list in the save record, or nullptr.
  LockList* LockListOf(int category) const;
  bool* RequiredFlag(Required r);
  bool RequiredFourWorn() const { return IsDressTrue && IsHairTrue && IsLipsTrue && IsNecklacetrue; }
  ContestUiElements& ui() { return *ui_; }
  ContestOpponent& opp() { return *opp_; }

  // ---- what is worn, for undo, looks and the score card ----
  const WornLook& Worn() const { return worn_; }
  Look CurrentLook() const { return {table_.controller, worn_}; }
  // Whether the player owns the choice: an unlocked card or special item of the category (empty: always).
  bool Owns(int category, WornChoice choice) const;
  // Wears an owned choice (an empty one takes the category off) with no charge, unlock, ad or effect
  // beyond the wear itself; the total is written at once. False, and nothing changes, when it is not owned.
  bool PutOn(int category, WornChoice choice);
  // Shows the card or special item worn in the category in one of its colours (0: as designed); its score
  // stays the item's. False, and nothing changes, when nothing is worn there or the category does not offer
  // the colour.
  bool SetColour(int category, int32_t colour);
  // After a tap or a put-on changed what is worn.
  Event<> Dressed;
  // At the first and at the last step of the judging.
  Event<> JudgingStarted;
  Event<> JudgingEnded;
  // What the judging scored at each step, as it scored it.
  const JudgedSteps& judged() const { return judged_; }
  bool judging() const { return judging_; }
  // Where the character stands for the category chosen now (the view of its wardrobe half).
  Vec3 StandingPosition() const;
  // Moves her there as a change of view does.
  void MoveToStandingPosition() { MoveCharacterTo(StandingPosition()); }
  // The stars a won contest shows for the player's total (none to three): one per total reached.
  static constexpr int32_t kStarTotals[3] = {10000, 70000, 90000};
  static int32_t StarsFor(int32_t total);
  // The line under the stars: "2 stars at 70,000 points · 3 at 90,000", from the same totals.
  static std::string StarsRuleText();
  // Opens the category's half and tab and taps its card as the player would: a worn card for an owned one,
  // the card's own coin or video unlock for a locked one.
  void TapCard(int category, int position);

 protected:
  // The mode's own enumeration holds the current category; these reach it by value.
  virtual int32_t SelectedCategoryValue() const = 0;
  virtual void SetSelectedCategoryValue(int32_t value) = 0;
  void BindRecords(ContestUiElements& ui, ContestOpponent& opp) {
    ui_ = &ui;
    opp_ = &opp;
  }

 private:
  static bool IsCategory(int32_t value) { return value >= 0 && value < kCategoryCount; }
  void MoveCharacterTo(Vec3 position);
  Vec3 ViewPosition(View view) const;
  void OpenUnlockPanel(ItemInfo& card);
  // The lock entry `index` of `category` goes to false (an entry past the list is logged).
  void ClearLockEntry(int32_t category, int32_t index);
  void ShowPreviewButtonIfDressed();
  void HideSpecialCardFrames();
  GameObject* TickImageOf(int32_t tab) const;  // second child of a tab
  void SetTick(int32_t tab, const Sprite& picture);
  // One contest is judged (and paid) once: set by the first Submit.
  bool submitted_ = false;
  // What the video on screen was asked for. Its reward lands 0.4 s after it paid, when a tap may already have
  // changed rewardType (a card tapped just after the close turned a coins video into that card's unlock).
  RewardType videoRewardType_ = RewardType::none;
  // The card the video on screen unlocks, held for the same reason: a card tapped before the reward lands
  // must not take another card's unlock.
  struct VideoCard {
    ItemInfo* item = nullptr;
    SpecialInfo* special = nullptr;
    int32_t category = -1, index = -1;
  } videoCard_;
  // The photo under way hid the preview panel, so it brings it back; a photo taken elsewhere (the end
  // screen) leaves the screen as it was.
  bool photoHidPreview_ = false;
  void WriteTotalScore();
  void GatherCards(int category);
  // The particle's flight from `from` to the total label, then the collect and the new total.
  void LaunchScoreParticle(GameObject* from);
  Routine CollectScoreParticle();
  // The player's and the opponent's character objects (the movers' objects), or nullptr.
  GameObject* PlayerObject() const;
  GameObject* OpponentObject() const;
  void MovePlayer(Vec3 to, float seconds);
  void MoveOpponent(Vec3 to, float seconds);
  void ScalePlayer(Vec3 to, float seconds);
  void ScaleOpponent(Vec3 to, float seconds);
  // One step of the judging: the cheer (when asked), the score effects, the running total.
  // Returns the points the step added.
  int32_t JudgeStep(int category, bool player, bool cheer, int32_t extra);
  // The worn state of one category, shared by a tap and a put-on (the tab is the one whose tick changes).
  void DressCard(int category, int position, int32_t tab);
  void DressSpecial(int position, int32_t tab);
  void Undress(int category, int32_t tab);
  // The text every saved or shared picture carries: the look worn.
  std::string PictureLookText() const;

  const ModeTable& table_;
  ContestUiElements* ui_ = nullptr;
  ContestOpponent* opp_ = nullptr;
  int dressCategory_ = 6;
  int lipStickCategory_ = 0;
  int hairCategory_ = 7;
  std::array<int, kSpecialCount> specialCategory_{};  // category value filled by special card p
  WornLook worn_{};
  // The special images' own pictures, by category: what a special item shows as designed.
  std::array<Sprite, kCategoryCount> specialDesigned_{};
  JudgedSteps judged_{};
  bool judging_ = false;
};

// A mode's controller: the machinery plus the mode's enumeration and records, under the mode's names.
template <class Category, class UiRecord, class OppRecord>
class ModeController : public ContestController {
 public:
  explicit ModeController(const ModeTable& table) : ContestController(table) { BindRecords(uIElements, oppElements); }

  Category selectedItem = static_cast<Category>(0);
  UiRecord uIElements;
  OppRecord oppElements;

 protected:
  int32_t SelectedCategoryValue() const final { return static_cast<int32_t>(selectedItem); }
  void SetSelectedCategoryValue(int32_t value) final { selectedItem = static_cast<Category>(value); }
};

}  // namespace sd
