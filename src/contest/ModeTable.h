// What one outfit mode is, as data: its eighteen wardrobe categories and their bindings, the orders in
// which set-up gathers them, the opponent is dressed and the judging scores them, and the few details in
// which the modes' contests differ. The contest machinery (ContestController) is written once and reads
// everything mode-specific from here; a new mode is a new table, a small controller class and a scene.
//
// Sections: constants and small enums · CategoryBinding · ModeTable · look-ups and checks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace sd {

class SaveData;
using LockList = std::vector<bool>;  // as shell/SaveData.h has it

inline constexpr int kCategoryCount = 18;
// Every score table has fifteen entries, so a category holds at most fifteen cards.
inline constexpr int kMaxCards = 15;
// Each special array (wardrobe and end-screen cards) holds six cards.
inline constexpr int kSpecialCount = 6;
// `SpecialScore` has eight entries; positions 6 and 7 belong to no card.
inline constexpr int kSpecialScoreCount = 8;
inline constexpr int kJudgingSteps = 17;

// Where the character stands while a category is chosen.
enum class View { MakeUp, DressUp, Third };

// The five sets of score values (one row of the score tables each).
enum class ScoreRow { Dress, Hair, Shoes, Accessory, MakeUp };
// The fifteen values of a row, by card position.
const std::array<int32_t, kMaxCards>& ScoreValues(ScoreRow row);
// `SpecialScore`: the six special items by card position, then two entries no card uses.
const std::array<int32_t, kSpecialScoreCount>& SpecialScoreValues();

// The required four: the categories that must be dressed before the preview button shows.
enum class Required { None, Dress, Hair, Lips, Necklace };

// One wardrobe category of a mode. Every name is the field name that the scene data and the runner use.
struct CategoryBinding {
  const char* name;        // enumeration value name ("LipStick")
  const char* scroller;    // scroller panel, in the UI record
  const char* cardList;    // card list, in the controller
  const char* lockList;    // lock list, in the mode's lock record of SaveData
  const char* scoreTable;  // score table, in the controller
  const char* pictures;    // picture table, in the controller
  const char* icons;       // separate icon table, or nullptr when the pictures are the icons
  View view;
  const char* wornValue;     // in the controller
  const char* wornImage;     // in the UI record
  const char* defaultImage;  // in the UI record, or nullptr
  const char* specialImage;  // in the UI record, or nullptr
  const char* oppoValue;     // in the controller, or nullptr (the background has none)
  const char* oppoImage;     // in the opponent record, or nullptr
  ScoreRow scores;
  Required required;
  // Taking the item off puts the first picture of the table back instead of hiding the worn image
  // (the background: the character never stands in front of nothing).
  bool takeOffShowsFirstPicture;
};

// A list of categories in some order, written with a mode's enumeration names and kept by value:
//   Order(E::Dress, E::Hair, ...). A list of the wrong length does not compile where it is used.
template <class... E>
constexpr std::array<int, sizeof...(E)> Order(E... categories) {
  return {static_cast<int>(categories)...};
}

// The wardrobe's declaration orders, the same in every mode but for the run of seven categories between the
// blush and the purse, which is the mode's own: set-up and the cards, pictures, worn and opponent values
// follow WardrobeOrder, as do (with a run of their own) the scroller panels and the worn and opponent images;
// the score tables follow ScoreTableOrder.
template <class E>
constexpr std::array<int, kCategoryCount> WardrobeOrder(const std::array<E, 7>& run) {
  return Order(E::Dress, E::Hair, E::LipStick, E::Eye, E::EyeBrow, E::EyeShade, E::Highlighter, E::Blush, run[0],
               run[1], run[2], run[3], run[4], run[5], run[6], E::Purse, E::Shoes, E::BG);
}
template <class E>
constexpr std::array<int, kCategoryCount> ScoreTableOrder(const std::array<E, 7>& run) {
  return Order(E::Dress, E::Hair, E::Shoes, E::BG, E::LipStick, E::Eye, E::EyeBrow, E::EyeShade, E::Highlighter,
               E::Blush, run[0], run[1], run[2], run[3], run[4], run[5], run[6], E::Purse);
}

// The details of the judging that differ between modes.
struct JudgingDetails {
  // Show the judging panel's first child with the player's move to the centre (false: at her first step,
  // one step delay later).
  bool markWithMoveToCentre = true;
  bool cheerAtOpponentFirstStep = false;
  bool hideJudgingPanelAtComparison = true;
};

// Where a few fields sit in a mode's declarations (and so in the runner's and the scene data's field order).
struct DeclarationDetails {
  // Name of the green tick picture field ("GreenTickSprites"; two modes spell it "greenTickSprites").
  const char* greenTickField = "GreenTickSprites";
  // UI record: `RewardPanenl` right after `levelComplete` (false: after `levelWin`).
  bool rewardPanelAfterLevelComplete = false;
  // Controller: `CanShowAdRewardedEnd` right before `CanShowAd` (false: right after it).
  bool rewardedEndBeforeCanShowAd = false;
  // Opponent record: `hot` before `perfect` (false: `perfect`, then `hot`).
  bool hotBeforePerfect = false;
};

// A mode's lock record in the save file: its key, its place among the modes' records, and the order of its
// lists (the categories' lock lists by category value, then "specialItemLocked"). The lists' names are
// the categories' `lockList` names. `lockList(save, name)` finds a list of the record.
struct LockRecordBinding {
  const char* key = nullptr;  // "casualProps"
  int position = -1;          // the records follow "Coins" by position; a new mode takes the next free one
  std::array<int, kCategoryCount> order{};
  explicit operator bool() const { return key != nullptr; }
  // The list of that name in the record `save` keeps for this mode, or nullptr.
  LockList* operator()(SaveData& save, std::string_view name) const;
};

// The mode's card on the mode-selection screen.
struct ModeCard {
  const char* name = "";          // the card's object on the screen (the runner taps ".../Content/<name>")
  int position = -1;              // card position, the index of the card's entry in the mode cards' lock list
  int32_t price = 0;              // coins; 0: open from the start
  const char* title = "";         // written on the card's plate, in the player's language
  const char* picture = nullptr;  // the card's own art (its plate left blank), or nullptr for the shared art
};

struct ModeTable {
  const char* scene;         // the scene that holds the controller ("CasualMode", "LehngaMode")
  const char* controller;    // registered controller name ("CasualMode", "LehngaScript")
  const char* uiRecord;      // "CasualUiElements"
  const char* oppRecord;     // "CasualOpponent"
  const char* categoryEnum;  // "CasualSelectedItem"
  const char* style;         // the style as mode selection names it, for messages ("Indian Lehnga")
  const char* art;           // the mode's picture folder: "<art>/<category>/NN" ("casual")
  std::array<CategoryBinding, kCategoryCount> categories;  // by category value
  // Set-up gathers the categories in this order; the opponent is dressed in it too, without the background.
  std::array<int, kCategoryCount> catalogueOrder;
  // Declaration orders of the controller's score tables and of the records' per-category references
  // (scroller panels, worn images, opponent images). They only order the registered fields.
  std::array<int, kCategoryCount> scoreOrder;
  std::array<int, kCategoryCount> elementOrder;
  // The judging's seventeen steps; the first step also adds the background's worn value for the player.
  std::array<int, kJudgingSteps> judgingOrder;
  JudgingDetails judging;
  // First wait of the wear particle, in seconds (the special-item particle always waits 0.1 s).
  float particleFirstWait = 0.1f;
  DeclarationDetails declarations;
  // The mode's lock record.
  LockRecordBinding lockList;
  ModeCard card;
};

// One of the twelve categories every mode has (LipStick, Eye, EyeBrow, EyeShade, Highlighter, Blush, Dress,
// Hair, NeckLace, Purse, Shoes, BG), with the bindings and field names it has in every mode.
const CategoryBinding& SharedCategory(std::string_view name);
// A mode's own accessory: scored from the accessory row, no default or special image, none of the
// required four; taking it off hides its worn image.
constexpr CategoryBinding Accessory(const char* name, const char* scroller, const char* cardList, const char* lockList,
                                    const char* scoreTable, const char* pictures, const char* icons, View view,
                                    const char* wornValue, const char* wornImage, const char* oppoValue,
                                    const char* oppoImage) {
  return {
      name,    scroller, cardList,  lockList,  scoreTable,          pictures,       icons, view, wornValue, wornImage,
      nullptr, nullptr,  oppoValue, oppoImage, ScoreRow::Accessory, Required::None, false};
}

// The names of a mode's own accessory where they differ from the standard ones (StandardAccessory).
struct AccessoryNames {
  bool icons = false;               // the cards show an icon table of their own, X + "IconsSprites"
  const char* iconTable = nullptr;  // ... under another name (implies icons)
  const char* lockList = nullptr;   // the lock list's name in the save file, where it is not x + "Locked"
};
// A mode's own accessory X with the standard field names of its category name: X + "Scroller", "List",
// "Score", "Sprites", "Value" and "Image", "oppo" + X + "Value" and "Image", and the lock list x + "Locked" (x:
// X with a lower-case first letter). The names the save file and the scenes spell otherwise are given in
// `names`, exactly as they are there.
CategoryBinding StandardAccessory(const char* name, View view, AccessoryNames names = {});

// Character positions, in the character's parent's space; the same in every mode. The depth is the distance
// from the stage's camera plane (kStageCameraDistance away from depth 0, where the judging stands): the
// make-up view comes close enough for the face to fill half the screen's width, the dress-up view stands
// back far enough to show the whole figure above the wardrobe.
inline constexpr Vec3 kMakeUpPos{-12, -600, -996};
inline constexpr Vec3 kDressUpPos{100, -100, 400};
inline constexpr Vec3 kThirdViewPos{50, 10, 400};
inline constexpr float kStageCameraDistance = 1450;

// The tables of the modes the game registered (SD_REGISTER_CONTEST_MODE adds each once), so a mode can
// name another: a look opened from a picture of another style says which style it is from.
// Also registers the mode's lock record with the save, and gives every scene the variables
// "${ModeCount}" (how many modes there are) and "${ModeCards}" (each card's overrides by card position: its
// name, price, picture and title) that the mode-selection screen makes its cards from. Returns false (and logs) for a
// table that CheckTable finds unsound or whose names, record or card position another registered mode has.
bool RegisterModeTable(const ModeTable& table);
// The registered table whose controller is `controller`, or nullptr.
const ModeTable* FindModeTable(std::string_view controller);
// The registered table whose scene is `scene`, or nullptr.
const ModeTable* FindModeTableByScene(std::string_view scene);
// Every registered table, by card position.
const std::vector<const ModeTable*>& RegisteredModeTables();
// The names of the lock lists of a table's record, in the file's order.
std::vector<std::string> LockListNames(const ModeTable& table);

// Category value of the enumeration name `name` in `table`, or -1.
int FindCategory(const ModeTable& table, std::string_view name);
// Checks a table for what the machinery relies on (each order a permutation, names unique and present,
// lock lists that exist in the save record, the required four bound once each). Empty when sound.
std::vector<std::string> CheckTable(const ModeTable& table);

// The special items, by card position (the same in every mode).
enum class SpecialSelectedItem : int32_t { Dress = 0, NeckLace = 1, Purse = 2, Hair = 3, LipStick = 4, Eye = 5 };
struct SpecialBinding {
  SpecialSelectedItem item;
  const char* category;  // enumeration value name of the category it fills
};
// Card position p -> the special item and its category: Dress, Purse, NeckLace, Hair, LipStick, Eye.
const std::array<SpecialBinding, kSpecialCount>& SpecialCards();
// Card position of a special item (the inverse of SpecialCards), or -1 for a value outside the enum.
int SpecialCardPosition(SpecialSelectedItem item);

}  // namespace sd
