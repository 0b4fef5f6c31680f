// The saree mode as data: the lehnga's categories, field names, views and orders, with the saree's own
// names and lock record and the few details in which it differs.
#include "contest/ContestRegistration.h"
#include "contest/modes/LehngaScript.h"
#include "contest/modes/SareeMode.h"

namespace sd {

const ModeTable& SareeTable() {
  static const ModeTable table = [] {
    ModeTable t = LehngaTable();
    t.scene = "SareeMode";
    t.controller = "SareeMode";
    t.uiRecord = "SareeUiElements";
    t.oppRecord = "SareeOpponent";
    t.categoryEnum = "SareeSelectedItem";
    t.style = "Saree";
    t.art = "saree";
    // The choti bindi cards show the worn pictures: the saree has no icon table of its own.
    t.categories[size_t(SareeSelectedItem::ChotiBindi)].icons = nullptr;
    t.judging.cheerAtOpponentFirstStep = false;
    t.declarations.greenTickField = "greenTickSprites";
    t.declarations.hotBeforePerfect = true;
    t.lockList.key = "sarheeProps";
    t.lockList.position = 3;
    t.card = {.name = "Saree", .position = 1, .price = 4000, .title = "Saree", .picture = "ui/mode_card_saree"};
    return t;
  }();
  return table;
}

SD_REGISTER_CONTEST_MODE(SareeMode, SareeSelectedItem, SareeUiElements, SareeOpponent, SareeTable);

}  // namespace sd
