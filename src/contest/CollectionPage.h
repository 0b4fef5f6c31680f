// The collection page, one style at a time: every card of the style's categories, owned or not, with how a
// locked one unlocks, the special items won, and the style's contests. On the main menu the arrows go
// through the styles; in a contest the page shows the contest's own style.
//
// A card tapped on the page: on the main menu, the style's contest opens with it worn (or, when it is
// locked, with its wardrobe unlock asking for coins or a video); in a contest the same happens there and
// then. A style still locked on the style screen sends the player there first. The page also keeps the
// style's figures: in a contest, every judging that ends counts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "contest/Collection.h"
#include "contest/Look.h"
#include "platform/engine/AssetRefs.h"
#include "platform/engine/GameObject.h"

namespace sd {

class ContestController;
class Image;
class Text;

class CollectionPage : public Component {
 public:
  // ---- scene references ----
  GameObject* page = nullptr;         // the panel, shown while the page is open
  GameObject* styleArrows = nullptr;  // shown on the main menu only
  Text* title = nullptr;
  Text* figures = nullptr;   // contests played and won, the best total, the stars
  Text* gathered = nullptr;  // cards and special items owned of all
  Text* categoryLabel = nullptr;
  // Fifteen slots; each slot's children: its icon (Image), its lock badge, its label (Text).
  GameObject* cardSlots = nullptr;
  // Six slots, the same children.
  GameObject* specialSlots = nullptr;
  Text* note = nullptr;
  GameObject* loadingPanel = nullptr;  // the screen's loading bar, on the way to a contest
  Image* fillBar = nullptr;
  float loadingSeconds = 2;

  // ---- state (the runner reads it by field path) ----
  std::string style;     // the controller name of the style shown
  int32_t category = 0;  // the category shown, by value
  int32_t cardsOwned = 0;
  int32_t cardsTotal = 0;
  int32_t specialsWon = 0;
  std::vector<int32_t> ownedByCategory;  // by category value
  std::vector<int32_t> cardsByCategory;
  int32_t played = 0;
  int32_t won = 0;
  int32_t bestTotal = 0;
  int32_t stars = 0;
  std::string lastMessage;

  // ---- operations ----
  void Open();
  void OpenStyle(std::string controller);
  void Close();
  void NextStyle();
  void PreviousStyle();
  void NextCategory();
  void PreviousCategory();
  void ShowCategory(int32_t value);
  void TapCard(int32_t position);
  void TapSpecial(int32_t position);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  const ModeTable* Table() const;
  // The registered styles in the style screen's card order.
  static std::vector<const ModeTable*> Styles();
  void StepStyle(int by);
  void StepCategory(int by);
  void Draw();
  void Say(const std::string& text);
  void OnJudgingEnded();
  // Wears or unlocks a card (or puts on a special item) in the contest on screen.
  void UseInContest(int c, WornChoice choice);
  void GoToContest(const ModeTable& table, int c, WornChoice choice);
  void SaveFile();

  ContestController* contest_ = nullptr;
  Collection collection_;
  OwnedCards owned_;
  bool loaded_ = false;
  bool judged_ = false;  // the judging has started: dressing is over
};

}  // namespace sd
