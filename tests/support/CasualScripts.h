// Runner scripts of the casual contest that a scenario test and the soak benchmark both play, so the two
// never drift apart.
#pragma once

namespace sd::test {

// Wears dress, hair, lipstick and necklace (the make-up half holds the last three), then opens the preview.
inline constexpr const char* kCasualDressAndPreview =
    "tap CasualMode.dressList[0]\n"
    "tap /Canvas/GamePlayPanel/AllScrollers/MakeUpButton\n"
    "tap CasualMode.categories[7]\n"
    "tap CasualMode.hairList[0]\n"
    "tap CasualMode.categories[0]\n"
    "tap CasualMode.lipstickList[0]\n"
    "tap CasualMode.categories[9]\n"
    "tap CasualMode.necklaceList[0]\n"
    "wait 2\n"
    "tap CasualMode.oppElements.previewButton\n"
    "wait 3.5\n";

}  // namespace sd::test
