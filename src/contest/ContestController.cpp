/*
 * Runs one contest from the wardrobe to the verdict. Start gathers the cards of the mode's table
 * into cardLists and specialList, and later code finds a card by its position there, with the
 * selected category and selectedIndex naming the card in hand. A tap runs through SelectItem and
 * CheckSelectedItem to DressCard, while a ready-made look goes through PutOn; both leave the
 * points in wornValues and the choice in worn_. Submit dresses the rival and starts
 * StartComparing, which adds up both sides step by step and shows the result. Timed sequences are
 * coroutines, so they read the shared members as they stand when they wake, not as they were at
 * the start.
 */
#include "contest/ContestController.h"

#include <algorithm>

#include "contest/Colours.h"
#include "contest/ContestServices.h"
#include "platform/engine/CharacterMover.h"
#include "platform/engine/Engine.h"
#include "platform/services/Language.h"
#include "platform/services/Log.h"
#include "shell/ReconcileLocks.h"
#include "shell/SafeIndex.h"
#include "shell/SaveData.h"
#include "shell/SceneFlow.h"

namespace sd {

using contest::Sfx;
using contest::Show;

namespace {

// Paid for a watched video. The prize for winning is kWinCoins further down, a separate constant
// that happens to hold the same amount.
constexpr int32_t kRewardCoins = 2000;
constexpr float kViewMoveSeconds = 0.5f;

// Takes a signed index, so -1 or a stale selection simply counts as out of range, and an empty
// container refuses every index.
template <class V>
bool InRange(const V& v, int64_t i) {
  return i >= 0 && static_cast<uint64_t>(i) < v.size();
}

// Passes null through, so look-ups can be nested without a test at each level.
GameObject* FirstChild(GameObject* obj) { return obj ? obj->GetChild(0) : nullptr; }

}  // namespace

ContestController::ContestController(const ModeTable& table) : table_(table) {
  for (int c = 0; c < kCategoryCount; ++c) {
    const auto& row = ScoreValues(table_.categories[size_t(c)].scores);
    scoreTables[size_t(c)].assign(row.begin(), row.end());
  }
  const auto& special = SpecialScoreValues();
  SpecialScore.assign(special.begin(), special.end());
  // Dress and LipStick are used as array indices without a check, so a negative result from
  // FindCategory falls back to category 0.
  dressCategory_ = std::max(0, FindCategory(table_, "Dress"));
  lipStickCategory_ = std::max(0, FindCategory(table_, "LipStick"));
  // May stay negative, unlike the two above: it is only compared with a category number, so a mode
  // without hair never matches. The specials' categories below may be negative too, and
  // DressSpecial tests them before indexing.
  hairCategory_ = FindCategory(table_, "Hair");
  for (int p = 0; p < kSpecialCount; ++p)
    specialCategory_[size_t(p)] = FindCategory(table_, SpecialCards()[size_t(p)].category);
}

ContestController::~ContestController() = default;

// ============================================================================================
// Start sequence and subscriptions
// ============================================================================================

void ContestController::Start() {
  contest::SendSceneEvent();
  contest::RunLoadGuard();
  // Has to come before GetItemsInfo below, which writes scores and badges for the selected
  // category only. The other categories get theirs when their tab is opened, or from PutOn and
  // DressUpOpponent.
  SetSelectedCategoryValue(dressCategory_);
  Show(ui().scrollers[size_t(dressCategory_)], true);
  if (InRange(categories, dressCategory_)) Show(FirstChild(categories[size_t(dressCategory_)]), true);  // its tab
  // She stands in the view of the Dress chosen above, seen through the stage's camera.
  contest::SeeStageThroughCamera(PlayerObject(), kStageCameraDistance);
  if (GameObject* p = PlayerObject()) p->localPosition = DressUpPos;
  contest::SetLabel(TotalCoins, Language::Number(SaveData::Instance().Coins));
  Show(GamePanel, false);
  // Hidden for one frame so the panel's contents settle before they are seen.
  StartCoroutine(ObjectActivation(GamePanel, 0, true));
  // Comes before GetItemsInfo because it fills the card lists which that method labels.
  SetInitialValues();
  GetItemsInfo();
  // The cards are gathered; the other strips lie under the dress strip, unseen, so stop drawing them.
  for (size_t c = 0; c < ui().scrollers.size(); ++c)
    if (c != size_t(dressCategory_)) Show(ui().scrollers[c], false);
  StartCoroutine(AdDelay(float(adelay)));
  const SaveData& save = SaveData::Instance();
  if (const Sprite* s = SafePicture(botSprites, save.PlayerIndex)) contest::SetPicture(AvatarInMode, *s);
  if (const Sprite* s = SafePicture(botSprites, save.OpponentIndex)) contest::SetPicture(oppoAvatarInMode, *s);
  // The rival looks like her avatar: her skin on the stage.
  if (GameObject* rival = OpponentObject()) {
    // Body and face come from separate tables but are read at the same OpponentIndex, so the two
    // layers belong to the same rival as the avatar above. Where SafePicture finds nothing, the
    // scene's own picture stays.
    const std::pair<const char*, const std::vector<Sprite>*> layers[] = {{"Body", &rivalBodySprites},
                                                                         {"Face", &rivalFaceSprites}};
    for (const auto& [name, sprites] : layers)
      if (const Sprite* s = SafePicture(*sprites, save.OpponentIndex))
        contest::SetPicture(contest::ImageOn(rival->Find(name)), *s);
  }
  const std::string name = ShownPlayerName(save.PlayerName);
  contest::SetLabel(PlayerNameInMode, name);
  for (Text* label : playerNameOnPlates) contest::SetLabel(label, name);
  // An empty saved name leaves the labels with the text the scene gave them.
  if (!save.OpponentName.empty())
    for (Text* label : oppoNameInMode) contest::SetLabel(label, save.OpponentName);
  contest::ShowBanner();
  ShowSpecialItem();
  contest::SetLabel(starsRule, StarsRuleText());
  // Ten seconds in, CanShowAd lets Play show an interstitial on leaving. It is separate from
  // canShowInterstitial, which spaces out the ones shown after card taps.
  Invoke("CanShowTrue", 10);
}

void ContestController::OnEnable() {
  // Registered under this object and dropped in OnDisable, so the captured pointer is not called
  // for a controller that is switched off.
  contest::SubscribeReward(this, [this] { OnRewardedVideoComplete(); });
}

void ContestController::OnDisable() { contest::UnsubscribeReward(this); }

// ============================================================================================
// Set-up and catalogue
// ============================================================================================

LockList* ContestController::LockListOf(int category) const {
  // The list returned belongs to the save, so writing to it changes the progress in memory, and
  // SaveProgress must follow to keep it. Null means a category out of range or a mode without
  // locks; callers have to test for it.
  if (!IsCategory(category) || !table_.lockList) return nullptr;
  return table_.lockList(SaveData::Instance(), table_.categories[size_t(category)].lockList);
}

const std::vector<Sprite>& ContestController::IconTable(int category) const {
  // The result is a reference, so the empty answer needs a table that outlives the call. A
  // category without icons of its own shows its worn pictures on the cards instead.
  static const std::vector<Sprite> none;
  if (!IsCategory(category)) return none;
  return table_.categories[size_t(category)].icons ? iconTables[size_t(category)] : pictureTables[size_t(category)];
}

void ContestController::GatherCards(int c) {
  GameObject* panel = ui().scrollers[size_t(c)];
  if (!panel) return;
  std::vector<ItemInfo*> found;
  // The order in which the cards are found becomes their position, and that one number indexes
  // scores, pictures, icons and lock entries alike. Reordering the cards in the scene therefore
  // changes what each of them means.
  panel->GetComponentsInChildren<ItemInfo>(found, false);
  // Every card position indexes a fifteen-entry score table; the scene check refuses longer categories,
  // and a wardrobe built any other way keeps its first fifteen.
  if (found.size() > size_t(kMaxCards)) {
    Log::Error(std::string(table_.controller) + ": " + table_.categories[size_t(c)].scroller + " holds " +
               std::to_string(found.size()) + " cards; only the first " + std::to_string(kMaxCards) + " are used");
    found.resize(size_t(kMaxCards));
  }
  auto& list = cardLists[size_t(c)];
  // Appends instead of replacing, so a category must appear only once in catalogueOrder; listed
  // twice, its cards would be there twice under different positions.
  list.insert(list.end(), found.begin(), found.end());
}

void ContestController::SetInitialValues() {
  // For each category the cards must be gathered first, since both the locks and the icons are
  // matched to them by position.
  for (int c : table_.catalogueOrder) {
    if (!IsCategory(c)) continue;
    GatherCards(c);
    if (LockList* locks = LockListOf(c)) SetupItemData(*locks, cardLists[size_t(c)]);
    SetItemIcon(cardLists[size_t(c)], IconTable(c));
  }
  // Null entries are copied too, so a position in specialList stays equal to the position in
  // SpecialItemEnd and in the saved lock list.
  for (SpecialInfo* card : SpecialItemEnd) specialList.push_back(card);
  if (!specialList.empty()) {
    if (LockList* locks = table_.lockList ? table_.lockList(SaveData::Instance(), "specialItemLocked") : nullptr) {
      ReconcileLocks(
          *locks, specialList.size(), [&](size_t i) { return specialList[i] ? specialList[i]->isLocked : false; },
          [&](size_t i, bool v) {
            if (specialList[i]) specialList[i]->isLocked = v;
          });
    }
    for (size_t p = 0; p < specialList.size(); ++p) {
      SpecialInfo* card = specialList[p];
      if (!card || !card->itemBtn) continue;
      const int32_t index = int32_t(p);
      contest::OnClick(card->itemBtn, this, [this, index] { SpecialItemSelect(index); });
    }
  }
  // One save after all the lists have been reconciled, wardrobe and specials together, instead of
  // one for each category.
  contest::SaveProgress();
}

void ContestController::SetupItemData(LockList& unlockItems, std::vector<ItemInfo*>& _ItemsInfo) {
  // A category without cards returns before its saved locks are touched.
  if (_ItemsInfo.empty()) return;
  // The cards' isLocked and the saved list meet here through two callbacks. A null card reads as
  // unlocked and ignores what is written to it, which keeps the positions behind it aligned.
  ReconcileLocks(
      unlockItems, _ItemsInfo.size(), [&](size_t i) { return _ItemsInfo[i] ? _ItemsInfo[i]->isLocked : false; },
      [&](size_t i, bool v) {
        if (_ItemsInfo[i]) _ItemsInfo[i]->isLocked = v;
      });
  for (size_t p = 0; p < _ItemsInfo.size(); ++p) {
    ItemInfo* card = _ItemsInfo[p];
    if (!card || !card->itemBtn) continue;
    const int32_t index = int32_t(p);
    // The position is captured by value for this card. It goes into selectedIndex first, because
    // SelectItem works from that member and not from its argument.
    contest::OnClick(card->itemBtn, this, [this, index] {
      selectedIndex = index;
      SelectItem(index);
    });
  }
}

void ContestController::SetItemIcon(std::vector<ItemInfo*>& refList, const std::vector<Sprite>& btnIcons) {
  for (size_t p = 0; p < refList.size(); ++p) {
    ItemInfo* card = refList[p];
    // A position without an icon, or with an empty one, keeps the picture the scene gave the card.
    if (p < btnIcons.size() && !btnIcons[p].empty() && card && card->itemIcon)
      contest::SetPicture(card->itemIcon, btnIcons[p]);
  }
}

// Called again after anything that may change a lock or the open category, so badges and scores
// are redrawn from the cards' present state. It covers the selected category and the specials.
void ContestController::GetItemsInfo() {
  const int32_t c = SelectedCategoryValue();
  if (IsCategory(c)) SetItemsInfo(cardLists[size_t(c)], scoreTables[size_t(c)]);
  for (size_t p = 0; p < specialList.size(); ++p) {
    SpecialInfo* card = specialList[p];
    if (!card) continue;
    if (p < SpecialScore.size()) ShowScore(*card, SpecialScore[p]);
    card->DrawLockBadges();
  }
}

// Sets the card's score as well as its label. DressCard and DressUpOpponent count card->score, so
// a card that has not been through here would count whatever value it held before.
void ContestController::ShowScore(CardInfo& card, int32_t score) {
  card.score = score;
  contest::SetLabel(card.scoreText, Language::Number(score));
}

void ContestController::SetItemsInfo(std::vector<ItemInfo*>& _ItemInfo, const std::vector<int32_t>& ScoureArray) {
  for (size_t p = 0; p < _ItemInfo.size(); ++p) {
    ItemInfo* card = _ItemInfo[p];
    if (!card) continue;
    if (p < ScoureArray.size()) ShowScore(*card, ScoureArray[p]);
    card->DrawRankBadges();
    card->DrawLockBadges();
  }
}

// ============================================================================================
// Screen level
// ============================================================================================

void ContestController::Exit(bool IsTrue) {
  contest::Play(IsTrue ? Sfx::Popin : Sfx::PopOut);
  Show(exitPanel, IsTrue);
}

void ContestController::Back() {
  // Leaving the preview always lands in the make-up half with LipStick chosen, whatever was open
  // before. The three panels shown next are the ones Preview hid.
  MakeUp(0);
  Show(ui().scorePanel, true);
  Show(ui().topBar, true);
  Show(ui().aLLScrollers, true);
  Show(preViewPanel, false);
}

Routine ContestController::LoadingScene(std::string str) {
  // The bar fills at a quarter per second of game time: about four seconds. Handed back as it is, not awaited
  // inside another routine: the settings stay out of any co_await expression.
  return LoadingBar({.panel = loadingPanel, .fillBar = fillBar, .firstWait = 0, .fillSeconds = 4, .target = str});
}

Routine ContestController::ObjectActivation(GameObject* activateObject, float _Delay, bool isTrue) {
  co_await WaitRealSeconds{_Delay};
  Show(activateObject, isTrue);
}

// Flips the flag instead of setting it, so it allows interstitials only if the flag is false on
// waking. CheckInterstitialAD and OnRewardedVideoComplete therefore start it only after turning
// the flag from true to false. Two delays pending at once would cancel each other out.
Routine ContestController::AdDelay(float _Delay) {
  co_await WaitSeconds{_Delay};
  canShowInterstitial = !canShowInterstitial;
}

void ContestController::CanShowTrue() { CanShowAd = true; }

void ContestController::Play(std::string str) {
  if (CanShowAd) StartCoroutine(ShowInterstitialAD());
  Show(ui().GamePlayPanel, false);
  Show(ui().UI_Panel, false);
  contest::HideBanner();
  contest::Play(Sfx::Btn);
  Show(Confetti, false);
  // Runs beside the interstitial started above; neither waits for the other.
  StartCoroutine(LoadingScene(std::move(str)));
}

void ContestController::CloseUnlockPanel() {
  contest::Play(Sfx::PopOut);
  Show(ui().unlockPanel, false);
}

// ============================================================================================
// Choosing categories
// ============================================================================================

Vec3 ContestController::ViewPosition(View view) const {
  switch (view) {
    case View::MakeUp: return MakeUpPos;
    case View::DressUp: return DressUpPos;
    case View::Third: break;
  }
  return kThirdViewPos;
}

Vec3 ContestController::StandingPosition() const {
  // Follows catindex, the tab last opened. An index that is no category gives the dress-up
  // position, the same place Start puts her.
  return IsCategory(catindex) ? ViewPosition(table_.categories[size_t(catindex)].view) : DressUpPos;
}

void ContestController::MoveCharacterTo(Vec3 position) {
  if (CharactorMover) CharactorMover->Move(position, kViewMoveSeconds, true, false);
}

void ContestController::DisableScrollers() {
  for (GameObject* tab : categories) Show(FirstChild(tab), false);
  for (GameObject* panel : ui().scrollers) Show(panel, false);
}

void ContestController::SelectedCatagory(int32_t index) {
  Show(ui().unlockPanel, false);
  // catindex follows the tab even when it is no category, while the selected category changes only
  // for a valid one. With an index outside the categories the strips all stay hidden and the
  // selection remains where it was.
  catindex = index;
  DisableScrollers();
  contest::Play(Sfx::CategorySelect);
  if (InRange(categories, index)) Show(FirstChild(categories[size_t(index)]), true);
  if (IsCategory(index)) {
    SetSelectedCategoryValue(index);
    Show(ui().scrollers[size_t(index)], true);
    MoveCharacterTo(ViewPosition(table_.categories[size_t(index)].view));
  }
  GetItemsInfo();
}

// 1 opens the dress-up half on Dress, 0 the make-up half on LipStick. Any other index only closes
// the unlock panel, plays the click and refreshes the cards. SelectedCatagory comes after the half
// is switched and, as its category has a view of its own, moves her once more to that view.
void ContestController::MakeUp(int32_t index) {
  Show(ui().unlockPanel, false);
  contest::Play(Sfx::Btn);
  if (index == 1) {
    SetSelectedCategoryValue(dressCategory_);
    MoveCharacterTo(DressUpPos);
    Show(ui().makeUpScrolleers, false);
    Show(ui().dressUpScroller, true);
    SelectedCatagory(dressCategory_);
  } else if (index == 0) {
    SetSelectedCategoryValue(lipStickCategory_);
    MoveCharacterTo(MakeUpPos);
    Show(ui().makeUpScrolleers, true);
    Show(ui().dressUpScroller, false);
    SelectedCatagory(lipStickCategory_);
  }
  GetItemsInfo();
}

// A tab's first child is its highlight, its second the tick picture, and the tick's own first
// child is what ItemStatus shows. The order of the children in the scene matters here.
GameObject* ContestController::TickImageOf(int32_t tab) const {
  if (!InRange(categories, tab) || !categories[size_t(tab)]) return nullptr;
  return categories[size_t(tab)]->GetChild(1);
}

void ContestController::SetTick(int32_t tab, const Sprite& picture) {
  contest::SetPicture(contest::ImageOn(TickImageOf(tab)), picture);
}

void ContestController::ItemStatus(int32_t itemIndex) { Show(FirstChild(TickImageOf(itemIndex)), true); }

// ============================================================================================
// Wearing and taking off
// ============================================================================================

bool* ContestController::RequiredFlag(Required r) {
  switch (r) {
    case Required::Dress: return &IsDressTrue;
    case Required::Hair: return &IsHairTrue;
    case Required::Lips: return &IsLipsTrue;
    case Required::Necklace: return &IsNecklacetrue;
    case Required::None: break;
  }
  return nullptr;
}

int32_t ContestController::TotalWorn() const {
  // Added up in 64 bits and clamped only at the end, so the sum cannot wrap: two values of
  // 2000000000 make 4000000000, which is returned as 2147483647.
  int64_t sum = 0;
  for (int32_t v : wornValues) sum += v;
  return int32_t(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void ContestController::WriteTotalScore() { contest::SetLabel(totalScore, Language::Number(TotalWorn())); }

void ContestController::HideSpecialCardFrames() {
  for (SpecialInfo* card : SpecialItemCards)
    if (card) Show(card->Frame(), false);
}

void ContestController::ShowPreviewButtonIfDressed() {
  // This method only shows the button. PutOn is the one that hides it when a required piece comes
  // off.
  if (!RequiredFourWorn()) return;
  GameObject* button = opp().previewButton;
  // The appear sound belongs to the first showing only.
  if (button && !button->activeSelf()) contest::Play(Sfx::Appear);
  Show(button, true);
}

// The argument is ignored: the card is selectedIndex within the selected category, so a caller
// sets both beforehand, as TapCard does. The cards are redrawn afterwards because wearing or
// unlocking may have changed them.
void ContestController::SelectItem(int32_t) {
  const int32_t c = SelectedCategoryValue();
  if (IsCategory(c)) CheckSelectedItem(cardLists[size_t(c)], pictureTables[size_t(c)], ui().wornImages[size_t(c)]);
  contest::SetLabel(TotalCoins, Language::Number(SaveData::Instance().Coins));
  GetItemsInfo();
}

// Deals with the card in hand. A locked card is never worn from here; it leads to its video, its
// price or nothing, depending on its flags. An open card is dressed.
void ContestController::CheckSelectedItem(std::vector<ItemInfo*>& itemInfoList, const std::vector<Sprite>& itemSprites,
                                          Image* itemImage) {
  // Set before the lock test, because CheckVideoStatus copies rewardType to know what the video
  // will pay for.
  rewardType = RewardType::SelectionItem;
  const int32_t p = selectedIndex;
  if (!InRange(itemInfoList, p) || !itemInfoList[size_t(p)]) return;
  ItemInfo& card = *itemInfoList[size_t(p)];
  tempItem = &card;
  if (card.isLocked) {
    // The two tests are independent: a card that offers both starts its video request and opens
    // the unlock panel in the same tap.
    if (card.videoUnlock) CheckVideoStatus();
    if (card.coinsUnlock) OpenUnlockPanel(card);
    return;
  }
  const int32_t c = SelectedCategoryValue();
  // DressCard works from the category number and ignores these arguments, so it runs only when all
  // three are the selected category's own list, table and image. The picture must exist as well,
  // since DressCard indexes it without a check.
  if (IsCategory(c) && InRange(itemSprites, p) && !itemSprites[size_t(p)].empty() && itemImage &&
      &itemInfoList == &cardLists[size_t(c)] && itemImage == ui().wornImages[size_t(c)] &&
      &itemSprites == &pictureTables[size_t(c)]) {
    // The total on screen is left alone here: this coroutine writes it when the particle lands,
    // 1.5 seconds after the launch.
    StartCoroutine(SoureParticalPlay(&itemInfoList));
    // The tick goes to the open tab. The choice is recorded as designed at first; the colour is
    // added below only once ShowInColour has succeeded, so a failed recolour leaves picture and
    // record in agreement.
    DressCard(c, p, catindex);
    // A card tapped goes on in the colour it was last given.
    if (const int32_t colour = RememberedColour(table_, c, p);
        colour != 0 && ShowInColour(itemImage, itemSprites[size_t(p)], table_, c, colour))
      worn_[size_t(c)].colour = colour;
    contest::Play(Sfx::ItemSelect);
    ShowPreviewButtonIfDressed();
    // Raised after the colour is in place, so listeners read the finished choice from worn_.
    Dressed.Invoke();
  }
  // Reached by taps on open cards only; a tap on a locked one has returned above.
  CheckInterstitialAD();
}

// Checks nothing itself: c must be a category and p a non-null card with a picture.
// CheckSelectedItem and Owns see to that. The tab is passed separately because a tap marks the
// open tab, whereas PutOn marks the category's own, which need not be open.
void ContestController::DressCard(int c, int p, int32_t tab) {
  const CategoryBinding& b = table_.categories[size_t(c)];
  auto& cards = cardLists[size_t(c)];
  Image* image = ui().wornImages[size_t(c)];
  SetTick(tab, GreenTickSprites);
  // Takes the score from the card, so its labels must have been written by SetItemsInfo
  // beforehand.
  wornValues[size_t(c)] = cards[size_t(p)]->score;
  // A category is drawn by up to three images: its default, the worn card and the special. Wearing
  // a card puts the other two away.
  contest::ShowImage(ui().defaultImages[size_t(c)], false);
  contest::ShowImage(ui().specialImages[size_t(c)], false);
  if (bool* flag = RequiredFlag(b.required)) *flag = true;
  // The worn card's own button stays disabled until something else of its category is chosen or it is
  // taken off, so a second tap cannot send a second particle for the same wear.
  for (size_t i = 0; i < cards.size(); ++i) {
    ItemInfo* other = cards[i];
    if (!other) continue;
    contest::SetInteractable(other->itemBtn, int32_t(i) != p);
    Show(other->Frame(), int32_t(i) == p);
  }
  contest::ShowImage(image, false);
  contest::ShowImage(image, true);
  contest::SetPicture(image, pictureTables[size_t(c)][size_t(p)]);
  HideSpecialCardFrames();
  // A fresh choice drops the colour of whatever was worn before, so callers set the colour after
  // this call.
  worn_[size_t(c)] = WornChoice::Card(p);
}

// Resets only the buttons and frames of a list. Image, score, flag and worn_ are left for the
// caller to change.
void ContestController::UnSelectItem(std::vector<ItemInfo*>& itemInfoList) {
  for (ItemInfo* card : itemInfoList) {
    if (!card) continue;
    contest::SetInteractable(card->itemBtn, true);
    Show(card->Frame(), false);
  }
}

void ContestController::UnEquipItem() {
  contest::Play(Sfx::Btn);
  SetTick(catindex, greyTickSprites);
  HideSpecialCardFrames();
  const int32_t c = SelectedCategoryValue();
  // -1 tells Undress to leave the ticks alone, because the open tab has just been greyed above.
  if (IsCategory(c)) Undress(c, -1);
  WriteTotalScore();
  if (IsCategory(c)) Dressed.Invoke();
}

void ContestController::Undress(int c, int32_t tab) {
  const CategoryBinding& b = table_.categories[size_t(c)];
  if (tab >= 0) SetTick(tab, greyTickSprites);
  UnSelectItem(cardLists[size_t(c)]);
  wornValues[size_t(c)] = 0;
  Image* worn = ui().wornImages[size_t(c)];
  // In such a category she does not go bare: the image returns to picture 0 instead of being
  // hidden. That picture is not a choice, so the score is still 0 and worn_ still becomes empty.
  if (b.takeOffShowsFirstPicture) {
    if (!pictureTables[size_t(c)].empty()) contest::SetPicture(worn, pictureTables[size_t(c)][0]);
  } else {
    contest::ShowImage(worn, false);
  }
  contest::ShowImage(ui().defaultImages[size_t(c)], true);
  contest::ShowImage(ui().specialImages[size_t(c)], false);
  if (bool* flag = RequiredFlag(b.required)) *flag = false;
  worn_[size_t(c)] = WornChoice{};
}

// ============================================================================================
// Particles
// ============================================================================================

void ContestController::LaunchScoreParticle(GameObject* from) {
  if (!scorePartical.empty()) {
    // The templates are used in turn: with three of them the order is 0, 1, 2, 0. An index that no
    // longer fits starts again at 0.
    if (!InRange(scorePartical, moveindex)) moveindex = 0;
    GameObject* templ = scorePartical[size_t(moveindex)];
    moveindex = (moveindex + 1) % int32_t(scorePartical.size());
    // Made at the card so it starts there, then handed to the label it flies to (its flight is its own).
    if (templ && from) {
      if (GameObject* copy = contest::Instantiate(templ, from)) {
        if (GameObject* label = contest::ObjectOf(totalScore)) copy->SetParent(label, true);
        copy->SetActive(true);
      }
    }
  }
  // Called whether or not a particle could be made, so a wear is heard even where nothing flies.
  particalmove();
}

Routine ContestController::CollectScoreParticle() {
  co_await WaitSeconds{1.0};
  contest::PlayParticles(FirstChild(contest::ObjectOf(totalScore)));
  contest::Play(Sfx::Collect);
  co_await WaitSeconds{0.5};
  // Reads the total at this moment, not the one at launch, so overlapping flights all write what
  // she is wearing now.
  WriteTotalScore();
}

// The list is passed by pointer and used after the wait, so it has to outlive the coroutine. The
// caller passes a member of cardLists, never a local list.
Routine ContestController::SoureParticalPlay(std::vector<ItemInfo*>* itemInfo) {
  co_await WaitSeconds{table_.particleFirstWait};
  // The card is the one clicked last: a second click within the wait sends this particle from there.
  GameObject* from = nullptr;
  if (itemInfo && InRange(*itemInfo, selectedIndex) && (*itemInfo)[size_t(selectedIndex)])
    from = (*itemInfo)[size_t(selectedIndex)]->gameObject();
  LaunchScoreParticle(from);
  co_await CollectScoreParticle();
}

void ContestController::particalmove() {
  if (!contest::AudioHolderExists()) return;
  const size_t count = contest::ParticalMoveCount();
  if (count == 0) return;
  // Checked against the present count at each call, so an index left over from a longer list falls
  // back to 0 instead of reaching past the end.
  if (particalindex < 0 || size_t(particalindex) >= count) particalindex = 0;
  contest::PlayParticalMove(size_t(particalindex));
  particalindex = (particalindex + 1) % int32_t(count);
}

// ============================================================================================
// Unlocking
// ============================================================================================

void ContestController::OpenUnlockPanel(ItemInfo& card) {
  contest::Play(Sfx::Popin);
  Show(opp().premium, card.isPremium);
  Show(opp().hot, card.isHot);
  Show(opp().perfect, card.isPerfect);
  contest::SetPicture(opp().ItemIcon, contest::PictureOf(card.itemIcon));
  contest::SetLabel(opp().requirdCoins, Language::Number(card.requiredCoins));
  // Copied from the card's own label, so the panel shows the same text as the card.
  contest::SetLabel(opp().unlockPanelScore, contest::LabelOf(card.scoreText));
  contest::SetLabel(opp().unlockPanelBalance, Language::Number(SaveData::Instance().Coins));
  Show(ui().unlockPanel, true);
}

void ContestController::CoinUnlock() {
  contest::Play(Sfx::Btn);
  const int32_t c = SelectedCategoryValue();
  if (IsCategory(c)) CheckCoinUnlock(cardLists[size_t(c)]);
}

void ContestController::CheckCoinUnlock(std::vector<ItemInfo*>& itemInfoList) {
  if (!InRange(itemInfoList, selectedIndex) || !itemInfoList[size_t(selectedIndex)]) return;
  ItemInfo& card = *itemInfoList[size_t(selectedIndex)];
  if (!card.coinsUnlock) return;
  // An item that is already open is never paid for again (a second tap on a stale buy button).
  if (!card.isLocked) return;
  SaveData& save = SaveData::Instance();
  // A negative price is refused like one she cannot pay; subtracting it would add coins. With 500
  // coins and a price of 300 she keeps 200; with 200 coins the panel for more coins opens and
  // nothing changes.
  if (save.Coins >= card.requiredCoins && card.requiredCoins >= 0) {
    card.isLocked = false;
    // The lock entry goes with the payment, so no saved file ever holds the coins paid and the item locked;
    // the save of UnlockSingleItem then writes the same text again.
    ClearLockEntry(SelectedCategoryValue(), selectedIndex);
    save.Coins -= card.requiredCoins;
    contest::SetLabel(TotalCoins, Language::Number(save.Coins));
    contest::SaveProgress();
    UnlockSingleItem();
    contest::Play(Sfx::Purchase);
    Show(ui().unlockPanel, false);
    // Now that the lock is gone, the same path that opened the panel goes on to dress her in the
    // card.
    SelectItem(selectedIndex);
  } else {
    Show(ui().needMoreCoins, true);
    contest::Play(Sfx::Popin);
  }
}

// False in the list means unlocked. This changes the save in memory only, and the callers follow
// it with SaveProgress. An index beyond the list is logged and the list is not extended.
void ContestController::ClearLockEntry(int32_t category, int32_t index) {
  LockList* locks = LockListOf(category);
  if (!locks) return;
  if (InRange(*locks, index)) {
    (*locks)[size_t(index)] = false;
  } else {
    Log::Warning(std::string(table_.controller) + ": no lock entry " + std::to_string(index) + " in " +
                 table_.categories[size_t(category)].lockList);
  }
}

void ContestController::UnlockSingleItem() {
  ClearLockEntry(SelectedCategoryValue(), selectedIndex);
  contest::SaveProgress();
}

void ContestController::CheckVideoStatus() {
  if (contest::AdsExist() && contest::IsRewardedAvailable()) {
    // Notes what the video is for before it is shown. The player may select something else before
    // the reward arrives, and OnRewardedVideoComplete pays by this note, not by the selection of
    // that moment. It is written ahead of the call so that the callback finds it ready.
    videoRewardType_ = rewardType;
    videoCard_ = {tempItem, tempSpecialItem, SelectedCategoryValue(), selectedIndex};
    contest::ShowRewardedVideos();
    return;
  }
  contest::Play(Sfx::Popin);
  Show(ui().videoNotAvalible, true);
  Invoke("videoPanelOf", 1.3f);
}

void ContestController::videoPanelOf() { Show(ui().videoNotAvalible, false); }

void ContestController::GetRewardedCoins() {
  // Must precede the call, which copies rewardType into the note for the reward.
  rewardType = RewardType::Coins;
  CheckVideoStatus();
}

void ContestController::NeedMoreCoins(bool Istrue) {
  contest::Play(Istrue ? Sfx::Popin : Sfx::PopOut);
  Show(ui().needMoreCoins, Istrue);
}

// ============================================================================================
// Rewards and interstitials
// ============================================================================================

void ContestController::OnRewardedVideoComplete() {
  // No interstitial right after a video the player chose to watch.
  if (canShowInterstitial) {
    // Cleared before the delay starts, since AdDelay flips the flag; if it was already false, a
    // delay is on its way and none is added.
    canShowInterstitial = false;
    StartCoroutine(AdDelay(float(adelay)));
  }
  // A reward without a video asked here (a direct call) goes by rewardType.
  const bool fromVideo = videoRewardType_ != RewardType::none;
  const RewardType paid = fromVideo ? videoRewardType_ : rewardType;
  const VideoCard card =
      fromVideo ? videoCard_ : VideoCard{tempItem, tempSpecialItem, SelectedCategoryValue(), selectedIndex};
  // The note is copied out and cleared before paying, so it serves one reward only.
  videoRewardType_ = RewardType::none;
  videoCard_ = {};
  switch (paid) {
    case RewardType::Coins: {
      SaveData& save = SaveData::Instance();
      save.Coins = SaturatingAdd(save.Coins, kRewardCoins);
      contest::SetLabel(TotalCoins, Language::Number(save.Coins));
      contest::SaveProgress();
      break;
    }
    case RewardType::SelectionItem:
      // StartComparing sets this flag. Until then a video opens a wardrobe card; from the judging
      // on it opens a special item.
      if (!CanShowAdRewardedEnd) {
        if (card.item) card.item->isLocked = false;
        ClearLockEntry(card.category, card.index);
        contest::SaveProgress();
        // She wears it when it is still the card in hand; a card tapped since keeps its own state.
        if (card.category == SelectedCategoryValue() && card.index == selectedIndex) SelectItem(selectedIndex);
      } else if (card.special) {
        card.special->isLocked = false;
        contest::SetInteractable(card.special->itemBtn, false);
        UnlockSpecialItems();
        // Now hers: she wears it when it is still the item in hand.
        if (card.special == tempSpecialItem && card.index == selectedIndex) WearSpecialItem();
      }
      break;
    case RewardType::none: break;
  }
  GetItemsInfo();
  Show(ui().unlockPanel, false);
  Show(ui().needMoreCoins, false);
  // Cleared at the end because SelectItem above sets it again while dressing her. Left standing,
  // it would decide what a later reward without a video request pays for.
  rewardType = RewardType::none;
  contest::Play(Sfx::Purchase);
}

Routine ContestController::AddCoins(float delay, int32_t Coins) {
  // The coins are hers from the moment she has won; the count on screen only shows them arriving.
  contest::AwardCoins(coinsAdder, Coins);
  co_await WaitSeconds{delay};
  contest::AddCoinsTo(coinsAdder, Coins);
}

void ContestController::CheckInterstitialAD() {
  if (!contest::AdsExist() || !contest::IsInterstitialAvailable() || !canShowInterstitial) return;
  // Closes the gate at once, so further taps cannot start a second interstitial until adelay
  // seconds have passed.
  canShowInterstitial = false;
  StartCoroutine(AdDelay(float(adelay)));
  StartCoroutine(ShowInterstitialAD());
}

Routine ContestController::ShowInterstitialAD() {
  // Asks only whether an ad is ready, not whether canShowInterstitial allows one. The pause
  // between ads is kept by CheckInterstitialAD; Play and Submit start this directly and are not
  // held by it.
  if (!contest::AdsExist() || !contest::IsInterstitialAvailable()) co_return;
  if (GameObject* overlay = ui().AdPenl) {
    Show(overlay, true);
    co_await WaitSeconds{0.5};
    Show(overlay, false);
  }
  contest::ShowInterstitialAds();
}

// ============================================================================================
// Special items
// ============================================================================================

void ContestController::ShowSpecialItem() {
  for (size_t p = 0; p < SpecialItemCards.size(); ++p) {
    SpecialInfo* card = SpecialItemCards[p];
    if (card && p < SpecialScore.size()) ShowScore(*card, SpecialScore[p]);
  }
  LockList* locks = table_.lockList ? table_.lockList(SaveData::Instance(), "specialItemLocked") : nullptr;
  if (!locks) return;
  for (size_t p = 0; p < size_t(kSpecialCount); ++p) {
    // A true entry, or no entry at all, counts as locked and leaves both cards as they are. An
    // owned special is offered among SpecialItemCards, and its button in SpecialItemEnd is
    // disabled because there is nothing left to unlock.
    if (p >= locks->size() || (*locks)[p]) continue;
    if (p < SpecialItemCards.size() && SpecialItemCards[p]) Show(SpecialItemCards[p]->gameObject(), true);
    if (p < SpecialItemEnd.size() && SpecialItemEnd[p]) contest::SetInteractable(SpecialItemEnd[p]->itemBtn, false);
  }
}

void ContestController::SpecialItemSelect(int32_t index) {
  if (index >= 0 && index < kSpecialCount) selectedSpecialItem = SpecialCards()[size_t(index)].item;
  // The same member serves the wardrobe cards, so from here on it counts positions in specialList.
  // An index outside the specials leaves selectedSpecialItem as it was.
  selectedIndex = index;
  SelectSpecialItem();
  // A locked item goes on once it is owned: its video's reward puts it on, and with no video it stays off.
  if (InRange(specialList, selectedIndex) && specialList[size_t(selectedIndex)] &&
      specialList[size_t(selectedIndex)]->isLocked)
    return;
  WearSpecialItem();
}

void ContestController::SelectSpecialItem() {
  rewardType = RewardType::SelectionItem;
  if (!InRange(specialList, selectedIndex)) return;
  // Set before CheckVideoStatus below, which notes this pointer as the item the reward will open.
  tempSpecialItem = specialList[size_t(selectedIndex)];
  if (!tempSpecialItem) return;
  if (tempSpecialItem->isLocked && tempSpecialItem->videoUnlock) {
    if (InRange(SpecialItemEnd, selectedIndex) && SpecialItemEnd[size_t(selectedIndex)])
      contest::SetPicture(ui().rewardImage, contest::PictureOf(SpecialItemEnd[size_t(selectedIndex)]->itemIcon));
    CheckVideoStatus();
  }
}

void ContestController::WearSpecialItem() {
  contest::Play(Sfx::Btn);
  SetTick(catindex, GreenTickSprites);
  const int p = SpecialCardPosition(selectedSpecialItem);
  StartCoroutine(SpecialParticalPlay());
  // -1 because the open tab has already been ticked above. An item without a position among the
  // specials gets no dressing and raises no event.
  if (p >= 0) DressSpecial(p, -1);
  ShowPreviewButtonIfDressed();
  if (p >= 0) Dressed.Invoke();
}

// p must be a valid position among the specials, as it indexes specialCategory_ directly. Where
// the mode does not have the special's category, only the card's frame lights up and nothing is
// scored.
void ContestController::DressSpecial(int p, int32_t tab) {
  if (tab >= 0) SetTick(tab, GreenTickSprites);
  const int c = specialCategory_[size_t(p)];
  if (IsCategory(c)) {
    const CategoryBinding& b = table_.categories[size_t(c)];
    // The special takes the place of the category's card, so the card's frame goes and its button
    // can be tapped again.
    UnSelectItem(cardLists[size_t(c)]);
    contest::ShowImage(ui().specialImages[size_t(c)], true);
    // As designed until a colour is chosen (the picture the scene gave it, kept from the first wear).
    if (specialDesigned_[size_t(c)].empty())
      specialDesigned_[size_t(c)] = contest::PictureOf(ui().specialImages[size_t(c)]);
    // Puts the designed picture back, as an earlier wear may have left the image recoloured. It
    // matches the choice recorded below, which carries no colour.
    contest::SetPicture(ui().specialImages[size_t(c)], specialDesigned_[size_t(c)]);
    contest::ShowImage(ui().wornImages[size_t(c)], false);
    contest::ShowImage(ui().defaultImages[size_t(c)], false);
    if (size_t(p) < SpecialScore.size()) wornValues[size_t(c)] = SpecialScore[size_t(p)];
    if (bool* flag = RequiredFlag(b.required)) *flag = true;
    worn_[size_t(c)] = WornChoice::Special(p);
  }
  if (size_t(p) < SpecialItemCards.size() && SpecialItemCards[size_t(p)])
    Show(SpecialItemCards[size_t(p)]->Frame(), true);
}

void ContestController::UnlockSpecialItems() {
  Show(ui().RewardCollectPanel, true);
  const int p = SpecialCardPosition(selectedSpecialItem);
  LockList* locks = table_.lockList ? table_.lockList(SaveData::Instance(), "specialItemLocked") : nullptr;
  if (locks && p >= 0 && InRange(*locks, p)) (*locks)[size_t(p)] = false;
  contest::SaveProgress();
}

Routine ContestController::SpecialParticalPlay() {
  co_await WaitSeconds{0.1};
  GameObject* from = InRange(SpecialItemCards, selectedIndex) && SpecialItemCards[size_t(selectedIndex)]
                         ? SpecialItemCards[size_t(selectedIndex)]->gameObject()
                         : nullptr;
  LaunchScoreParticle(from);
  co_await CollectScoreParticle();
}

void ContestController::CloseRewardCollectPanel(bool IsTrue) {
  contest::Play(IsTrue ? Sfx::Popin : Sfx::PopOut);
  Show(ui().RewardCollectPanel, IsTrue);
}

// ============================================================================================
// Preview, opponent and judging
// ============================================================================================

namespace {
constexpr float kStepDelay = 0.5f;
constexpr Vec3 kCentre{0, -150, 0};
constexpr Vec3 kPlayerSide{-250, -150, 0};
constexpr Vec3 kOpponentSide{250, -150, 0};
constexpr Vec3 kPlayerOff{-1500, -150, 0};
constexpr Vec3 kOpponentOff{1500, -150, 0};
constexpr Vec3 kPlayerFull{1, 1, 1};
constexpr Vec3 kPlayerSmall{0.7f, 0.7f, 0.7f};
constexpr Vec3 kOpponentFull{-1, 1, 1};  // drawn mirrored
// The rival's three scales keep x negative. A positive x in any of them would turn her round in
// the middle of the scaling.
constexpr Vec3 kOpponentSmall{-0.7f, 0.7f, 0.7f};
// The winner on the result: small enough to stand whole between the ribbon and stars above her and the
// special items and buttons below.
constexpr Vec3 kWinnerSpot{0, -360, 0};
constexpr Vec3 kPlayerWinner{0.65f, 0.65f, 0.65f};
constexpr Vec3 kOpponentWinner{-0.65f, 0.65f, 0.65f};
constexpr int32_t kWinCoins = 2000;
}  // namespace

GameObject* ContestController::PlayerObject() const { return CharactorMover ? CharactorMover->gameObject() : nullptr; }
GameObject* ContestController::OpponentObject() const { return OpponentMover ? OpponentMover->gameObject() : nullptr; }

void ContestController::MovePlayer(Vec3 to, float seconds) {
  if (CharactorMover) CharactorMover->Move(to, seconds, true, false);
}
void ContestController::MoveOpponent(Vec3 to, float seconds) {
  if (OpponentMover) OpponentMover->Move(to, seconds, true, false);
}
void ContestController::ScalePlayer(Vec3 to, float seconds) {
  if (CharactorMover) CharactorMover->Scale(to, seconds, Ease::linear, LoopType::none);
}
void ContestController::ScaleOpponent(Vec3 to, float seconds) {
  if (OpponentMover) OpponentMover->Scale(to, seconds, Ease::linear, LoopType::none);
}

void ContestController::Preview() {
  Show(ui().scorePanel, false);
  Show(ui().topBar, false);
  Show(ui().aLLScrollers, false);
  StartCoroutine(PreviewAnim());
}

Routine ContestController::PreviewAnim() {
  // Each wait outlasts its move, so one finishes before the next begins: 0.3 seconds within 1.0,
  // 0.5 within 0.7, 1.0 within 1.1. A wait shorter than its move would cut that move off. The
  // panel appears as the last move starts.
  MovePlayer({0, -50, 0}, 0.3f);
  co_await WaitSeconds{1.0};
  MovePlayer({0, -700, -1000}, 0.5f);
  co_await WaitSeconds{0.7};
  MovePlayer({0, 500, -1000}, 1.0f);
  co_await WaitSeconds{1.1};
  MovePlayer({0, -50, 0}, 0.3f);
  Show(preViewPanel, true);
}

void ContestController::Submit() {
  // The preview's Submit must not judge again over the result (it would pay the win again): once is all.
  if (submitted_) {
    Log::Warning("Submit: this contest has been judged already; ignored");
    return;
  }
  // Set at once, before any coroutine starts, so a second tap meets it even while the first is
  // still under way.
  submitted_ = true;
  contest::Play(Sfx::Btn);
  StartCoroutine(ShowInterstitialAD());
  Show(preViewPanel, false);
  Show(ui().scorePanel, false);
  Show(ui().topBar, true);
  Show(ui().topBarHeader, false);
  Show(ui().aLLScrollers, false);
  // The plates slide in sideways to the height the scene gives them (below the characters' feet).
  for (GameObject* plate : {opp().oppoInfo, opp().myInfo})
    if (plate)
      contest::SlideAnchored(plate, {plate == opp().myInfo ? -400.0f : 400.0f, plate->anchoredPosition().y}, 1);
  Show(judgementPanel, true);
  Show(OpponentObject(), true);
  MoveOpponent(kOpponentSide, 0.5f);
  if (GameObject* o = OpponentObject()) o->localScale = kOpponentFull;
  MovePlayer(kPlayerSide, 0.5f);
  if (GameObject* p = PlayerObject()) p->localScale = kPlayerFull;
  // Must come before StartComparing is started, which scores the rival from the oppoValues filled
  // here.
  DressUpOpponent();
  // Counts the contest whether it will be won or lost, as the result is not known yet.
  SaveData::Instance().LevelsUnlocked = SaturatingAdd(SaveData::Instance().LevelsUnlocked, 1);
  StartCoroutine(StartComparing());
}

void ContestController::DressUpOpponent() {
  for (int c : table_.catalogueOrder) {
    if (!IsCategory(c) || !table_.categories[size_t(c)].oppoValue) continue;  // the background: player only
    // The rival gets a card only where the player wears something worth more than 1, so both are
    // judged in the same categories. JudgeStep uses the same limit for showing an effect.
    if (wornValues[size_t(c)] <= 1) continue;
    auto& cards = cardLists[size_t(c)];
    // A category the scene left without cards has nothing to draw from.
    if (cards.empty()) continue;
    // Labels of a category never opened this contest (dressed by a special item) are drawn first, so the
    // opponent's card counts its real score.
    SetItemsInfo(cards, scoreTables[size_t(c)]);
    // Drawn from the whole list, locked cards included: the player's locks do not bind the rival.
    const int p = contest::RandomPosition(int(cards.size()));
    ItemInfo* card = cards[size_t(p)];
    Image* image = opp().oppoImages[size_t(c)];
    const auto& pictures = pictureTables[size_t(c)];
    // There is no second draw. If the position has no card, image or picture, the rival goes
    // without in this category and earns nothing new for it.
    if (!card || !image || !InRange(pictures, p) || pictures[size_t(p)].empty()) continue;
    contest::ShowImage(image, true);
    // She keeps her own hairstyle, the one her avatar shows; the judges score the card drawn for her.
    const Sprite* own =
        c == hairCategory_ ? SafePicture(rivalHairSprites, SaveData::Instance().OpponentIndex) : nullptr;
    contest::SetPicture(image, own && !own->empty() ? *own : pictures[size_t(p)]);
    oppoValues[size_t(c)] = card->score;
  }
}

int32_t ContestController::JudgeStep(int c, bool player, bool cheer, int32_t extra) {
  // Comes before the category test, so a step whose category the mode does not have still cheers,
  // though it adds nothing.
  if (cheer) cheerUp();
  if (!IsCategory(c)) return 0;
  const int32_t value = player ? wornValues[size_t(c)] : oppoValues[size_t(c)];
  // A value of 1 or less is added below like the others, but gets no effect of its own.
  if (value > 1) {
    if (player) {
      // Both images get the effect because either may be the one in use, a card or a special.
      if (Image* img = ui().wornImages[size_t(c)]) StartCoroutine(scoreImage(img));
      if (Image* img = ui().specialImages[size_t(c)]) StartCoroutine(scoreImage(img));
    } else if (Image* img = opp().oppoImages[size_t(c)]) {
      StartCoroutine(scoreImage(img));
    }
  }
  int32_t& total = player ? playerTotal : opTotal;
  // Returns what was really added after clamping. From 500, a value of 300 with an extra of 100
  // gives a total of 900 and returns 400. From 2147483600, a value of 100 stops at 2147483647 and
  // returns 47.
  const int32_t before = total;
  total = int32_t(std::clamp<int64_t>(int64_t(total) + value + extra, INT32_MIN, INT32_MAX));
  return int32_t(std::clamp<int64_t>(int64_t(total) - before, INT32_MIN, INT32_MAX));
}

Routine ContestController::StartComparing() {
  const JudgingDetails& d = table_.judging;
  const int bg = FindCategory(table_, "BG");
  GameObject* mark = FirstChild(judgementPanel);

  // From here on a rewarded video is taken to be for a special item, not for a wardrobe card.
  CanShowAdRewardedEnd = true;
  judged_ = {};
  judging_ = true;
  JudgingStarted.Invoke();
  co_await WaitSeconds{3.0};
  if (GameObject* p = PlayerObject()) p->SetSiblingIndex(-1);
  MovePlayer(kCentre, 0.5f);
  ScaleOpponent(kOpponentSmall, 0.5f);
  isplayerTurn = true;
  // The mode decides whether the badge appears now, as she moves to the centre, or with the first
  // step half a second later.
  if (d.markWithMoveToCentre) Show(mark, true);
  co_await WaitSeconds{kStepDelay};

  for (int i = 0; i < kJudgingSteps; ++i) {
    if (i == 0 && !d.markWithMoveToCentre) Show(mark, true);
    // The background has no step of its own: it counts with the player's dress.
    const int32_t extra = (i == 0 && IsCategory(bg)) ? wornValues[size_t(bg)] : 0;
    // Keeps the points each step added, the background's share included in the first.
    judged_.player[size_t(i)] = JudgeStep(table_.judgingOrder[size_t(i)], true, true, extra);
    co_await WaitSeconds{i < kJudgingSteps - 1 ? kStepDelay : 1.0f};
  }

  MovePlayer(kPlayerSide, 0.5f);
  ScalePlayer(kPlayerSmall, 0.5f);
  if (GameObject* o = OpponentObject()) o->SetSiblingIndex(-1);
  MoveOpponent(kCentre, 0.5f);
  ScaleOpponent(kOpponentFull, 0.5f);
  co_await WaitSeconds{1.0};

  // scoreImage reads this flag 1.6 seconds after its step. The last player step is followed by two
  // waits of 1.0 second, so its label is written at 1.6, before the flag turns at 2.0. Shorter
  // waits would send the player's last points to the rival's label. The 2.0 seconds after the
  // rival's last step leave the same room.
  isplayerTurn = false;
  for (int i = 0; i < kJudgingSteps; ++i) {
    judged_.opponent[size_t(i)] =
        JudgeStep(table_.judgingOrder[size_t(i)], false, i > 0 || d.cheerAtOpponentFirstStep, 0);
    co_await WaitSeconds{i < kJudgingSteps - 1 ? kStepDelay : 2.0f};
  }

  if (d.hideJudgingPanelAtComparison) Show(judgementPanel, false);
  // Where the judging's plates stay for the result, they end up on the final plates, so the two show as one.
  auto platesOntoFinals = [&] {
    if (d.hideJudgingPanelAtComparison) return;
    const std::pair<GameObject*, Text*> plates[] = {{opp().myInfo, opp().playerFinalTotal},
                                                    {opp().oppoInfo, opp().oppoFinalTotal}};
    for (const auto& [plate, total] : plates) {
      GameObject* label = contest::ObjectOf(total);
      GameObject* onto = label ? label->Parent() : nullptr;
      if (!plate || !onto) continue;
      // The shift is the distance between the two origins in world space: from (100, 50) to (160,
      // 20) it is (60, -30), which is added to the plate's anchored position. That lands on the
      // target only while the plate's parent is neither scaled nor rotated.
      const Vec2 from = plate->WorldMatrix().Apply({0, 0}), to = onto->WorldMatrix().Apply({0, 0});
      contest::SlideAnchored(plate, plate->anchoredPosition() + (to - from), 0.5f);
    }
  };
  // The VS badge belongs to the duel: where the panel and its totals stay, it would peek out between the
  // result's special strip and its buttons.
  Show(mark, false);
  contest::SetLabel(opp().playerFinalTotal, Language::Number(playerTotal));
  contest::SetLabel(opp().oppoFinalTotal, Language::Number(opTotal));
  if (playerTotal >= opTotal) {  // a tie goes to the player
    contest::Play(Sfx::Celebrate);
    co_await WaitSeconds{1.0};
    if (GameObject* p = PlayerObject()) p->SetSiblingIndex(-1);
    co_await WaitSeconds{1.0};
    MoveOpponent(kOpponentOff, 0.5f);
    co_await WaitSeconds{0.3};
    ScalePlayer(kPlayerWinner, 0.5f);
    MovePlayer(kWinnerSpot, 0.5f);
    co_await WaitSeconds{1.0};
    platesOntoFinals();
    Show(Confetti, true);
    co_await WaitSeconds{1.0};
    ShowResultScreen();
    Show(ui().levelWin, true);
    // The award as the coin bar it lands on writes amounts.
    if (ui().RewardPanenl)
      contest::SetLabel(contest::TextOn(ui().RewardPanenl->Find("Amount")), "+" + Language::Number(kWinCoins));
    Show(ui().RewardPanenl, true);
    // Runs beside this routine. The counter starts after 2.2 seconds, within the 3.5 for which the
    // reward panel stays up, so the coins are seen arriving while it is open.
    StartCoroutine(AddCoins(2.2f, kWinCoins));
    co_await WaitSeconds{3.5};
    Show(ui().RewardPanenl, false);
    co_await WaitSeconds{1.0};
    for (size_t s = 0; s < size_t(StarsFor(playerTotal)); ++s)
      if (s < Star.size()) Show(Star[s], true);
    // Ended only after the stars are out, so listeners to JudgingEnded find the result screen
    // complete. The losing branch ends in the same way, without coins or stars.
    judging_ = false;
    JudgingEnded.Invoke();
  } else {
    contest::Play(Sfx::Lose);
    co_await WaitSeconds{1.0};
    if (GameObject* o = OpponentObject()) o->SetSiblingIndex(-1);
    co_await WaitSeconds{1.0};
    MovePlayer(kPlayerOff, 0.5f);
    co_await WaitSeconds{0.3};
    ScaleOpponent(kOpponentWinner, 0.5f);
    MoveOpponent(kWinnerSpot, 0.5f);
    platesOntoFinals();
    co_await WaitSeconds{1.0};
    ShowResultScreen();
    Show(ui().levelFailed, true);
    judging_ = false;
    JudgingEnded.Invoke();
  }
}

// The result's own row has the Home button; the contest's one at the top would be a second.
void ContestController::ShowResultScreen() {
  Show(ui().UI_Panel, false);
  Show(ui().levelComplete, true);
}

Routine ContestController::scoreImage(Image* img) {
  GameObject* effect = FirstChild(contest::ObjectOf(img));
  Show(effect, true);
  particalmove();
  co_await WaitSeconds{1.6};
  Show(effect, false);
  // Whose label and which total are settled after the wait. The totals run ahead of the effects:
  // steps come every half second, so the label written 1.6 seconds after one step already includes
  // the three that followed it.
  Text* label = isplayerTurn ? opp().playerTotal : opp().oppoTotal;
  contest::SetLabel(label, Language::Number(isplayerTurn ? playerTotal : opTotal));
  contest::PlayParticles(FirstChild(contest::ObjectOf(label)));
  contest::Play(Sfx::Collect);
}

void ContestController::cheerUp() {
  if (!contest::AudioHolderExists()) return;
  const size_t count = contest::CheerCount();
  if (count == 0) return;
  // Cheers take turns in the same way as the sounds of particalmove, and the index carries on from
  // the player's steps into the rival's.
  if (soundindex < 0 || size_t(soundindex) >= count) soundindex = 0;
  contest::PlayCheer(size_t(soundindex));
  soundindex = (soundindex + 1) % int32_t(count);
}

// ============================================================================================
// Photos
// ============================================================================================

void ContestController::TakeScreenShot() {
  // The photo frame (the picture's parent) starts at full size.
  GameObject* picture = contest::ObjectOf(ui().screenShotImg);
  if (GameObject* frame = picture ? picture->Parent() : nullptr) frame->localScale = {1, 1, 1};
  // Hidden for the capture, so its buttons are not in the picture, and shown again afterwards only if it was
  // the screen the photo was taken from.
  photoHidPreview_ = photoHidPreview_ || (preViewPanel && preViewPanel->activeSelf());
  // Hidden only after its state has been noted. Once set, the note is kept until PictureSaved: a
  // second photo started meanwhile finds the panel already hidden and must not forget to bring it
  // back.
  Show(preViewPanel, false);
  StartCoroutine(TakeScreenShotNow());
}

Routine ContestController::TakeScreenShotNow() {
  // A frame has to be drawn with the panel hidden before the screen is read, or the panel would
  // still be in the picture.
  contest::RequestFrameDraw();
  co_await EndOfFrame{};
  RgbaImage shot;
  if (contest::ReadScreen(shot)) {
    contest::SetRuntimePicture(kScreenShotPicture, shot);
    if (ui().screenShotImg) {
      contest::SetPicture(ui().screenShotImg, Sprite{kScreenShotPicture});
      contest::SetLabel(ui().photoNote, Language::Tr(kPhotoSaving));
      Show(ui().SS_Panel, true);
    }
    // Moved away last, as the runtime picture above is made from the same pixels. DownloadImage
    // saves this copy later.
    _Taxture = std::move(shot);
  }
  // Goes on even when the capture failed: DownloadImage reports it, and the PictureSaved that
  // follows brings the preview panel back.
  Invoke("DownloadImage", 0.8f);
}

void ContestController::DownloadImage() {
  const std::string name = "ScreenShot_" + contest::LocalTime("yyyy-MM-dd_HH-mm-ss") + ".png";
  std::string error;
  bool saved = false, download = false;
  if (!_Taxture) {
    Log::Error("photo " + name + " not saved: no captured picture");
  } else if (!contest::SaveToGallery(*_Taxture, kGalleryAlbum, name, PictureLookText(), error, &download)) {
    Log::Error("photo " + name + " not saved to the gallery: " + error);
  } else {
    saved = true;
  }
  // The panel stays its 0.8 s either way; it only must not claim a picture that is not there, nor an album a
  // browser's download never reaches.
  contest::SetLabel(ui().photoNote, Language::Tr(!saved ? kPhotoNotSaved : download ? kPhotoDownloaded : kPhotoSaved));
  Invoke("PictureSaved", 0.8f);
}

void ContestController::PictureSaved() {
  Show(ui().SS_Panel, false);
  if (photoHidPreview_) Show(preViewPanel, true);
  photoHidPreview_ = false;
  // The picture is let go only after the panel that shows it has been hidden.
  if (_Taxture) {
    contest::RemoveRuntimePicture(kScreenShotPicture);
    _Taxture.reset();
  }
}

void ContestController::Sharing() { StartCoroutine(TakeScreenShotAndShare()); }

Routine ContestController::TakeScreenShotAndShare() {
  // Unlike TakeScreenShot, this hides nothing first, so the screen is shared as it stands. The
  // picture passes through a cache file because ShareFile takes a path.
  contest::RequestFrameDraw();
  co_await EndOfFrame{};
  RgbaImage shot;
  if (!contest::ReadScreen(shot)) co_return;
  std::filesystem::path path;
  std::string error;
  if (!contest::WriteCachePicture(shot, kSharedFile, PictureLookText(), path, error)) {
    Log::Error(std::string("shared picture not written: ") + error);
    co_return;
  }
  if (!contest::ShareFile(path)) Log::Error("the share sheet refused " + path.string());
}

// The text form of what she wears now. It goes along with saved and shared pictures.
std::string ContestController::PictureLookText() const { return EncodeLook(table_, CurrentLook()); }

// ============================================================================================
// Putting on a look (undo, surprise me, the lookbook, a look from a picture)
// ============================================================================================

void ContestController::TapCard(int c, int position) {
  if (!IsCategory(c)) return;
  // Goes the way a player would: the half of the wardrobe, then the tab, then the card. A category
  // in the third view belongs to neither half and opens directly. A locked card therefore leads to
  // its video or price, whereas PutOn simply refuses it.
  const View view = table_.categories[size_t(c)].view;
  if (view == View::MakeUp) MakeUp(0);
  if (view == View::DressUp) MakeUp(1);
  SelectedCatagory(c);
  selectedIndex = position;
  SelectItem(position);
}

bool ContestController::SetColour(int c, int32_t colour) {
  if (!IsCategory(c)) return false;
  WornChoice& w = worn_[size_t(c)];
  // Colour i is swatch i and 0 is the design, so the count itself is still valid: with eight
  // swatches, 0 to 8 are accepted and 9 is refused. Nothing worn means nothing to colour.
  if (w.empty() || colour < 0 || size_t(colour) > SwatchesOf(table_, c).size()) return false;
  // Reports success without redrawing or raising Dressed, so choosing the present colour again is
  // not a change.
  if (w.colour == colour) return true;
  const auto& pictures = pictureTables[size_t(c)];
  const bool card = w.kind == WornChoice::Kind::Card;
  if (card && !InRange(pictures, w.position)) return false;
  Image* image = card ? ui().wornImages[size_t(c)] : ui().specialImages[size_t(c)];
  const Sprite& designed = card ? pictures[size_t(w.position)] : specialDesigned_[size_t(c)];
  // A recolour that fails leaves worn_ and the remembered colour as they were, and no event is
  // raised.
  if (!ShowInColour(image, designed, table_, c, colour)) return false;
  w.colour = colour;
  // Only cards are remembered. A special starts as designed each time DressSpecial puts it on.
  if (card) RememberColour(table_, c, w.position, colour);
  Dressed.Invoke();
  return true;
}

int32_t ContestController::StarsFor(int32_t total) {
  int32_t stars = 0;
  // Each threshold reached adds a star, and a total equal to the threshold counts as reaching it.
  for (int32_t threshold : kStarTotals) stars += total >= threshold ? 1 : 0;
  return stars;
}

std::string ContestController::StarsRuleText() {
  // Any win earns the first star in practice (a dressed look scores far above it): the line names the two
  // that take more.
  return Language::Format("2 stars at {0} points · 3 at {1}",
                          {Language::Number(kStarTotals[1]), Language::Number(kStarTotals[2])});
}

// Tells whether PutOn may apply a choice as it stands: in the right category, unlocked and in a
// colour on offer. Taking off is allowed in every category.
bool ContestController::Owns(int c, WornChoice choice) const {
  if (!IsCategory(c)) return false;
  switch (choice.kind) {
    case WornChoice::Kind::None: return true;
    case WornChoice::Kind::Card: {
      if (choice.colour < 0 || size_t(choice.colour) > SwatchesOf(table_, c).size()) return false;
      const auto& cards = cardLists[size_t(c)];
      const auto& pictures = pictureTables[size_t(c)];
      // Covers what DressCard uses without checking: the card, its picture and the image that
      // shows it. A condition dropped here has to be added there.
      return InRange(cards, choice.position) && cards[size_t(choice.position)] &&
             !cards[size_t(choice.position)]->isLocked && InRange(pictures, choice.position) &&
             !pictures[size_t(choice.position)].empty() && ui_ && ui_->wornImages[size_t(c)];
    }
    case WornChoice::Kind::Special: {
      const int p = choice.position;
      // A special belongs to a single category and is refused in another one.
      if (p < 0 || p >= kSpecialCount || specialCategory_[size_t(p)] != c) return false;
      if (choice.colour < 0 || size_t(choice.colour) > SwatchesOf(table_, c).size()) return false;
      // The saved lock list is the truth: the end-screen card may be missing from a scene.
      LockList* locks = table_.lockList ? table_.lockList(SaveData::Instance(), "specialItemLocked") : nullptr;
      return locks && InRange(*locks, p) && !(*locks)[size_t(p)];
    }
  }
  return false;
}

bool ContestController::PutOn(int c, WornChoice choice) {
  // Refused before anything changes, so a false result leaves her dressed as she was.
  if (!Owns(c, choice)) return false;
  // Already worn, colour included: this counts as success, and Dressed is not raised.
  if (worn_[size_t(c)] == choice) return true;
  // Undress and DressSpecial leave the frame of an earlier special lit, so it is put out here
  // before the change.
  const WornChoice before = worn_[size_t(c)];
  if (before.kind == WornChoice::Kind::Special && InRange(SpecialItemCards, before.position) &&
      SpecialItemCards[size_t(before.position)])
    Show(SpecialItemCards[size_t(before.position)]->Frame(), false);
  switch (choice.kind) {
    case WornChoice::Kind::None: Undress(c, c); break;
    case WornChoice::Kind::Card:
      // Labels of a category never opened this contest are written first, so the wear counts its score.
      SetItemsInfo(cardLists[size_t(c)], scoreTables[size_t(c)]);
      DressCard(c, choice.position, c);
      // The colour comes from the choice itself; the remembered one is neither read nor changed.
      // If the recolour fails she still wears the piece as designed, and the call succeeds.
      if (choice.colour != 0 &&
          ShowInColour(ui().wornImages[size_t(c)], pictureTables[size_t(c)][size_t(choice.position)], table_, c,
                       choice.colour))
        worn_[size_t(c)].colour = choice.colour;
      break;
    case WornChoice::Kind::Special:
      DressSpecial(choice.position, c);
      if (choice.colour != 0 &&
          ShowInColour(ui().specialImages[size_t(c)], specialDesigned_[size_t(c)], table_, c, choice.colour))
        worn_[size_t(c)].colour = choice.colour;
      break;
  }
  // Written at once, since no particle flies on this path to write it later.
  WriteTotalScore();
  // The preview button follows the required four both ways here: a put-on can also take one of them off.
  if (RequiredFourWorn()) {
    ShowPreviewButtonIfDressed();
  } else {
    Show(opp().previewButton, false);
  }
  // Raised once, after picture, colour, total and button all agree.
  Dressed.Invoke();
  return true;
}

}  // namespace sd
