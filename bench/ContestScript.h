// The casual contest the benchmarks play in the headless runner: from the first launch's consent dialog to the
// result screen, every screen held still for two seconds between marks NAME and NAME_end (consent, menu,
// modes, matchup, dressing with something worn in each of the eighteen categories, result), and twenty seconds
// of the judging timed while it runs. SpaScript goes from the match-up to the spa instead.
#pragma once

#include <string>

namespace sd {

// From the consent dialog to the match-up's Start and Spa first buttons.
inline std::string ToMatchUp() {
  return "wait 0.5\n"
         "mark consent\nwait 2\nmark consent_end\n"
         "tap /Canvas/Dialog/Panel/Yes\n"
         "until scene MyMainMenu 6\n"
         "until active /Canvas/AvatarPanel/Panel 2\n"
         "wait 0.5\n"
         "tap /Canvas/AvatarPanel/Panel/Save\n"
         "wait 1\n"
         "mark menu\nwait 2\nmark menu_end\n"
         "tap /Canvas/UI_Panel/Play\n"
         "until scene ModeSelection 5\n"
         "wait 1\n"
         "mark modes\nwait 2\nmark modes_end\n"
         "tap /Canvas/UI_Panel/ModeScroller/Content/Casual\n"
         "until active ModeSelection.StartBtn 12\n"  // the match-up's intro, in real time in a window
         "wait 0.5\n"
         "mark matchup\nwait 2\nmark matchup_end\n";
}

// The spa's first step, its tool scrubbed over the face for a while (the mask wiped as it goes).
inline std::string SpaScript() {
  std::string s = ToMatchUp() +
                  "tap /Canvas/UI_Panel/VsPanel/Start/SpaFirst\n"
                  "until scene FacialSpa 5\n"
                  "until active FacialScript.GreenPuff 4\n"
                  "wait 1\n"
                  "mark spa\n"
                  "drag FacialScript.GreenPuff";
  for (int i = 0; i < 8; ++i) s += " 540 800 540 1260";
  return s + "\nwait 1\nmark spa_end\n";
}

inline std::string ContestScript() {
  std::string s = ToMatchUp() +
                  "tap ModeSelection.StartBtn\n"
                  "until scene CasualMode 6\n"
                  "wait 1\n";
  // Something worn in each of the eighteen categories (the first open card of each).
  for (int category = 0; category < 18; ++category)
    s += "call CasualMode.SelectedCatagory(" + std::to_string(category) +
         ")\nset CasualMode.selectedIndex 1\ncall CasualMode.SelectItem(1)\n";
  s += "call CasualMode.MakeUp(0)\n"
       "wait 1\n"
       "mark dressing\nwait 2\nmark dressing_end\n"
       "until active CasualMode.oppElements.previewButton 5\n"
       "call CasualMode.Preview()\n"
       "wait 3\n"
       "call CasualMode.Submit()\n"
       "wait 3.5\n"
       "mark judging\nwait 20\nmark judging_end\n"
       "until active CasualMode.uIElements.levelComplete 30\n"
       "wait 4\n"
       "mark result\nwait 2\nmark result_end\n";
  return s;
}

// The script up to (and including) a mark, for a run that stops there.
inline std::string ScriptUpTo(const std::string& mark) {
  const std::string script = ContestScript(), line = "mark " + mark + "\n";
  const size_t at = script.find(line);
  return at == std::string::npos ? script : script.substr(0, at + line.size());
}

}  // namespace sd
