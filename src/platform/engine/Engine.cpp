// The main loop, the scene manager and the Time shorthands.
//
// Sections: engine life · the frame · drawing · destruction · scene manager · Time.

#include "platform/engine/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/engine/DrawList.h"
#include "platform/engine/Input.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/ScreenOverlay.h"
#include "platform/engine/Tween.h"
#include "platform/services/Log.h"

namespace sd {

namespace {
Engine* g_engine = nullptr;
}

// ---- engine life ----

Engine::Engine(Backend& backend)
    : backend_(backend),
      scheduler_(std::make_unique<Scheduler>(clock_)),
      tweens_(std::make_unique<Tweens>()),
      input_(std::make_unique<InputRouter>()) {
  if (g_engine) Log::Warning("Engine: a second engine replaces the running one");
  g_engine = this;
}

Engine::~Engine() {
  // Objects get their OnDisable / OnDestroy while the engine they may call into still stands.
  destroyQueue_.clear();
  scenes_.Shutdown();
  scheduler_->Clear();
  tweens_->Clear();
  if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::Get() {
  if (!g_engine) {
    Log::Error("Engine::Get: no engine is running");
    std::abort();
  }
  return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

void Engine::Post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(fn));
}

void Engine::RunPosted() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(postMutex_);
    work.swap(posted_);
  }
  for (auto& fn : work) fn();  // anything posted meanwhile runs next frame
}

// ---- the frame ----

namespace AppLifecycle {
namespace {
std::vector<std::function<void()>>& Handlers(bool suspend) {
  static std::vector<std::function<void()>> onSuspend, onResume;
  return suspend ? onSuspend : onResume;
}
void RunHandlers(bool suspend) {
  for (auto& h : Handlers(suspend)) h();
}
}  // namespace
void OnSuspend(std::function<void()> handler) { Handlers(true).push_back(std::move(handler)); }
void OnResume(std::function<void()> handler) { Handlers(false).push_back(std::move(handler)); }
}  // namespace AppLifecycle

namespace {
constexpr unsigned kBackground = 1, kMinimised = 2, kUnfocused = 4;
}  // namespace

void Engine::HandleAppEvent(AppEvent e) {
  switch (e) {
    case AppEvent::EnteringBackground: Suspend(kBackground); break;
    case AppEvent::EnteredForeground: Resume(kBackground); break;
    case AppEvent::Minimised: Suspend(kMinimised); break;
    case AppEvent::Restored: Resume(kMinimised); break;
    case AppEvent::FocusLost: Suspend(kUnfocused); break;
    case AppEvent::FocusGained: Resume(kUnfocused); break;
  }
}

void Engine::Suspend(unsigned reason) {
  const bool was = suspended();
  suspendReasons_ |= reason;
  if (was) return;
  Log::Info("App: suspended (the game waits, the sound is paused, progress saved)");
  audioWasPaused_ = backend_.audio().paused();
  backend_.audio().SetPaused(true);
  AppLifecycle::RunHandlers(true);
}

void Engine::Resume(unsigned reason) {
  if (!suspended()) return;
  suspendReasons_ &= ~reason;
  if (suspended()) return;
  Log::Info("App: resumed");
  backend_.audio().SetPaused(audioWasPaused_);
  AppLifecycle::RunHandlers(false);
}

bool Engine::RunSuspendedFrame() {
  std::vector<PointerEvent> dropped;  // touches meant for another app or window
  if (!backend_.Poll(dropped)) {
    AppLifecycle::RunHandlers(true);
    return false;
  }
  for (AppEvent e : backend_.TakeAppEvents()) HandleAppEvent(e);
  // The time away is not the game's: the first frame back is an ordinary one.
  backend_.FrameRealTicks();
  if (suspended()) backend_.WaitForEvents();
  return true;
}

bool Engine::RunFrame() {
  if (suspended()) return RunSuspendedFrame();
  // A full-screen overlay that is up when the frame begins stops the game for the whole frame.
  ScreenOverlay* cover = CoveringOverlay();
  if (cover && !covered_) input_->Reset();  // a press under way ends where the cover came
  covered_ = cover != nullptr;
  if (covered_)
    clock_.AdvanceRealOnly(backend_.FrameRealTicks());
  else
    clock_.Advance(backend_.FrameRealTicks());

  // 1. posted work, then input: press / drag / release to the topmost hit object, then clicks; overlays.
  if (!covered_) RunPosted();
  std::vector<PointerEvent> events;
  const bool keepGoing = backend_.Poll(events);
  if (!keepGoing) {
    AppLifecycle::RunHandlers(true);  // closing: save as when going to the background
    return false;
  }
  for (AppEvent e : backend_.TakeAppEvents()) HandleAppEvent(e);
  if (suspended()) return true;  // the rest of the frame waits for the game's return
  events.insert(events.end(), injected_.begin(), injected_.end());
  injected_.clear();
  for (const PointerEvent& e : events) {
    if (cover)
      cover->OverlayPointer(e);
    else
      input_->Handle(e);
  }
  for (size_t i = 0; i < overlays_.size(); ++i) overlays_[i]->OverlayTick();  // a tick may add or remove one

  if (!covered_) {
    // 2. Start for components not started yet, then every active component's Update.
    StartAndUpdate();

    // 3. routines whose wait is over.
    scheduler_->ResumeDue();

    // 4. due delayed calls, tweens, frame hooks (2D area checks).
    scheduler_->RunDelayedCalls();
    tweens_->Advance(clock_.gameDeltaTicks(), clock_.realDeltaTicks());
    for (size_t i = 0; i < frameHooks_.size(); ++i) {
      FrameHook hook = frameHooks_[i];  // a hook may add hooks
      hook();
    }
  }

  // 5. draw, the overlay pass, then routines waiting for the end of the drawn frame.
  if (backend_.WantsDraw()) {
    if (Renderer* r = backend_.renderer()) {
      r->BeginFrame({0, 0, 0, 1});
      DrawScene(*r);
      DrawOverlays(*r);
      r->EndFrame();
      backend_.Present();
    }
  }
  if (covered_) return true;
  scheduler_->ResumeEndOfFrame();

  // 6. destruction, then a requested scene load.
  ProcessDestroyQueue();
  scenes_.PerformPendingLoad();
  return true;
}

void Engine::AddOverlay(ScreenOverlay* overlay) {
  if (overlay && std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end())
    overlays_.push_back(overlay);
}

void Engine::RemoveOverlay(ScreenOverlay* overlay) { std::erase(overlays_, overlay); }

ScreenOverlay* Engine::CoveringOverlay() const {
  for (ScreenOverlay* o : overlays_)
    if (o->CoversGame()) return o;
  return nullptr;
}

namespace {
void CollectTicked(GameObject* o, std::vector<Component*>& out) {
  if (!o->liveActive() || o->IsDestroyed()) return;
  for (auto& c : o->Components()) out.push_back(c.get());
  for (auto& ch : o->ChildrenStorage()) CollectTicked(ch.get(), out);
}
}  // namespace

void Engine::StartAndUpdate() {
  std::vector<Component*> list;
  for (const Scene* s : {scenes_.PersistentScene(), scenes_.ActiveScene()})
    if (s)
      for (auto& r : s->Roots()) CollectTicked(r.get(), list);
  // Components woken during this step are not in the list: they start next frame.
  for (Component* c : list) {
    if (c->started || !c->enabledCalled || c->gameObject()->IsDestroyed()) continue;
    c->started = true;
    c->Start();
  }
  for (Component* c : list) {
    if (!c->started || !c->enabledCalled || c->gameObject()->IsDestroyed()) continue;
    c->Update();
  }
}

// ---- drawing ----

namespace detail {

Rect ScreenBounds(const GameObject* obj) {
  Vec2 c[4];
  obj->WorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Visit(const GameObject* o, bool clipped, Rect clip, std::vector<DrawItem>& out) {
  if (!o->liveActive() || o->IsDestroyed()) return;
  bool clipsChildren = false;
  for (auto& c : o->Components()) {
    if (!c->enabledCalled) continue;
    out.push_back({c.get(), clipped, clip});
    clipsChildren = clipsChildren || c->ClipsChildren();
  }
  if (clipsChildren) {
    Rect own = ScreenBounds(o);
    clip = clipped ? Intersect(clip, own) : own;
    clipped = true;
  }
  for (auto& ch : o->Children()) Visit(ch.get(), clipped, clip, out);
}
}  // namespace

void CollectDrawList(const Scene* active, const Scene* persistent, std::vector<DrawItem>& out) {
  out.clear();
  for (const Scene* s : {active, persistent})
    if (s)
      for (auto& r : s->Roots()) Visit(r.get(), false, {}, out);
  std::stable_sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.component->SortingOrder() < b.component->SortingOrder();
  });
}

}  // namespace detail

namespace {

// Writes a frame's draws down instead of drawing them, with a signature of everything that decides its
// pixels (pictures, transforms, colours, fills, texts, clips), then plays them to the real renderer. A
// renderer that still shows a frame of the same signature may then skip drawing and presenting it.
class FrameRecorder : public Renderer {
 public:
  explicit FrameRecorder(Renderer& real) : real_(real) {}

  void BeginFrame(Color) override {}
  void EndFrame() override {}
  void DrawPicture(std::string_view id, const Affine& m, Rect r, Color tint, const FillSpec* fill) override {
    Cmd c{Kind::Picture, std::string(id), m, r, tint};
    if (fill) c.fill = *fill, c.hasFill = true;
    Hash(c);
    cmds_.push_back(std::move(c));
  }
  void DrawPictureRegion(std::string_view id, const Affine& m, Rect r, Rect source, Color tint) override {
    Cmd c{Kind::PictureRegion, std::string(id), m, r, tint};
    c.source = source;
    Hash(c);
    MixValue(source);
    cmds_.push_back(std::move(c));
  }
  void DrawSolid(const Affine& m, Rect r, Color color) override {
    Cmd c{Kind::Solid, {}, m, r, color};
    Hash(c);
    cmds_.push_back(std::move(c));
  }
  void DrawText(std::string_view utf8, const TextStyle& style, const Affine& m, Rect r, Color color) override {
    Cmd c{Kind::Text, std::string(utf8), m, r, color};
    c.style = style;
    Hash(c);
    cmds_.push_back(std::move(c));
  }
  void DrawTextOutlined(std::string_view utf8, const TextStyle& style, const Affine& m, Rect r, Color color,
                        Color outline, Vec2 d) override {
    Cmd c{Kind::OutlinedText, std::string(utf8), m, r, color};
    c.style = style, c.outline = outline, c.distance = d;
    Hash(c);
    cmds_.push_back(std::move(c));
  }
  void SetClip(const Rect* screenRect) override {
    Cmd c{Kind::Clip};
    if (screenRect) c.rect = *screenRect, c.hasClip = true;
    Hash(c);
    cmds_.push_back(std::move(c));
  }
  Vec2 PictureSize(std::string_view id) override { return real_.PictureSize(id); }
  void SetRuntimePicture(const std::string& id, const RgbaImage& image) override { real_.SetRuntimePicture(id, image); }
  void RemoveRuntimePicture(const std::string& id) override { real_.RemoveRuntimePicture(id); }
  bool ReadPixels(RgbaImage& out) override { return real_.ReadPixels(out); }
  Vec2 MeasureText(std::string_view utf8, const TextStyle& style) override { return real_.MeasureText(utf8, style); }

  uint64_t signature() const { return hash_; }
  bool empty() const { return cmds_.empty(); }
  void PlayBack() {
    for (const Cmd& c : cmds_) switch (c.kind) {
        case Kind::Picture:
          real_.DrawPicture(c.text, c.m, c.rect, c.color, c.hasFill ? &c.fill : nullptr);
          break;
        case Kind::PictureRegion:
          real_.DrawPictureRegion(c.text, c.m, c.rect, c.source, c.color);
          break;
        case Kind::Solid:
          real_.DrawSolid(c.m, c.rect, c.color);
          break;
        case Kind::Text:
          real_.DrawText(c.text, c.style, c.m, c.rect, c.color);
          break;
        case Kind::OutlinedText:
          real_.DrawTextOutlined(c.text, c.style, c.m, c.rect, c.color, c.outline, c.distance);
          break;
        case Kind::Clip:
          real_.SetClip(c.hasClip ? &c.rect : nullptr);
          break;
      }
  }

 private:
  enum class Kind { Picture, PictureRegion, Solid, Text, OutlinedText, Clip };
  struct Cmd {
    Kind kind;
    std::string text;  // picture id or text
    Affine m{};
    Rect rect{};
    Color color{};
    FillSpec fill{};
    bool hasFill = false, hasClip = false;
    TextStyle style{};
    Color outline{};
    Vec2 distance{};
    Rect source{};  // PictureRegion: the part of the picture, in its pixels
  };
  void Mix(const void* data, size_t n) {  // FNV-1a
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void MixValue(const T& v) {
    Mix(&v, sizeof v);
  }
  void Hash(const Cmd& c) {
    MixValue(c.kind);
    const uint64_t len = c.text.size();
    MixValue(len);
    Mix(c.text.data(), c.text.size());
    const float f[] = {c.m.a,     c.m.b,     c.m.c,     c.m.d,          c.m.tx,         c.m.ty,     c.rect.x,
                       c.rect.y,  c.rect.w,  c.rect.h,  c.color.r,      c.color.g,      c.color.b,  c.color.a,
                       c.fill.amount, c.outline.r, c.outline.g, c.outline.b, c.outline.a, c.distance.x, c.distance.y};
    Mix(f, sizeof f);
    const int32_t i[] = {c.hasFill, c.hasClip, static_cast<int32_t>(c.fill.method), c.fill.origin, c.style.sizePx,
                         static_cast<int32_t>(c.style.align), c.style.bold};
    Mix(i, sizeof i);
    Mix(c.style.font.data(), c.style.font.size());
  }

  Renderer& real_;
  std::vector<Cmd> cmds_;
  uint64_t hash_ = 14695981039346656037ull;
};

// Draws the collected items in order, setting the clip only where it changes.
void DrawItems(const std::vector<detail::DrawItem>& items, Renderer& r) {
  bool clipOn = false;
  Rect current{};
  for (const detail::DrawItem& item : items) {
    const bool same = item.clipped == clipOn && (!clipOn || (item.clip.x == current.x && item.clip.y == current.y &&
                                                             item.clip.w == current.w && item.clip.h == current.h));
    if (!same) {
      r.SetClip(item.clipped ? &item.clip : nullptr);
      clipOn = item.clipped;
      current = item.clip;
    }
    item.component->Draw(r);
  }
  if (clipOn) r.SetClip(nullptr);
}

}  // namespace

void Engine::DrawScene(Renderer& r) {
  std::vector<detail::DrawItem> items;
  detail::CollectDrawList(scenes_.ActiveScene(), scenes_.PersistentScene(), items);
  FrameRecorder recorder(r);
  DrawItems(items, recorder);
  if (r.KeepFrame(recorder.signature())) return;
  recorder.PlayBack();
}

void Engine::DrawOverlays(Renderer& r) {
  FrameRecorder recorder(r);
  for (ScreenOverlay* o : overlays_) o->DrawOverlay(recorder);
  uint64_t signature = recorder.empty() ? Renderer::kNoOverlay : recorder.signature();
  if (!recorder.empty() && signature == Renderer::kNoOverlay) signature = 1;
  if (r.BeginOverlay(signature)) recorder.PlayBack();
}

// ---- destruction ----

void Engine::QueueDestroy(GameObject* obj) {
  if (!obj || obj->IsDestroyed()) return;
  obj->MarkDestroyed();
  destroyQueue_.push_back(obj);
}

void Engine::ForgetQueued(const Scene* scene) {
  std::erase_if(destroyQueue_, [&](GameObject* o) { return o->GetScene() == scene; });
}

void Engine::ProcessDestroyQueue() {
  // OnDestroy may destroy more: go round until the queue stays empty.
  for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
    std::vector<GameObject*> batch;
    batch.swap(destroyQueue_);
    std::unordered_set<GameObject*> queued(batch.begin(), batch.end());
    std::vector<GameObject*> tops;
    for (GameObject* o : batch) {
      bool underQueued = false;
      for (GameObject* p = o->Parent(); p && !underQueued; p = p->Parent()) underQueued = queued.count(p) > 0;
      if (!underQueued) tops.push_back(o);  // the others go with their queued ancestor
    }
    for (GameObject* o : tops) detail::DestroyNow(o);
  }
}

// ---- scene manager ----

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  persistent_->SetLive(true);
}

SceneManager::~SceneManager() { Shutdown(); }

void SceneManager::Shutdown() {
  pending_.clear();
  detail::UnloadScene(std::move(active_));
  detail::UnloadScene(std::move(persistent_));
}

int SceneManager::BuildIndexOf(const std::string& name) const {
  auto it = std::find(buildList_.begin(), buildList_.end(), name);
  return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

bool SceneManager::LoadScene(const std::string& name) {
  if (BuildIndexOf(name) < 0) {
    Log::Error("LoadScene: scene \"" + name + "\" is not in the build list; ignored");
    return false;
  }
  pending_ = name;  // the last request of a frame wins
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= buildList_.size()) {
    Log::Error("LoadScene: no scene has build index " + std::to_string(buildIndex) + "; ignored");
    return false;
  }
  pending_ = buildList_[static_cast<size_t>(buildIndex)];
  return true;
}

const std::string& SceneManager::ActiveSceneName() const { return active_ ? active_->name() : noName_; }

int SceneManager::ActiveSceneBuildIndex() const { return active_ ? active_->buildIndex() : -1; }

bool SceneManager::PerformPendingLoad() {
  if (pending_.empty()) return false;
  std::string name = std::move(pending_);
  pending_.clear();
  return Open(name);
}

bool SceneManager::OpenNow(const std::string& name) {
  if (BuildIndexOf(name) < 0) {
    Log::Error("OpenNow: scene \"" + name + "\" is not in the build list");
    return false;
  }
  return Open(name);
}

bool SceneManager::Open(const std::string& name) {
  if (!builder_) {
    Log::Error("Scene \"" + name + "\" cannot be opened: no scene builder is set");
    return false;
  }
  std::string error;
  std::unique_ptr<Scene> next = builder_(name, BuildIndexOf(name), error);
  if (!next) {
    Log::Error("Scene \"" + name + "\" failed to load: " + (error.empty() ? std::string("unknown error") : error));
    return false;
  }
  if (Engine::Exists()) {
    Engine::Get().input().Reset();
    if (active_) Engine::Get().ForgetQueued(active_.get());
  }
  detail::UnloadScene(std::move(active_));
  active_ = std::move(next);
  ++openCount_;
  active_->SetLive(true);  // Awake + OnEnable in hierarchy order
  return true;
}

// ---- Time ----

// Without a running engine they read as a clock that has not started.
namespace Time {
float deltaTime() { return g_engine ? g_engine->clock().deltaTime() : 0.0f; }
float unscaledDeltaTime() { return g_engine ? g_engine->clock().unscaledDeltaTime() : 0.0f; }
double time() { return g_engine ? g_engine->clock().time() : 0.0; }
double realtimeSinceStartup() { return g_engine ? g_engine->clock().realtimeSinceStartup() : 0.0; }
float timeScale() { return g_engine ? g_engine->clock().timeScale() : 1.0f; }
void SetTimeScale(float s) {
  if (g_engine) g_engine->clock().SetTimeScale(s);
}
int64_t frameCount() { return g_engine ? g_engine->clock().frameCount() : 0; }
}  // namespace Time

}  // namespace sd
