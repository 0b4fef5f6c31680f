/*
 * Passes the casual enumeration, both record types and the controller to the shared registration
 * helpers, all with the one casual table.
 */
#include "contest/modes/CasualMode.h"

#include "contest/ContestRegistration.h"

namespace sd {

// Initialised for its side effect during static initialisation; nothing reads the flag.
[[maybe_unused]] static const bool sd_registered_enum_CasualSelectedItem =
    RegisterCategoryEnum<CasualSelectedItem>(CasualTable());

SD_REGISTER(CasualUiElements) { RegisterContestUiElements(t, CasualTable()); }
SD_REGISTER(CasualOpponent) { RegisterContestOpponent(t, CasualTable()); }
SD_REGISTER(CasualMode) { RegisterContestController(t, CasualTable()); }

}  // namespace sd
