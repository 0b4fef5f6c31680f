// The engine: owns the loop's clock, routines, delayed calls, tweens, input routing and scenes, and
// runs one frame in a fixed order:
//
//   1. poll input; route pointer press / drag / release to the topmost hit object, then clicks;
//   2. Start for components that have not started, then Update of every active component;
//   3. resume timed routines whose wait is over;
//   4. run due delayed calls, advance tweens, check 2D areas (enter / stay / leave);
//   5. draw the frame (when the backend wants it), then the overlay pass above it (ScreenOverlay.h), then
//      resume routines waiting for the end of frame;
//   6. destroy objects marked for destruction; perform a requested scene load.
//
// Work posted from another thread (SDK callbacks, HTTP completions) runs at the start of step 1. Overlays
// tick right after input. In a frame that begins with an overlay covering the screen only real time
// advances, input goes to that overlay, and steps 2 to 4, the end-of-frame routines and step 6 wait.
//
// A frame whose picture (and overlay) is the one already shown draws and presents nothing, and the backend
// may then wait (Backend::Idle) until input, posted work or the next routine or delayed call is due; tweens,
// animations and pulses that move keep the frame rate.
//
// App lifecycle: while the app is in the background, minimised or without focus the game is suspended: a
// frame only polls for events and waits, game and real time stand still, the sound is paused, and the
// suspend handlers (saving) have run. When every reason has gone the resume handlers run and the next frame
// goes on where the game was. Closing the window runs the suspend handlers too, then RunFrame returns false.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Scene.h"

namespace sd {

class Tweens;
class Scheduler;
class InputRouter;
class ScreenOverlay;
struct LayerCaches;
struct FrameMarks;

// Builds a scene by name (the scene-data loader). Returns nullptr and fills `error` on failure.
using SceneBuilder = std::function<std::unique_ptr<Scene>(const std::string& name, int buildIndex, std::string& error)>;

// Called once per frame in step 4 (the 2D area checks register here).
using FrameHook = std::function<void()>;

class SceneManager {
 public:
  // Requests that `name` opens at the end of this frame. A name missing from the build list is logged
  // and ignored; the answer says whether the request was taken.
  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);
  const std::string& ActiveSceneName() const;
  int ActiveSceneBuildIndex() const;
  Scene* ActiveScene() const { return active_.get(); }
  // Holds the objects that survive scene loads.
  Scene* PersistentScene() const { return persistent_.get(); }
  bool LoadPending() const { return !pending_.empty(); }
  // How many scenes have opened so far (boot included): tells a caller whether its load went through.
  uint64_t OpenCount() const { return openCount_; }

  void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
  const std::vector<std::string>& BuildList() const { return buildList_; }
  int BuildIndexOf(const std::string& name) const;  // -1 when absent
  void SetBuilder(SceneBuilder b) { builder_ = std::move(b); }
  // Builds `name` from the same data opening it would, without opening it or waking any of its objects (a
  // screen reading another screen's layout). nullptr, with `error` filled, when it cannot be built.
  std::unique_ptr<Scene> Read(const std::string& name, std::string& error) const;

  // Engine internals: performs the pending load (step 6), or opens `name` at once (boot).
  bool PerformPendingLoad();
  bool OpenNow(const std::string& name);
  // Tears every scene down with OnDisable / OnDestroy (engine shutdown).
  void Shutdown();
  SceneManager();
  ~SceneManager();

 private:
  // Builds `name` first, so a scene that fails to build leaves the current one running; then destroys
  // the old scene's objects, installs the new one and wakes it (Start follows on the next frame).
  bool Open(const std::string& name);

  std::vector<std::string> buildList_;
  SceneBuilder builder_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::string pending_;
  std::string noName_;
  uint64_t openCount_ = 0;
};

// Handlers the game registers once (static initialisers) for the app's suspension and return.
namespace AppLifecycle {
void OnSuspend(std::function<void()> handler);  // going to the background, losing focus, closing: save here
void OnResume(std::function<void()> handler);
}  // namespace AppLifecycle

class Engine {
 public:
  explicit Engine(Backend& backend);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine (one per process at a time; tests create and destroy their own).
  static Engine& Get();
  static bool Exists();

  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return *scheduler_; }
  Tweens& tweens() { return *tweens_; }
  SceneManager& scenes() { return scenes_; }
  InputRouter& input() { return *input_; }
  Backend& backend() { return backend_; }

  // Runs one frame. Returns false when the backend asked to quit.
  bool RunFrame();
  // Thread-safe: runs `fn` on the main loop at the start of the next frame.
  void Post(std::function<void()> fn);
  // Something on screen moves by itself this frame (an animation, particles): the next frame comes at the
  // frame rate even if this one drew nothing new.
  void WantNextFrame() { nextFrameWanted_ = true; }
  void AddFrameHook(FrameHook hook) { frameHooks_.push_back(std::move(hook)); }
  // Pointer events injected by the runner, delivered in the next frame's step 1.
  void InjectPointer(const PointerEvent& e) { injected_.push_back(e); }

  // Overlays above the game's frame, drawn in the order added. The overlay removes itself before it goes.
  void AddOverlay(ScreenOverlay* overlay);
  void RemoveOverlay(ScreenOverlay* overlay);
  // Whether the frame under way began with an overlay covering the game (the game stands still).
  bool covered() const { return covered_; }
  // The overlay pass alone (step 5, after DrawScene).
  void DrawOverlays(Renderer& r);

  // The picture files changed under the game (more of them arrived): every picture and cached layer is read
  // again from the files when next drawn, and the next frame is drawn whole.
  void ReloadPictures();

  // Called by GameObject::Destroy; the object goes at step 6.
  void QueueDestroy(GameObject* obj);
  // Drops queued destructions of objects in `scene` (it is going as a whole).
  void ForgetQueued(const Scene* scene);
  // Draws every active object of the persistent and active scenes (step 5), for capture too.
  void DrawScene(Renderer& r);
  // Whether the game is suspended (see the top of this file), and the app events' handling.
  bool suspended() const { return suspendReasons_ != 0; }
  void HandleAppEvent(AppEvent e);

 private:
  Backend& backend_;
  Clock clock_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<InputRouter> input_;
  SceneManager scenes_;
  std::vector<FrameHook> frameHooks_;
  std::vector<ScreenOverlay*> overlays_;
  bool covered_ = false;
  std::vector<PointerEvent> injected_;
  std::vector<GameObject*> destroyQueue_;
  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;

  std::unique_ptr<LayerCaches> layers_;  // the cached pictures of groups (CachesDrawing)
  std::unique_ptr<FrameMarks> marks_;    // the last drawn frame's draws, to redraw only what changes
  bool lastFrameKept_ = false, lastOverlayDrawn_ = false;
  int64_t lastFrameRegionPixels_ = -1;  // redrawn by the last frame when only regions were, else -1
  int64_t lastInputRealTicks_ = 0;      // real time of the last pointer event
  bool nextFrameWanted_ = false;
  int64_t drawCount_ = 0;
  unsigned suspendReasons_ = 0;  // one bit per reason: background, minimised, unfocused
  bool audioWasPaused_ = false;

  void RunPosted();
  // How long an idle loop may wait: until the next routine or delayed call is due, at most a tenth of a
  // second; 0 while anything runs frame by frame (tweens, posted work, a load).
  int64_t IdleTicks();
  // Whether the last frame only moved something small on a screen left alone (a pulsing button, a looping
  // hint): such frames go at half the display's rate.
  bool CalmAnimationFrame();
  ScreenOverlay* CoveringOverlay() const;
  bool RunSuspendedFrame();
  // Draws the scene and the overlays and presents them; false when the backend draws nothing.
  bool DrawAndPresent();
  void Suspend(unsigned reason);
  void Resume(unsigned reason);
  void StartAndUpdate();
  void ProcessDestroyQueue();
};

// Shorthands for components.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
double time();
double realtimeSinceStartup();
float timeScale();
void SetTimeScale(float s);
int64_t frameCount();
}  // namespace Time

}  // namespace sd
