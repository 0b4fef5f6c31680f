/*
 * Adds the conveniences around a contest: undo and redo, random dressing, a lookbook of kept
 * looks, looks opened from picture files, faster judging and a score card. It attaches to the
 * scene's ContestController through its events: a change of clothes is recorded in the history,
 * and the start and end of judging switch the state. Whole looks go on through Apply, which
 * silences the recording, and are then recorded as a single step. Looks travel as encoded text and
 * are resolved against the mode's table before they are worn. Once judging has started, dressing,
 * recording and the opening of files stay off for this contest.
 */
#include "contest/ContestExtras.h"

#include <algorithm>

#include "contest/Colours.h"
#include "contest/ContestController.h"
#include "contest/ContestServices.h"
#include "contest/LookFile.h"
#include "platform/data/Registry.h"
#include "platform/engine/CharacterMover.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FindInScenes.h"
#include "platform/services/Files.h"
#include "platform/services/Language.h"
#include "platform/services/Log.h"
#include "platform/services/Png.h"
#include "platform/services/PngText.h"
#include "platform/services/Random.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/PlayerSettings.h"
#include "shell/SaveData.h"

namespace sd {

using contest::Sfx;
using contest::Show;

namespace {

// Both helpers pass null through, so calls such as TextOn(Child(row, 0)) can be chained on a scene
// that lacks the object.
Text* TextOn(GameObject* obj) { return obj ? obj->GetComponent<Text>() : nullptr; }
GameObject* Child(GameObject* obj, int i) { return obj ? obj->GetChild(i) : nullptr; }

// The pointer is borrowed from the services and may be null; callers test it before they read or
// write.
const Files* DataFiles() {
  Services* s = Services::Current();
  return s && s->dataFiles ? s->dataFiles.get() : nullptr;
}

// Cuts `w` × `h` pixels at (x, y) out of `shot` and shrinks them by `k` (each pixel the mean of a k × k block).
RgbaImage Thumbnail(const RgbaImage& shot, int x, int y, int w, int h, int k) {
  // Stays empty (width 0) when not even one whole block fits, which KeepLookNow takes as no
  // picture.
  RgbaImage out;
  // The corner is clamped first, then the size is cut to what remains, so no read leaves the
  // screen. On a shot 1000 pixels wide, x = 900 and w = 300 leave w = 100.
  x = std::clamp(x, 0, shot.width);
  y = std::clamp(y, 0, shot.height);
  w = std::min(w, shot.width - x);
  h = std::min(h, shot.height - y);
  // Also catches k = 0 before the divisions below, and a width or height that came in negative.
  if (w < k || h < k || k < 1) return out;
  // Whole blocks only: with w = 10 and k = 4 the result is 2 wide and the last 2 columns are
  // dropped.
  out.width = w / k;
  out.height = h / k;
  out.pixels.resize(size_t(out.width) * size_t(out.height) * 4);
  for (int oy = 0; oy < out.height; ++oy)
    for (int ox = 0; ox < out.width; ++ox)
      for (int ch = 0; ch < 4; ++ch) {
        // Each channel is averaged by itself and the division rounds down: for k = 2, the values
        // 10, 11, 11, 11 add up to 43 and give 10.
        int sum = 0;
        for (int dy = 0; dy < k; ++dy)
          for (int dx = 0; dx < k; ++dx)
            sum +=
                shot.pixels[(size_t(y + oy * k + dy) * size_t(shot.width) + size_t(x + ox * k + dx)) * 4 + size_t(ch)];
        out.pixels[(size_t(oy) * size_t(out.width) + size_t(ox)) * 4 + size_t(ch)] = uint8_t(sum / (k * k));
      }
  return out;
}

// The key under which a lookbook picture is registered at run time. Registering, finding and
// removing must all use it, while file operations use the bare name.
std::string PictureId(const std::string& file) { return "lookbook/" + file; }

}  // namespace

// ============================================================================================
// Lifecycle
// ============================================================================================

void ContestExtras::Start() {
  // Without a contest, contest_ stays null and the rest of Start is skipped; Update, Dressing and
  // Record test for that, so the component does nothing further.
  contest_ = FindComponentInScenes<ContestController>();
  if (!contest_) {
    Log::Warning("ContestExtras: no contest in the scene; the extras stay off");
    return;
  }
  contest_->Dressed.Add(this, [this] { Record(); });
  contest_->JudgingStarted.Add(this, [this] { OnJudgingStarted(); });
  contest_->JudgingEnded.Add(this, [this] { OnJudgingEnded(); });
  // The look worn at the start is the history's first entry, so the first change can be undone
  // back to it. This has to come before RefreshUndo, which counts steps from the history.
  history_.Reset(contest_->Worn());
  RefreshUndo();
  Show(scoreCardButton, false);
  Show(scoreCardPanel, false);
  Show(lookbookPanel, false);
  Show(forgetPanel, false);
  Show(lookOfferPanel, false);
  Show(messagePanel, false);
  // The toggle is shown only to a player who has already sat through a judging in this mode;
  // OnJudgingEnded sets that mark. Its first child is the tick for the current setting.
  Show(fasterToggle, PlayerSettings::HasJudged(ModeName()));
  Show(Child(fasterToggle, 0), PlayerSettings::FasterJudging());
  if (undoBtn) contest::OnClick(undoBtn, this, [this] { Undo(); });
  if (redoBtn) contest::OnClick(redoBtn, this, [this] { Redo(); });
  if (surpriseBtn) contest::OnClick(surpriseBtn, this, [this] { SurpriseMe(); });
  // A slot's children have fixed places: 0 the picture, 1 the remove button, 2 the label. The
  // index is captured by value, so each button keeps its own slot after the loop moves on.
  for (int i = 0; lookbookSlots && i < int(lookbookSlots->ChildCount()); ++i) {
    GameObject* slot = lookbookSlots->GetChild(i);
    if (Button* b = slot ? slot->GetComponent<Button>() : nullptr)
      contest::OnClick(b, this, [this, i] { WearLook(i); });
    GameObject* remove = Child(slot, 1);
    if (Button* b = remove ? remove->GetComponent<Button>() : nullptr)
      contest::OnClick(b, this, [this, i] { AskToForgetLook(i); });
  }
  LoadLookbook();
}

void ContestExtras::Update() {
  if (!contest_) return;
  // A picture opened with the game is offered in a contest of its style; one opened elsewhere waits for it.
  if (!judged_) {
    // A freshly opened file goes first; a held one is asked for only in a frame that brings no new
    // file. After judging has begun neither is taken here.
    if (auto file = AppEvents::TakeOpenFile())
      OpenLookFile(file->string());
    else if (auto waiting = AppEvents::TakeHeldFile(ModeName()))
      OpenLookFile(waiting->string());
  }
  // Zero means that no message is waiting to be hidden.
  if (messageUntil_ != 0 && Engine::Get().clock().realTicks() >= messageUntil_) HideMessage();
}

// Subscribed only while enabled, paired with the removal in OnDisable. The shortcuts need no check
// here because Undo and Redo test Dressing themselves.
void ContestExtras::OnEnable() {
  AppEvents::Shortcuts().Add(this, [this](Shortcut s) {
    if (s == Shortcut::Undo) Undo();
    if (s == Shortcut::Redo) Redo();
  });
}

void ContestExtras::OnDisable() { AppEvents::Shortcuts().Remove(this); }

// The time scale is shared by the whole game, so leaving in the middle of a fast judging must put
// it back. The subscriptions capture this object and the registered pictures outlive it unless
// they are removed here.
void ContestExtras::OnDestroy() {
  RestoreSpeed();
  if (contest_) {
    contest_->Dressed.Remove(this);
    contest_->JudgingStarted.Remove(this);
    contest_->JudgingEnded.Remove(this);
  }
  for (const std::string& id : runtimePictures_) contest::RemoveRuntimePicture(id);
  runtimePictures_.clear();
}

// The table's controller name is the key for everything stored per mode: lookbook entries, held
// files and the judged mark.
std::string ContestExtras::ModeName() const { return contest_ ? contest_->table().controller : ""; }

// Card counts by category value, which ResolveLook receives along with a look's text. Without a
// contest they are all zero.
CardCounts ContestExtras::Cards() const {
  CardCounts cards{};
  for (int c = 0; contest_ && c < kCategoryCount; ++c) cards[size_t(c)] = int(contest_->cardLists[size_t(c)].size());
  return cards;
}

// ============================================================================================
// Undo and redo
// ============================================================================================

bool ContestExtras::Dressing() const {
  // The gate for anything the player does to the outfit from here. A scene without a wardrobe
  // object counts as dressing until the judging starts.
  if (!contest_ || judged_) return false;
  // Only while the wardrobe shows: not during the preview's sweep or on the preview panel.
  GameObject* wardrobe = contest_->ui().aLLScrollers;
  return !wardrobe || wardrobe->activeInHierarchy();
}

// Runs on each Dressed event and once at the end of ApplyAsOneStep. While applying_ is set it
// returns at once, so the changes made by Apply do not become steps of their own.
void ContestExtras::Record() {
  if (applying_ || !contest_) return;
  // A wear after the judging began (a special item put on at the end screen) belongs to no undo.
  if (judged_) return;
  // A card of a look opened from a picture, once unlocked and worn, takes the look's colour (in the same step).
  for (int c : offeredLockedCategories_) {
    // Only the colour may differ here. If the offer holds card 3 in colour 2 and the player has
    // just put on card 3 in colour 0, colour 2 is set; a different card is left alone.
    const WornChoice want = offered_.worn[size_t(c)], now = contest_->Worn()[size_t(c)];
    if (now.kind != want.kind || now.position != want.position || now.colour == want.colour) continue;
    // The flag keeps a Dressed event raised by the recolouring from entering Record again.
    applying_ = true;
    contest_->SetColour(c, want.colour);
    applying_ = false;
  }
  // Comes after the recolouring, so one undo takes back both the item and its colour.
  history_.Record(contest_->Worn());
  // A look opened from a picture loses an item to unlock once the player wears it.
  bool unlocked = false;
  // The two lists run in parallel, the category value in one and its name in the other, so both
  // lose the same index. The index advances only when nothing was erased, since the next element
  // has then moved into its place.
  for (size_t i = 0; i < offeredLockedCategories_.size();) {
    const int c = offeredLockedCategories_[i];
    if (contest_->Worn()[size_t(c)] == offered_.worn[size_t(c)]) {
      offeredLockedCategories_.erase(offeredLockedCategories_.begin() + std::ptrdiff_t(i));
      offeredLocked.erase(offeredLocked.begin() + std::ptrdiff_t(i));
      unlocked = true;
    } else {
      ++i;
    }
  }
  // Bought or watched for while the offer waited: the offer comes back for the next item, or ends.
  if (unlocked && hasOffer_ && offerWorn_) {
    // UnlockOfferedItem hid the panel before sending the player to the card; here it returns with
    // the shorter list, or the offer closes when nothing is left to unlock.
    if (offeredLocked.empty()) {
      CloseLookOffer();
    } else {
      DrawOffer();
      Show(lookOfferPanel, true);
    }
  }
  RefreshUndo();
}

// Must follow every move in the history, or the buttons and the step counts go stale. With 5 looks
// in the history and the current one at index 2, there are 2 steps to undo and 5 - 1 - 2 = 2 to
// redo.
void ContestExtras::RefreshUndo() {
  if (contest_) wornLook = EncodeLook(contest_->table(), contest_->CurrentLook());
  undoSteps = int32_t(history_.index());
  redoSteps = int32_t(history_.size() - 1 - history_.index());
  contest::SetInteractable(undoBtn, history_.CanUndo());
  contest::SetInteractable(redoBtn, history_.CanRedo());
}

// Changes only the categories that differ from the target; an empty choice in the target takes the
// category off. It records nothing itself: the caller either records afterwards or has already
// moved within the history.
void ContestExtras::Apply(const WornLook& target, std::vector<int>* skipped) {
  applying_ = true;
  for (int c = 0; c < kCategoryCount; ++c) {
    if (contest_->Worn()[size_t(c)] == target[size_t(c)]) continue;
    // PutOn comes first in the condition, so it runs whether or not the caller wants a list. A
    // refused category keeps what it had and the others still go on.
    if (!contest_->PutOn(c, target[size_t(c)]) && skipped) skipped->push_back(c);
  }
  applying_ = false;
}

// Record has to wait until Apply has cleared applying_, otherwise it would return without adding
// the step.
void ContestExtras::ApplyAsOneStep(const WornLook& target, std::vector<int>* skipped) {
  Apply(target, skipped);
  Record();
}

void ContestExtras::Undo() {
  if (!Dressing() || !history_.CanUndo()) return;
  contest::Play(Sfx::Btn);
  // The history moves its position and hands back the look to show. Apply stays silent, so going
  // back does not add a new step, and RefreshUndo then brings the buttons in line.
  if (auto look = history_.Undo()) Apply(*look, nullptr);
  RefreshUndo();
}

void ContestExtras::Redo() {
  if (!Dressing() || !history_.CanRedo()) return;
  contest::Play(Sfx::Btn);
  if (auto look = history_.Redo()) Apply(*look, nullptr);
  RefreshUndo();
}

// ============================================================================================
// Surprise me
// ============================================================================================

void ContestExtras::SurpriseMe() {
  if (!Dressing()) return;
  // Drawn once from the game's source, then every surprise is replayable from the seed and its number.
  if (surpriseSeed == 0) surpriseSeed = int64_t(Random::Get().Next() >> 1) | 1;
  // Each surprise gets its own generator, built from the seed and the count so far, so its result
  // does not depend on how many numbers earlier ones drew. The same seed and number repeat the
  // look only while the same items are owned. The unsigned sum may wrap, which is harmless.
  Random draw(uint64_t(surpriseSeed) + uint64_t(surprises) * 0x9E3779B97F4A7C15ull);
  ++surprises;
  const ModeTable& table = contest_->table();
  // Starts empty, so a category with nothing owned, or one absent from the catalogue order, ends
  // up taken off and not left as it was.
  WornLook look{};
  for (int c : table.catalogueOrder) {
    if (c < 0 || c >= kCategoryCount) continue;
    // Owned cards and owned special items share one list, so each has the same chance within its
    // category.
    std::vector<WornChoice> owned;
    for (int p = 0; p < int(contest_->cardLists[size_t(c)].size()); ++p)
      if (contest_->Owns(c, WornChoice::Card(p))) owned.push_back(WornChoice::Card(p));
    for (int p = 0; p < kSpecialCount; ++p)
      if (contest_->Owns(c, WornChoice::Special(p))) owned.push_back(WornChoice::Special(p));
    // The upper bound is exclusive: 5 owned choices draw an index from 0 to 4. For the colour, 3
    // swatches give Range(0, 4), thus 0 to 3, where 0 is the item as designed.
    if (!owned.empty()) look[size_t(c)] = owned[size_t(draw.Range(0, int(owned.size())))];
    // What goes on comes in one of its colours, the design among them.
    if (const auto swatches = SwatchesOf(table, c); !swatches.empty() && !look[size_t(c)].empty())
      look[size_t(c)].colour = draw.Range(0, int(swatches.size()) + 1);
  }
  contest::Play(Sfx::ItemSelect);
  // No list of skipped categories is needed, since only owned choices were drawn.
  ApplyAsOneStep(look, nullptr);
}

// ============================================================================================
// Lookbook
// ============================================================================================

void ContestExtras::LoadLookbook() {
  const Files* files = DataFiles();
  std::string error;
  // This also runs again after a failed save, so the pictures registered by the previous load go
  // first.
  for (const std::string& id : runtimePictures_) contest::RemoveRuntimePicture(id);
  runtimePictures_.clear();
  if (files) lookbook_.Load(*files, [](std::string_view mode) { return FindModeTable(mode) != nullptr; });
  for (const LookbookEntry& e : lookbook_.Looks(ModeName())) {
    if (e.picture.empty() || !files) continue;
    // A picture that cannot be read or decoded costs only the picture: its look stays in the
    // lookbook and is drawn without one.
    auto text = files->ReadText(e.picture, &error, kMaxPictureBytes);
    if (!text) continue;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text->data());
    auto image = Png::Decode(std::span(bytes, text->size()), &error, 512u * 512u);
    if (!image) {
      Log::Warning("lookbook: picture " + e.picture + " unreadable: " + error);
      continue;
    }
    contest::SetRuntimePicture(PictureId(e.picture), *image);
    // This list serves twice: DrawLookbook looks here to see which pictures can be shown, and
    // OnDestroy removes what it names.
    runtimePictures_.push_back(PictureId(e.picture));
  }
  DrawLookbook();
}

void ContestExtras::DrawLookbook() {
  const auto& looks = lookbook_.Looks(ModeName());
  lookbookLooks.clear();
  for (const LookbookEntry& e : looks) lookbookLooks.push_back(e.look);
  // Slots past the last look are hidden, so with 3 looks the slots 0 to 2 show and the rest do
  // not.
  for (int i = 0; lookbookSlots && i < int(lookbookSlots->ChildCount()); ++i) {
    GameObject* slot = lookbookSlots->GetChild(i);
    const bool filled = size_t(i) < looks.size();
    Show(slot, filled);
    if (!filled) continue;
    const LookbookEntry& e = looks[size_t(i)];
    // Tests what was really loaded and not just whether the entry names a file, because that file
    // may have been unreadable.
    const bool pictured =
        std::find(runtimePictures_.begin(), runtimePictures_.end(), PictureId(e.picture)) != runtimePictures_.end();
    Image* picture = contest::ImageOn(Child(slot, 0));
    contest::ShowImage(picture, pictured);
    if (pictured) contest::SetPicture(picture, Sprite{PictureId(e.picture)});
    contest::SetLabel(TextOn(Child(slot, 2)), Language::Format("Look {0}", {std::to_string(i + 1)}));
  }
  contest::SetLabel(lookbookNote, Language::Format("{0} of {1} looks kept", {std::to_string(looks.size()),
                                                                             std::to_string(Lookbook::kMaxPerMode)}));
  Show(lookbookEmptyHint, looks.empty());
}

// Redraws before opening, so the slots match the lookbook as it is now.
void ContestExtras::ShowLookbook(bool on) {
  contest::Play(on ? Sfx::Popin : Sfx::PopOut);
  if (on) DrawLookbook();
  Show(lookbookPanel, on);
}

// The refusals come before the coroutine starts, so the character and the panels are not disturbed
// for a look that cannot be kept. Lookbook::Add still has its own say later, as a frame passes in
// between.
void ContestExtras::KeepLook() {
  if (!Dressing()) return;
  if (lookbook_.Looks(ModeName()).size() >= Lookbook::kMaxPerMode) {
    Say(Language::Tr("Your lookbook is full: remove a look first"));
    return;
  }
  bool any = false;
  for (const WornChoice& w : contest_->Worn()) any = any || !w.empty();
  if (!any) {
    Say(Language::Tr("Put something on first"));
    return;
  }
  const std::string look = EncodeLook(contest_->table(), contest_->CurrentLook());
  const auto& looks = lookbook_.Looks(ModeName());
  // Looks are compared by their encoded text, which includes the mode and what is worn, and the
  // message can then name the slot.
  for (size_t i = 0; i < looks.size(); ++i)
    if (looks[i].look == look) {
      Say(Language::Format("Your lookbook already keeps this look (Look {0})", {std::to_string(i + 1)}));
      return;
    }
  StartCoroutine(KeepLookNow());
}

Routine ContestExtras::KeepLookNow() {
  // The picture is of the character, so whatever stands around her steps aside for the frame it is taken in:
  // the lookbook, the buttons beside her, the top bar and score, the preview button.
  const bool panelShown = lookbookPanel && lookbookPanel->activeSelf();
  std::vector<GameObject*> aside;
  // Only objects that are active now are noted, so bringing them back does not switch on something
  // that was already hidden.
  for (GameObject* o : {dressingTools, contest_->GamePanel, contest_->opp().previewButton})
    if (o && o->activeSelf()) aside.push_back(o);
  // The lookbook panel is kept out of the list above because it returns last, once its slots have
  // been redrawn.
  Show(lookbookPanel, false);
  for (GameObject* o : aside) Show(o, false);
  // Her whole figure, whichever view she is kept from: close up for make-up (or on her way there), she
  // steps back to where she stands for dressing for this one frame, then goes on where she was going.
  GameObject* her = contest_->CharactorMover ? contest_->CharactorMover->gameObject() : nullptr;
  const Vec3 standing = her ? her->localPosition : Vec3{};
  // False when she already stands in the dressing position; then neither her place nor her
  // movement is touched.
  const bool stepBack = her && standing != contest_->DressUpPos;
  if (stepBack) {
    // A move still under way is stopped before her position is set, or it could carry her off
    // before the frame is taken.
    contest_->CharactorMover->Stop();
    her->localPosition = contest_->DressUpPos;
  }
  HideMessage();
  contest::RequestFrameDraw();
  // Everything hidden above must stay hidden until this frame has been drawn. Afterwards the
  // objects may return before the screen is read, since the change shows only in the next drawing.
  co_await EndOfFrame{};
  for (GameObject* o : aside) Show(o, true);
  if (stepBack) {
    her->localPosition = standing;
    // Her old position differs from the one her view calls for if she was on her way when stopped,
    // so the movement is started again from there.
    if (contest_->StandingPosition() != standing) contest_->MoveToStandingPosition();
  }
  LookbookEntry entry;
  entry.look = EncodeLook(contest_->table(), contest_->CurrentLook());
  const Files* files = DataFiles();
  RgbaImage shot;
  // From here on a missing picture is no reason to give up: the entry is then added with an empty
  // picture name.
  if (files && contest::ReadScreen(shot)) {
    RgbaImage small = Thumbnail(shot, kThumbLeft, kThumbTop, kThumbWidth, kThumbHeight, kThumbShrink);
    std::string error;
    // A cut-out with no size is not encoded; the empty result leads to the warning below.
    std::vector<uint8_t> png =
        small.width > 0 ? Png::Encode(small, Png::Channels::Rgb, &error) : std::vector<uint8_t>{};
    const std::string name = lookbook_.NewPictureName();
    if (!png.empty() && files->WriteBytes(name, png, &error)) {
      entry.picture = name;
      contest::SetRuntimePicture(PictureId(name), small);
      runtimePictures_.push_back(PictureId(name));
    } else {
      Log::Warning("lookbook: the look's picture was not kept: " + error);
    }
  }
  std::string error;
  // Copied first because the entry is moved into the lookbook on the next line, while the clean-up
  // still needs the file name.
  const std::string picture = entry.picture;
  const Lookbook::AddResult added = lookbook_.Add(ModeName(), std::move(entry));
  if (added != Lookbook::AddResult::Added) {
    // Not kept: neither is its picture.
    if (!picture.empty() && files) {
      // The picture was written before the lookbook had accepted the look, so a refusal has to
      // undo all three traces: the file, the registered picture and its id in the list.
      files->Delete(picture, &error);
      contest::RemoveRuntimePicture(PictureId(picture));
      std::erase(runtimePictures_, PictureId(picture));
    }
    Say(Language::Tr(added == Lookbook::AddResult::Full          ? "Your lookbook is full: remove a look first"
                     : added == Lookbook::AddResult::AlreadyKept ? "Your lookbook already keeps this look"
                                                                 : "The look could not be kept"));
  } else if (!files || !lookbook_.Save(*files, &error)) {
    Log::Error("lookbook: " + std::string(Lookbook::kFile) + " not written: " + error);
    Say(Language::Tr("The look could not be kept"));
    // What is not on disk is not kept: read back what is.
    LoadLookbook();
  } else {
    contest::Play(Sfx::Purchase);
    Say(Language::Tr("Look kept"));
  }
  // Reached on success and on failure alike. The panel returns only if it was open when the look
  // was kept.
  DrawLookbook();
  Show(lookbookPanel, panelShown);
}

void ContestExtras::WearLook(int32_t slot) {
  if (!Dressing()) return;
  const auto& looks = lookbook_.Looks(ModeName());
  if (slot < 0 || size_t(slot) >= looks.size()) return;
  std::string error;
  // Two stages: the text is parsed first, then matched to this mode's table and card counts. If
  // either fails, look stays empty and error goes to the log.
  auto text = ParseLookText(looks[size_t(slot)].look, error);
  auto look = text ? ResolveLook(contest_->table(), *text, Cards(), error) : std::nullopt;
  if (!look) {
    Log::Warning("lookbook: look " + std::to_string(slot) + " of " + ModeName() + " unreadable: " + error);
    Say(Language::Tr("This look can no longer be worn"));
    return;
  }
  // Items locked again since (a damaged save) are left out; the rest goes on.
  std::vector<int> skipped;
  contest::Play(Sfx::ItemSelect);
  // The kept look replaces the whole outfit, so categories it leaves empty are taken off. Refused
  // ones are collected for the message below.
  ApplyAsOneStep(look->worn, &skipped);
  Show(lookbookPanel, false);
  if (!skipped.empty())
    Say(std::to_string(skipped.size()) + (skipped.size() == 1 ? " item is" : " items are") + " locked and stayed off");
}

// Removal takes two steps: the slot waits in forgetSlot until ConfirmForgetLook or
// CancelForgetLook sets it back to -1.
void ContestExtras::AskToForgetLook(int32_t slot) {
  if (slot < 0 || size_t(slot) >= lookbook_.Looks(ModeName()).size()) return;
  forgetSlot = slot;
  contest::SetLabel(forgetText, Language::Format("Remove Look {0} from your lookbook?", {std::to_string(slot + 1)}));
  HideMessage();
  contest::Play(Sfx::Popin);
  Show(forgetPanel, true);
}

void ContestExtras::CancelForgetLook() {
  forgetSlot = -1;
  contest::Play(Sfx::PopOut);
  Show(forgetPanel, false);
}

void ContestExtras::ConfirmForgetLook() {
  // The slot is copied before the field is cleared. A confirmation with nothing pending passes -1
  // on, which ForgetLook ignores.
  const int32_t slot = forgetSlot;
  forgetSlot = -1;
  Show(forgetPanel, false);
  ForgetLook(slot);
}

void ContestExtras::ForgetLook(int32_t slot) {
  LookbookEntry removed;
  // The removed entry is handed back because its picture name is needed after it has left the
  // lookbook.
  if (slot < 0 || !lookbook_.Remove(ModeName(), size_t(slot), &removed)) return;
  const Files* files = DataFiles();
  std::string error;
  // The lookbook is saved before the picture is deleted. If the save fails, the reload brings the
  // look back and its picture file is still there.
  if (!files || !lookbook_.Save(*files, &error)) {
    Log::Error("lookbook: " + std::string(Lookbook::kFile) + " not written: " + error);
    LoadLookbook();
    return;
  }
  if (!removed.picture.empty()) {
    files->Delete(removed.picture, &error);
    contest::RemoveRuntimePicture(PictureId(removed.picture));
    std::erase(runtimePictures_, PictureId(removed.picture));
  }
  contest::Play(Sfx::PopOut);
  DrawLookbook();
}

// ============================================================================================
// Looks from pictures
// ============================================================================================

void ContestExtras::OpenLookFile(std::string path) {
  if (!contest_) return;
  LookFileCheck check = CheckLookFile(path);
  // The checks run from general to specific: a readable look, then the right mode, then a match
  // with this mode's items. Only a look that passes all three replaces the current offer.
  if (!check.text) {
    Say(check.message);
    return;
  }
  const auto& text = check.text;
  if (text->mode != ModeName()) {
    // It waits for its own style: opening a contest there offers it, as the message says.
    HoldLookFor(path, text->mode);
    Say(Language::Format("This look is from the {0} style: open it there to wear it", {LookStyleName(text->mode)}));
    return;
  }
  std::string error;
  auto look = ResolveLook(contest_->table(), *text, Cards(), error);
  if (!look) {
    Log::Warning("look from " + path + " refused: " + error);
    Say(Language::Tr("The look in this picture is damaged"));
    return;
  }
  OfferLook(*look);
}

// An offer goes through two stages, marked by offerWorn_: first the question whether to wear it,
// then the list of what is still locked. A new look overwrites an earlier offer completely.
void ContestExtras::OfferLook(const Look& look) {
  offered_ = look;
  hasOffer_ = true;
  offerWorn_ = false;
  offeredLook = EncodeLook(contest_->table(), look);
  offeredLocked.clear();
  offeredLockedCategories_.clear();
  for (int c = 0; c < kCategoryCount; ++c) {
    const WornChoice& w = look.worn[size_t(c)];
    // Empty categories are not counted as locked. The two lists are filled together so that an
    // index means the same item in both.
    if (!w.empty() && !contest_->Owns(c, w)) {
      offeredLockedCategories_.push_back(c);
      offeredLocked.push_back(contest_->table().categories[size_t(c)].name);
    }
  }
  DrawOffer();
  contest::Play(Sfx::Popin);
  Show(lookOfferPanel, true);
}

void ContestExtras::DrawOffer() {
  std::string locked;
  // The first name brings its own leading space, since the sentences have none after the colon:
  // two names A and B become " A, B" and read "To unlock: A, B."
  for (size_t i = 0; i < offeredLocked.size(); ++i) locked += (i ? ", " : " ") + CategoryLabel(offeredLocked[i]);
  std::string text;
  if (!offerWorn_) {
    // Only filled categories count: with 5 items of which 2 are locked, the text says 3 of 5.
    int items = 0;
    for (const WornChoice& w : offered_.worn) items += w.empty() ? 0 : 1;
    text = Language::Format("Wear this look? {0} of {1} items are yours.",
                            {std::to_string(items - int(offeredLocked.size())), std::to_string(items)});
    if (!offeredLocked.empty()) text += " " + Language::Format("To unlock:{0}.", {locked});
  } else {
    text = Language::Format("Still locked:{0}.", {locked});
  }
  contest::SetLabel(lookOfferText, text);
  Show(lookOfferWear, !offerWorn_);
  Show(lookOfferUnlock, offerWorn_ && !offeredLocked.empty());
}

void ContestExtras::WearOfferedLook() {
  if (!hasOffer_ || !Dressing()) return;
  // Only what she owns goes on; the locked items stay offered for unlocking.
  WornLook owned = offered_.worn;
  // Locked categories keep what she wears now. Leaving the offered choice in would be refused by
  // PutOn, and an empty one would undress her there.
  for (int c : offeredLockedCategories_) owned[size_t(c)] = contest_->Worn()[size_t(c)];
  contest::Play(Sfx::ItemSelect);
  // Record runs inside this call while offerWorn_ is still false, so it leaves the panel alone;
  // the lines below decide whether the offer closes or moves to its second stage.
  ApplyAsOneStep(owned, nullptr);
  offerWorn_ = true;
  if (offeredLocked.empty()) {
    CloseLookOffer();
  } else {
    DrawOffer();
  }
}

void ContestExtras::UnlockOfferedItem() {
  if (!hasOffer_ || !offerWorn_ || offeredLockedCategories_.empty() || !Dressing()) return;
  // Special items open on the end screen only, so the next wardrobe card is the one offered.
  const auto next = std::find_if(offeredLockedCategories_.begin(), offeredLockedCategories_.end(),
                                 [this](int c) { return offered_.worn[size_t(c)].kind == WornChoice::Kind::Card; });
  // Only special items are left, and they cannot be opened from the wardrobe, so the offer ends
  // with a hint.
  if (next == offeredLockedCategories_.end()) {
    CloseLookOffer();
    Say(Language::Tr("Special items unlock on the end screen"));
    return;
  }
  // Category and choice are copied out of the lists, because wearing the card raises Dressed, and
  // Record may then erase the very element that next points to.
  const int c = *next;
  const WornChoice w = offered_.worn[size_t(c)];
  // Only the panel is hidden. hasOffer_ and offerWorn_ stay set, which lets Record bring the panel
  // back once the item is worn.
  Show(lookOfferPanel, false);
  // The wardrobe's own unlock: the category opens and its card asks for coins or a video as a tap would.
  contest_->TapCard(c, w.position);
}

// Emptying the lists matters beyond the panel: Record would otherwise go on giving later wears the
// colours of this look.
void ContestExtras::CloseLookOffer() {
  Show(lookOfferPanel, false);
  hasOffer_ = false;
  offerWorn_ = false;
  offeredLook.clear();
  offeredLocked.clear();
  offeredLockedCategories_.clear();
}

// ============================================================================================
// Judging and the score card
// ============================================================================================

void ContestExtras::OnJudgingStarted() {
  // Set once and not cleared here, so undo, surprises, the lookbook's changes of clothes and newly
  // opened looks stay off through the end screen.
  judged_ = true;
  Show(lookbookPanel, false);
  Show(forgetPanel, false);
  forgetSlot = -1;
  Show(lookOfferPanel, false);
  // Returning players may watch at double speed: every step, in order, at half the time.
  if (PlayerSettings::FasterJudging() && PlayerSettings::HasJudged(ModeName())) {
    Time::SetTimeScale(PlayerSettings::kFasterJudgingSpeed);
    // Remembers that the speed was changed here, so RestoreSpeed resets the time scale only in
    // that case and a second call does nothing.
    speedSet_ = true;
    judgingSpeed = PlayerSettings::kFasterJudgingSpeed;
  }
}

void ContestExtras::RestoreSpeed() {
  if (!speedSet_) return;
  Time::SetTimeScale(1);
  speedSet_ = false;
  judgingSpeed = 1;
}

void ContestExtras::OnJudgingEnded() {
  // Normal speed returns before the score card is built. The mark that follows is what makes the
  // faster toggle and the double speed available in later contests of this mode.
  RestoreSpeed();
  PlayerSettings::MarkJudged(ModeName());
  OpenBest open;
  const ContestController& c = *contest_;
  for (int cat = 0; cat < kCategoryCount; ++cat) {
    open.worn[size_t(cat)] = c.wornValues[size_t(cat)];
    // The best score the player could have worn, from owned items only: with owned cards at 300
    // and 500 and a locked one at 900 the result is 500. It stays 0 if nothing is owned.
    int32_t best = 0;
    const auto& scores = c.scoreTables[size_t(cat)];
    // The card list and the score table may differ in length, so the loop stops at the shorter
    // one.
    for (int p = 0; p < int(c.cardLists[size_t(cat)].size()) && p < int(scores.size()); ++p)
      if (c.Owns(cat, WornChoice::Card(p))) best = std::max(best, scores[size_t(p)]);
    for (int p = 0; p < kSpecialCount && p < int(c.SpecialScore.size()); ++p)
      if (c.Owns(cat, WornChoice::Special(p))) best = std::max(best, c.SpecialScore[size_t(p)]);
    open.best[size_t(cat)] = best;
  }
  scoreCard = BuildScoreCard(c.table(), c.judged(), open);
  // The colour she wore is part of the look the judges saw (it scores as the card does).
  for (ScoreCardRow& row : scoreCard.rows) {
    // A row that matches no category keeps its label as it is, as does an item whose colour has no
    // name.
    const int cat = FindCategory(c.table(), row.category);
    if (cat < 0) continue;
    const std::string colour = ColourName(c.table(), cat, c.Worn()[size_t(cat)].colour);
    if (!colour.empty()) row.label += " · " + colour;
  }
  DrawScoreCard();
  Show(scoreCardButton, true);
}

void ContestExtras::DrawScoreCard() {
  // The children of a row are its columns: label, player, opponent, difference. Drawing ends at
  // the first row object that is missing, even if the card has more rows.
  for (size_t i = 0; scoreCardRows && i < scoreCard.rows.size(); ++i) {
    GameObject* row = scoreCardRows->GetChild(int(i));
    if (!row) break;
    const ScoreCardRow& r = scoreCard.rows[i];
    contest::SetLabel(TextOn(Child(row, 0)), r.label);
    contest::SetLabel(TextOn(Child(row, 1)), Language::Number(r.player));
    contest::SetLabel(TextOn(Child(row, 2)), Language::Number(r.opponent));
    contest::SetLabel(TextOn(Child(row, 3)), Signed(r.difference));
  }
  contest::SetLabel(scoreCardSummary, ScoreCardSummary(scoreCard));
}

void ContestExtras::ShowScoreCard(bool on) {
  contest::Play(on ? Sfx::Popin : Sfx::PopOut);
  // Before the judging has produced a card, ready keeps the panel closed even when it is asked to
  // open.
  Show(scoreCardPanel, on && scoreCard.ready);
}

void ContestExtras::ToggleFaster() {
  // The setting is read when a judging starts, so changing it during one leaves the current speed
  // alone.
  PlayerSettings::SetFasterJudging(!PlayerSettings::FasterJudging());
  contest::Play(Sfx::Btn);
  Show(Child(fasterToggle, 0), PlayerSettings::FasterJudging());
}

// ============================================================================================
// Small helpers
// ============================================================================================

void ContestExtras::Say(const std::string& text) {
  // A new message replaces the one showing and starts its time afresh.
  lastMessage = text;
  contest::SetLabel(messageText, text);
  Show(messagePanel, true);
  // The deadline is kept in ticks of the real clock, the same clock Update compares it with.
  messageUntil_ = Engine::Get().clock().realTicks() + SecondsToTicks(messageSeconds);
}

void ContestExtras::HideMessage() {
  Show(messagePanel, false);
  messageUntil_ = 0;
}

// ---- registration ----

SD_REGISTER(ScoreCardRow) {
  // The quoted names are independent of the C++ members: renaming a member leaves the registered
  // name unchanged, so anything that refers to it by that name keeps working.
  t.Field("category", &ScoreCardRow::category)
      .Field("label", &ScoreCardRow::label)
      .Field("player", &ScoreCardRow::player)
      .Field("opponent", &ScoreCardRow::opponent)
      .Field("difference", &ScoreCardRow::difference);
}

SD_REGISTER(ScoreCard) {
  t.Field("ready", &ScoreCard::ready)
      .Field("rows", &ScoreCard::rows)
      .Field("playerTotal", &ScoreCard::playerTotal)
      .Field("opponentTotal", &ScoreCard::opponentTotal)
      .Field("won", &ScoreCard::won)
      .Field("decidedBy", &ScoreCard::decidedBy)
      .Field("couldHaveWon", &ScoreCard::couldHaveWon)
      .Field("couldHaveGained", &ScoreCard::couldHaveGained);
}

// Besides the scene's objects, this registers state kept as plain values, such as undoSteps,
// wornLook and lastMessage. Start connects only the undo, redo, surprise and slot buttons in code;
// the remaining operations are offered here by name, which is why they check their own
// preconditions.
SD_REGISTER(ContestExtras) {
  t.Field("undoBtn", &ContestExtras::undoBtn)
      .Field("redoBtn", &ContestExtras::redoBtn)
      .Field("surpriseBtn", &ContestExtras::surpriseBtn)
      .Field("dressingTools", &ContestExtras::dressingTools)
      .Field("lookbookPanel", &ContestExtras::lookbookPanel)
      .Field("lookbookSlots", &ContestExtras::lookbookSlots)
      .Field("lookbookNote", &ContestExtras::lookbookNote)
      .Field("lookbookEmptyHint", &ContestExtras::lookbookEmptyHint)
      .Field("forgetPanel", &ContestExtras::forgetPanel)
      .Field("forgetText", &ContestExtras::forgetText)
      .Field("scoreCardButton", &ContestExtras::scoreCardButton)
      .Field("scoreCardPanel", &ContestExtras::scoreCardPanel)
      .Field("scoreCardRows", &ContestExtras::scoreCardRows)
      .Field("scoreCardSummary", &ContestExtras::scoreCardSummary)
      .Field("fasterToggle", &ContestExtras::fasterToggle)
      .Field("lookOfferPanel", &ContestExtras::lookOfferPanel)
      .Field("lookOfferText", &ContestExtras::lookOfferText)
      .Field("lookOfferWear", &ContestExtras::lookOfferWear)
      .Field("lookOfferUnlock", &ContestExtras::lookOfferUnlock)
      .Field("messagePanel", &ContestExtras::messagePanel)
      .Field("messageText", &ContestExtras::messageText)
      .Field("messageSeconds", &ContestExtras::messageSeconds)
      .Field("scoreCard", &ContestExtras::scoreCard)
      .Field("undoSteps", &ContestExtras::undoSteps)
      .Field("redoSteps", &ContestExtras::redoSteps)
      .Field("surpriseSeed", &ContestExtras::surpriseSeed)
      .Field("surprises", &ContestExtras::surprises)
      .Field("lookbookLooks", &ContestExtras::lookbookLooks)
      .Field("forgetSlot", &ContestExtras::forgetSlot)
      .Field("offeredLook", &ContestExtras::offeredLook)
      .Field("offeredLocked", &ContestExtras::offeredLocked)
      .Field("wornLook", &ContestExtras::wornLook)
      .Field("lastMessage", &ContestExtras::lastMessage)
      .Field("judgingSpeed", &ContestExtras::judgingSpeed)
      .Op("Undo", &ContestExtras::Undo)
      .Op("Redo", &ContestExtras::Redo)
      .Op("SurpriseMe", &ContestExtras::SurpriseMe)
      .Op("ShowLookbook", &ContestExtras::ShowLookbook)
      .Op("KeepLook", &ContestExtras::KeepLook)
      .Op("WearLook", &ContestExtras::WearLook)
      .Op("ForgetLook", &ContestExtras::ForgetLook)
      .Op("AskToForgetLook", &ContestExtras::AskToForgetLook)
      .Op("ConfirmForgetLook", &ContestExtras::ConfirmForgetLook)
      .Op("CancelForgetLook", &ContestExtras::CancelForgetLook)
      .Op("OpenLookFile", &ContestExtras::OpenLookFile)
      .Op("WearOfferedLook", &ContestExtras::WearOfferedLook)
      .Op("UnlockOfferedItem", &ContestExtras::UnlockOfferedItem)
      .Op("CloseLookOffer", &ContestExtras::CloseLookOffer)
      .Op("ShowScoreCard", &ContestExtras::ShowScoreCard)
      .Op("ToggleFaster", &ContestExtras::ToggleFaster);
}

}  // namespace sd
