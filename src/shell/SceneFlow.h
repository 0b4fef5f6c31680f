// What every screen shares on its way in and out: the scene event it sends when it starts, and the loading
// bar through which it opens the next scene.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Routine.h"

namespace sd {

class GameObject;
class Image;

// "Scene:" + the active scene's name + its build index ("Scene:MyMainMenu1"), sent to the analytics
// wrapper when one exists. The splash, the main menu, mode selection and the five outfit modes send it as
// the first thing they do when they start.
void SendSceneEvent();

// One screen's loading bar. The screens differ only in these settings:
//
//   screen            panel          firstWait  fillSeconds        target
//   Splash            none           0          TimeToLoad         SceneName's name
//   main menu         loadingPanel   0.1        loadingTime        "ModeSelection"
//   mode selection    loadingPanel   0.1        loadingTime        modeName / "MyMainMenu"
//   versus intro      loading        0.1        loadingTime        "CasualMode" / "MyMainMenu"
//   spa               loadingPanel   0.1        4 (× 0.25 a s)     modeName / "ModeSelection"
//   outfit modes      loadingPanel   0          4 (× 0.25 a s)     the name passed to Play
struct LoadingBarSettings {
  GameObject* panel = nullptr;  // shown first, when set
  Image* fillBar = nullptr;     // its fill runs 0 -> 1; may be unset (the bar then fills unseen)
  double firstWait = 0;         // game seconds after showing the panel; 0 = no wait
  float fillSeconds = 1;        // the fill grows by frame time / fillSeconds a frame; 0 fills in one step
  std::string target;           // scene opened once the fill reaches 1
};

// The routine: show the panel, set the fill to 0, wait, then each frame add frame time / fillSeconds
// (clamped to 0..1) until the fill is 1, and open the target scene. Start it on the screen's controller:
//   StartCoroutine(LoadingBar({.panel = loadingPanel, .fillBar = fillBar, .firstWait = 0.1,
//                              .fillSeconds = float(loadingTime), .target = "ModeSelection"}));
// Start it (or return it from a routine); do not `co_await LoadingBar({...})` with a braced temporary
// inside another routine: GCC 12 destroys that temporary twice.
Routine LoadingBar(LoadingBarSettings settings);

// Work the game would rather do while a bar fills than when the player waits for it. Each frame of a loading
// bar calls the registered steps in turn until one of them does a piece of work (it returns true; false when it
// has nothing left), so no frame carries more than one piece. Register at start-up, from the main thread.
void AddLoadingBarWork(std::function<bool()> step);

// One frame's step of the fill, exposed for tests: frame time / fillSeconds added and clamped; a zero (or
// negative) fillSeconds fills at once.
float LoadingBarStep(float fill, float frameSeconds, float fillSeconds);

}  // namespace sd
