// The contest's extras, written once for every mode and reading the mode from the contest's controller:
// the judges' score card, undo and redo of dressing, surprise me, the lookbook, looks opened from pictures
// and faster judging for returning players. Each is the player's choice and none of them changes a score,
// a price, a reward, a timing of the contest or the save file.
//
// Sections of ContestExtras.cpp: lifecycle · undo and redo · surprise me · lookbook · looks from pictures
// · judging and the score card · small helpers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "contest/DressingHistory.h"
#include "contest/Look.h"
#include "contest/Lookbook.h"
#include "contest/ScoreCard.h"
#include "platform/engine/AppEvents.h"
#include "platform/engine/AssetRefs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace sd {

class Button;
class ContestController;
class Image;
class Text;

class ContestExtras : public Component {
 public:
  // ---- scene references (each may be left unset) ----
  Button* undoBtn = nullptr;
  Button* redoBtn = nullptr;
  Button* surpriseBtn = nullptr;
  GameObject* dressingTools = nullptr;  // the buttons beside the character, out of the lookbook's pictures
  GameObject* lookbookPanel = nullptr;
  // Twelve slots; each slot's children: its picture (Image), its remove button, its label (Text).
  GameObject* lookbookSlots = nullptr;
  Text* lookbookNote = nullptr;
  GameObject* lookbookEmptyHint = nullptr;  // how to fill the book, shown while it holds no look
  GameObject* forgetPanel = nullptr;        // asks before a kept look is removed
  Text* forgetText = nullptr;
  GameObject* scoreCardButton = nullptr;  // shown on the result screen once the judging is over
  GameObject* scoreCardPanel = nullptr;
  // Seventeen rows; each row's children: category, mine, theirs, difference (Text).
  GameObject* scoreCardRows = nullptr;
  Text* scoreCardSummary = nullptr;
  GameObject* fasterToggle = nullptr;  // shown once the mode has been judged; its first child is the tick
  GameObject* lookOfferPanel = nullptr;
  Text* lookOfferText = nullptr;
  // One button at a time: wear what is owned, then unlock what is still locked, one item after another.
  GameObject* lookOfferWear = nullptr;
  GameObject* lookOfferUnlock = nullptr;
  GameObject* messagePanel = nullptr;
  Text* messageText = nullptr;
  float messageSeconds = 2.5f;

  // ---- state (the runner reads it by field path) ----
  ScoreCard scoreCard;
  int32_t undoSteps = 0;  // how many undos are possible now
  int32_t redoSteps = 0;
  int64_t surpriseSeed = 0;  // 0: drawn from the game's random source at the first surprise
  int32_t surprises = 0;
  std::vector<std::string> lookbookLooks;  // this mode's kept looks, as look texts
  int32_t forgetSlot = -1;                 // the kept look the removal question is about, or -1
  std::string offeredLook;                 // the look opened from a picture, as text
  std::vector<std::string> offeredLocked;  // its items the player does not own yet (category names)
  std::string wornLook;                    // what she wears now, as a look text
  std::string lastMessage;
  float judgingSpeed = 1;

  // ---- operations ----
  void Undo();
  void Redo();
  void SurpriseMe();
  void ShowLookbook(bool on);
  void KeepLook();
  void WearLook(int32_t slot);
  // Removes kept look `slot` and its picture at once.
  void ForgetLook(int32_t slot);
  // What a slot's remove button does: asks first; the answer is ConfirmForgetLook or CancelForgetLook.
  void AskToForgetLook(int32_t slot);
  void ConfirmForgetLook();
  void CancelForgetLook();
  void OpenLookFile(std::string path);
  void WearOfferedLook();
  void UnlockOfferedItem();
  void CloseLookOffer();
  void ShowScoreCard(bool on);
  void ToggleFaster();

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Where the lookbook's picture of a kept look is cut from, in pixels of the drawn frame: around the
  // character as she stands for dressing, her whole figure (she steps back there for the frame when the
  // make-up view has her close).
  static constexpr int kThumbLeft = 324, kThumbTop = 224, kThumbWidth = 632, kThumbHeight = 1120;
  static constexpr int kThumbShrink = 4;  // 158 × 280 pixels

 private:
  bool Dressing() const;
  void Record();
  void RefreshUndo();
  // Puts on `target` category by category; the categories it could not put on go to `skipped`.
  void Apply(const WornLook& target, std::vector<int>* skipped);
  void ApplyAsOneStep(const WornLook& target, std::vector<int>* skipped);
  void Say(const std::string& text);
  void HideMessage();
  Routine KeepLookNow();
  void LoadLookbook();
  void DrawLookbook();
  void OfferLook(const Look& look);
  void DrawOffer();
  void OnJudgingStarted();
  void OnJudgingEnded();
  void DrawScoreCard();
  void RestoreSpeed();
  std::string ModeName() const;
  CardCounts Cards() const;

  ContestController* contest_ = nullptr;
  DressingHistory history_;
  Lookbook lookbook_;
  std::vector<std::string> runtimePictures_;
  std::vector<int> offeredLockedCategories_;
  Look offered_;
  bool hasOffer_ = false;
  bool offerWorn_ = false;  // the owned part of the offered look is on
  bool applying_ = false;
  bool judged_ = false;  // the judging has started: dressing is over
  bool speedSet_ = false;
  int64_t messageUntil_ = 0;  // real ticks
};

}  // namespace sd
