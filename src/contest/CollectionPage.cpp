/*
 * Draws one style's collection and turns taps on it into wearing or unlocking a card. OpenStyle is
 * the way onto the page: it loads the file once, takes in the lock records, saves if they changed
 * anything, then has Draw copy the record into the fields and labels. A tap goes straight to the
 * contest on screen, or, on the main menu, is left in a process-wide request while the contest's
 * scene loads; the page in that scene picks it up in its Update. The end of a judging comes in by
 * event and adds to the same record, whether or not the page was opened.
 */
#include "contest/CollectionPage.h"

#include <algorithm>
#include <cstdint>

#include "contest/ContestController.h"
#include "contest/ContestServices.h"
#include "contest/ScoreCard.h"
#include "contest/SideFiles.h"
#include "platform/data/DebugHooks.h"
#include "platform/data/Registry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FindInScenes.h"
#include "platform/services/Language.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/SaveData.h"
#include "shell/SceneFlow.h"
#include "shell/ShellNames.h"

namespace sd {

using contest::Sfx;
using contest::Show;

namespace {

// A card chosen on the main menu's page, waiting for its style's contest to open.
struct CardRequest {
  // Empty while nothing waits; Update takes this as the sign to do nothing.
  std::string controller;
  // UseInContest refuses a negative category, so a request without one does nothing.
  int category = -1;
  WornChoice choice;
};
// Static, because the page that writes the request goes with the main menu's scene and another
// page object reads it in the contest's.
CardRequest& Request() {
  static CardRequest request;
  return request;
}
// A fresh game (the runner plays several in one process) waits for nothing.
const bool kRequestReset = [] {
  // The hook is added while statics are initialised; the bool is there to give that call a place
  // to run.
  debug::AddBootHook([] { Request() = {}; });
  return true;
}();

GameObject* Child(GameObject* obj, int i) { return obj ? obj->GetChild(i) : nullptr; }

// The case with both flags must come first: a card with coins and video would otherwise match the
// coins line and lose its video offer. A card with neither flag reads "Locked".
std::string UnlockLabel(const CatalogueCard& card) {
  if (card.coinsUnlock && card.videoUnlock) return Language::Format("{0} / video", {Language::Number(card.price)});
  if (card.coinsUnlock) return Language::Format("{0} coins", {Language::Number(card.price)});
  if (card.videoUnlock) return Language::Tr("Video");
  return Language::Tr("Locked");
}

}  // namespace

void CollectionPage::Start() {
  // Null on the main menu, which is a normal case: `contest_` decides in the methods below whether
  // the page acts on a running contest or travels to one.
  contest_ = FindComponentInScenes<ContestController>();
  // Both handlers are filed under `this`, the key OnDestroy removes them by.
  if (contest_) {
    contest_->JudgingStarted.Add(this, [this] { judged_ = true; });
    contest_->JudgingEnded.Add(this, [this] { OnJudgingEnded(); });
  }
  Show(page, false);
  // The slot's index is the card's position in the category shown, the same pairing Draw uses, so
  // slots and cards must stay in one order. `i` is captured by value since the loop goes on
  // changing it. A slot without a Button is shown but cannot be tapped.
  for (int i = 0; cardSlots && i < int(cardSlots->ChildCount()); ++i)
    if (Button* b = cardSlots->GetChild(i)->GetComponent<Button>())
      contest::OnClick(b, this, [this, i] { TapCard(i); });
  for (int i = 0; specialSlots && i < int(specialSlots->ChildCount()); ++i)
    if (Button* b = specialSlots->GetChild(i)->GetComponent<Button>())
      contest::OnClick(b, this, [this, i] { TapSpecial(i); });
}

void CollectionPage::Update() {
  // A card chosen on the main menu goes on once the contest has set its wardrobe up (its Start has run).
  CardRequest& r = Request();
  // The main menu's page has no contest and leaves the request alone; clearing it here would lose
  // the card before the contest's scene opens.
  if (!contest_ || r.controller.empty()) return;
  // A request for another style is dropped unused. It is cleared after one try either way, so the
  // card is not put on again each frame.
  if (r.controller == contest_->table().controller) UseInContest(r.category, r.choice);
  r = {};
}

// The handlers hold a bare `this`, so they must be gone before the page is.
void CollectionPage::OnDestroy() {
  if (contest_) {
    contest_->JudgingStarted.Remove(this);
    contest_->JudgingEnded.Remove(this);
  }
}

// Null when `style` names no registered table, as before the first Open; callers test for it.
const ModeTable* CollectionPage::Table() const { return FindModeTable(style); }

std::vector<const ModeTable*> CollectionPage::Styles() {
  // A copy, so sorting leaves the registry's own order as it is.
  std::vector<const ModeTable*> order = RegisteredModeTables();
  // A style without a card on the style screen comes last.
  auto place = [](const ModeTable* t) { return t->card.position < 0 ? INT32_MAX : t->card.position; };
  // Stable, so styles with equal places, above all those without a card, keep their registered
  // order. Positions 2, -1, 0 come out as 0, 2, -1.
  std::stable_sort(order.begin(), order.end(),
                   [&](const ModeTable* a, const ModeTable* b) { return place(a) < place(b); });
  return order;
}

void CollectionPage::Open() {
  // In a contest the page ignores the style shown before and takes the contest's own.
  if (contest_) {
    OpenStyle(contest_->table().controller);
    return;
  }
  // A style already set is kept, so reopening the page on the main menu returns to where the
  // player left it.
  if (style.empty()) {
    // The style last played, else the first of the style screen.
    const std::vector<const ModeTable*> styles = Styles();
    // `modeName` holds a scene name, the value GoToContest writes, hence the comparison with the
    // scene and not with the controller.
    for (const ModeTable* t : styles)
      if (GameManager::Instance().modeName == t->scene) style = t->controller;
    if (style.empty() && !styles.empty()) style = styles.front()->controller;
  }
  OpenStyle(style);
}

// Taken by value because callers pass the `style` member itself, which is overwritten below.
void CollectionPage::OpenStyle(std::string controller) {
  // Checked before anything changes: an unknown name leaves the page as it was.
  if (!FindModeTable(controller)) {
    Log::Warning("collection: no style " + controller);
    return;
  }
  // The contest on screen can wear cards of its own style alone, so another style is refused here.
  if (contest_ && controller != contest_->table().controller) return;
  if (!loaded_) {
    if (const Files* files = DataFiles()) collection_.Load(*files);
    // Set even when there is no data folder to read, so the load is tried once for each page
    // object.
    loaded_ = true;
  }
  // What the lock records say now is what the page shows, and what the file keeps.
  if (collection_.Refresh(SaveData::Instance())) SaveFile();
  // Has to come before `style` is replaced, as it compares the two. The same style keeps its
  // category; a new one starts at the first category its wardrobe lays out.
  if (style != controller) category = FindModeTable(controller)->catalogueOrder[0];
  style = std::move(controller);
  contest::Play(Sfx::Popin);
  Draw();
  Show(page, true);
  Show(styleArrows, contest_ == nullptr);
}

// Hides the panel and no more; style and category stay for the next Open.
void CollectionPage::Close() {
  contest::Play(Sfx::PopOut);
  Show(page, false);
}

void CollectionPage::StepStyle(int by) {
  if (contest_) return;
  const std::vector<const ModeTable*> order = Styles();
  if (order.empty()) return;
  // Compares table pointers, so it works because Table and Styles both hand out the registered
  // tables themselves.
  auto at = std::find(order.begin(), order.end(), Table());
  const int i = at == order.end() ? 0 : int(at - order.begin());
  const int n = int(order.size());
  // The remainder of a negative number is negative in C++, so `n` is added before the second one.
  // With three styles, stepping back from 0 gives -1 % 3 = -1, then 2, the last style.
  OpenStyle(order[size_t(((i + by) % n + n) % n)]->controller);
}

void CollectionPage::NextStyle() { StepStyle(1); }
void CollectionPage::PreviousStyle() { StepStyle(-1); }

// Steps through places in `catalogueOrder`, not through category values. If the order begins 4, 1,
// 0, the next category after 4 is 1. The order needs an entry for each of the kCategoryCount
// places.
void CollectionPage::StepCategory(int by) {
  const ModeTable* table = Table();
  if (!table) return;
  // In the order the wardrobe lays the categories out.
  const auto& order = table->catalogueOrder;
  auto at = std::find(order.begin(), order.end(), category);
  const int i = at == order.end() ? 0 : int(at - order.begin());
  ShowCategory(order[size_t(((i + by) % kCategoryCount + kCategoryCount) % kCategoryCount)]);
}

void CollectionPage::NextCategory() { StepCategory(1); }
void CollectionPage::PreviousCategory() { StepCategory(-1); }

void CollectionPage::ShowCategory(int32_t value) {
  // Draw indexes its arrays with `category` unchecked, so a value out of range must be stopped
  // here; this is also an operation that can be called by name.
  if (value < 0 || value >= kCategoryCount) return;
  category = value;
  contest::Play(Sfx::CategorySelect);
  Draw();
}

// Rebuilds the whole page from the record and the catalogue: first the public fields, then the
// labels and slots made from them. It reads no lock records itself, so whoever changes those has
// to Refresh before drawing.
void CollectionPage::Draw() {
  const ModeTable* table = Table();
  if (!table) return;
  const CollectionCatalogue& catalogue = CatalogueOf(*table);
  // A style not yet in the file gets a new record here, with figures of zero.
  const StyleRecord& record = collection_.Style(table->controller);
  // Kept as a copy because TapSpecial asks it later what is owned; it is as fresh as the last
  // draw.
  owned_ = record.owned;
  cardsOwned = int32_t(owned_.Count());
  cardsTotal = int32_t(catalogue.CardCount());
  specialsWon = int32_t(owned_.SpecialCount());
  // Both lists are filled by push_back, so without the clear each redraw would make them longer
  // and an index would no longer be a category value.
  ownedByCategory.clear();
  cardsByCategory.clear();
  for (int c = 0; c < kCategoryCount; ++c) {
    const auto& list = owned_.cards[size_t(c)];
    ownedByCategory.push_back(int32_t(std::count(list.begin(), list.end(), true)));
    cardsByCategory.push_back(int32_t(catalogue.categories[size_t(c)].cards.size()));
  }
  played = record.played;
  won = record.won;
  bestTotal = record.bestTotal;
  stars = record.stars;

  // A table without a display name falls back on its controller name.
  contest::SetLabel(title, Language::Tr(table->style ? table->style : table->controller));
  contest::SetLabel(figures, Language::Format("Contests {0} · won {1} · best {2} · stars {3}",
                                              {Language::Number(played), Language::Number(won),
                                               Language::Number(bestTotal), Language::Number(stars)}));
  contest::SetLabel(gathered, Language::Format("Cards {0} of {1} · special items {2} of {3}",
                                               {std::to_string(cardsOwned), std::to_string(cardsTotal),
                                                std::to_string(specialsWon), std::to_string(kSpecialCount)}));
  const auto& cards = catalogue.categories[size_t(category)].cards;
  contest::SetLabel(categoryLabel,
                    CategoryLabel(table->categories[size_t(category)].name) + "  " +
                        Language::Format("{0} of {1}", {std::to_string(ownedByCategory[size_t(category)]),
                                                        std::to_string(cards.size())}));
  for (int i = 0; cardSlots && i < int(cardSlots->ChildCount()); ++i) {
    GameObject* slot = cardSlots->GetChild(i);
    // Nothing below may index `cards` before this test. With fifteen slots and nine cards, slots 9
    // to 14 are hidden; cards beyond the last slot are not drawn.
    const bool used = size_t(i) < cards.size();
    Show(slot, used);
    if (!used) continue;
    const CatalogueCard& card = cards[size_t(i)];
    // The test above covers the catalogue's list alone, so the owned list has to be at least as
    // long; Refresh, run before OpenStyle draws, brings the two together.
    const bool owns = owned_.cards[size_t(category)][size_t(i)];
    contest::SetPicture(contest::ImageOn(Child(slot, 0)), card.icon);
    Show(Child(slot, 1), !owns);
    contest::SetLabel(contest::TextOn(Child(slot, 2)), owns ? Language::Number(card.score) : UnlockLabel(card));
  }
  // Special items belong to the style and not to a category, so these slots look the same
  // whichever category is shown.
  for (int i = 0; specialSlots && i < int(specialSlots->ChildCount()); ++i) {
    GameObject* slot = specialSlots->GetChild(i);
    const bool used = i < kSpecialCount;
    Show(slot, used);
    if (!used) continue;
    const bool owns = owned_.specials[size_t(i)];
    contest::SetPicture(contest::ImageOn(Child(slot, 0)), catalogue.specials[size_t(i)].icon);
    Show(Child(slot, 1), !owns);
    contest::SetLabel(contest::TextOn(Child(slot, 2)), Language::Tr(owns ? "Won" : "Not yet"));
  }
  // A message from Say lasts until the next draw; `lastMessage` keeps it after that.
  contest::SetLabel(note, "");
}

// Checks that the card exists, not that it is owned: a locked card goes on too, and the contest
// then opens its unlock.
void CollectionPage::TapCard(int32_t position) {
  const ModeTable* table = Table();
  if (!table || position < 0) return;
  const auto& cards = CatalogueOf(*table).categories[size_t(category)].cards;
  if (size_t(position) >= cards.size()) return;
  if (contest_) {
    UseInContest(category, WornChoice::Card(position));
  } else {
    GoToContest(*table, category, WornChoice::Card(position));
  }
}

void CollectionPage::TapSpecial(int32_t position) {
  const ModeTable* table = Table();
  if (!table || position < 0 || position >= kSpecialCount) return;
  // Unlike a card, a special item that is not owned stops here, as it has no unlock to open.
  if (!owned_.specials[size_t(position)]) {
    Say("Special items are won on the end screen of a contest");
    return;
  }
  // The special is named by its category, whose value differs from style to style. A negative
  // result is turned away in UseInContest, on either path.
  const int c = FindCategory(*table, SpecialCards()[size_t(position)].category);
  if (contest_) {
    UseInContest(c, WornChoice::Special(position));
  } else {
    GoToContest(*table, c, WornChoice::Special(position));
  }
}

void CollectionPage::UseInContest(int c, WornChoice choice) {
  if (!contest_ || c < 0 || c >= kCategoryCount) return;
  // Nothing on this page sets `judged_` back, so dressing stays closed as long as the page object
  // lives. The page is left open here so that the note can be read.
  if (judged_) {
    Say("The judging has begun: the next contest wears it");
    return;
  }
  Show(page, false);
  // An owned card goes on; a locked one opens its own unlock, as its tap in the wardrobe does.
  if (choice.kind == WornChoice::Kind::Card) {
    // No check for a lock here, since the contest's own tap handles both cases. PutOn below
    // reports a refusal instead.
    contest_->TapCard(c, choice.position);
  } else if (!contest_->PutOn(c, choice)) {
    Say("This special item is not yours yet");
  }
}

void CollectionPage::GoToContest(const ModeTable& table, int c, WornChoice choice) {
  // The style's card on the style screen: its entry of the mode locks, or its price before the screen met it.
  const LockList& modes = SaveData::Instance().modeProps.ModeLocked;
  const int card = table.card.position;
  // A true entry means locked. The size is tested before the list is read: with three entries, a
  // style at position 4 has none yet and is open if its price is 0. A style without a card on the
  // screen counts as closed.
  const bool open = card >= 0 && (size_t(card) < modes.size() ? !modes[size_t(card)] : table.card.price == 0);
  std::string target = table.scene;
  if (open) {
    // Must be in place before the scene changes, as it is all that the contest's page will know of
    // the tap.
    Request() = {table.controller, c, choice};
    GameManager::Instance().modeName = table.scene;
  } else {
    // The style's own unlock is on the style screen.
    Request() = {};
    Say(std::string("Open the ") + (table.style ? table.style : table.controller) + " style first");
    target = SceneNames::kModeSelection;
  }
  Show(page, false);
  contest::Play(Sfx::Btn);
  contest::HideBanner();
  StartCoroutine(LoadingBar(
      {.panel = loadingPanel, .fillBar = fillBar, .firstWait = 0.1, .fillSeconds = loadingSeconds, .target = target}));
}

void CollectionPage::OnJudgingEnded() {
  const Files* files = DataFiles();
  if (!contest_ || !files) return;
  // The page may not have been opened in this contest. Without this load, the save below would
  // write one contest's figures over those already in the file.
  if (!loaded_) {
    collection_.Load(*files);
    loaded_ = true;
  }
  const int32_t total = contest_->playerTotal;
  // At 40 against 40 the player wins and gets the stars StarsFor gives for 40; at 39 against 40
  // she loses and gets none.
  const bool wonIt = total >= contest_->opTotal;  // a tie goes to the player
  collection_.RecordContest(contest_->table().controller, total, wonIt, wonIt ? ContestController::StarsFor(total) : 0);
  // Takes in what was unlocked during the contest. The result is not needed, because the figures
  // have changed and the file is written anyway.
  collection_.Refresh(SaveData::Instance());
  SaveFile();
}

// A failed write is logged and nothing is undone: the record stays in memory and goes out with the
// next save.
void CollectionPage::SaveFile() {
  const Files* files = DataFiles();
  std::string error;
  if (!files || !collection_.Save(*files, &error))
    Log::Error(std::string("collection: ") + Collection::kFile + " not written: " + error);
}

void CollectionPage::Say(const std::string& text) {
  lastMessage = text;
  contest::SetLabel(note, text);
}

// The strings are the names by which fields and operations are reached from outside, so renaming a
// member must leave its string alone. The loaded record and the two flags are not offered.
SD_REGISTER(CollectionPage) {
  t.Field("page", &CollectionPage::page)
      .Field("styleArrows", &CollectionPage::styleArrows)
      .Field("title", &CollectionPage::title)
      .Field("figures", &CollectionPage::figures)
      .Field("gathered", &CollectionPage::gathered)
      .Field("categoryLabel", &CollectionPage::categoryLabel)
      .Field("cardSlots", &CollectionPage::cardSlots)
      .Field("specialSlots", &CollectionPage::specialSlots)
      .Field("note", &CollectionPage::note)
      .Field("loadingPanel", &CollectionPage::loadingPanel)
      .Field("fillBar", &CollectionPage::fillBar)
      .Field("loadingSeconds", &CollectionPage::loadingSeconds)
      .Field("style", &CollectionPage::style)
      .Field("category", &CollectionPage::category)
      .Field("cardsOwned", &CollectionPage::cardsOwned)
      .Field("cardsTotal", &CollectionPage::cardsTotal)
      .Field("specialsWon", &CollectionPage::specialsWon)
      .Field("ownedByCategory", &CollectionPage::ownedByCategory)
      .Field("cardsByCategory", &CollectionPage::cardsByCategory)
      .Field("played", &CollectionPage::played)
      .Field("won", &CollectionPage::won)
      .Field("bestTotal", &CollectionPage::bestTotal)
      .Field("stars", &CollectionPage::stars)
      .Field("lastMessage", &CollectionPage::lastMessage)
      .Op("Open", &CollectionPage::Open)
      .Op("OpenStyle", &CollectionPage::OpenStyle)
      .Op("Close", &CollectionPage::Close)
      .Op("NextStyle", &CollectionPage::NextStyle)
      .Op("PreviousStyle", &CollectionPage::PreviousStyle)
      .Op("NextCategory", &CollectionPage::NextCategory)
      .Op("PreviousCategory", &CollectionPage::PreviousCategory)
      .Op("ShowCategory", &CollectionPage::ShowCategory)
      .Op("TapCard", &CollectionPage::TapCard)
      .Op("TapSpecial", &CollectionPage::TapSpecial);
}

}  // namespace sd
