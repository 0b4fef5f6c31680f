// The main loop, the scene manager and the Time shorthands.
//
// Sections: engine life · the frame · drawing · destruction · scene manager · Time.

#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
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
  {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(fn));
  }
  backend_.Wake();  // an idle loop runs it now, not at the end of its wait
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
  // Another window moved off this one: put the last frame back (nothing has moved since), or its ghost stays
  // on the game until the game comes back.
  if (suspended() && backend_.TakeExposed()) DrawAndPresent();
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
  if (!events.empty()) lastInputRealTicks_ = clock_.realTicks();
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
  bool still = false;  // the screen shows what it showed: the loop may wait for the next thing due
  if (backend_.WantsDraw()) {
    backend_.TakeExposed();  // this frame is presented anyway
    if (DrawAndPresent()) still = lastFrameKept_ && !lastOverlayDrawn_;
  }
  if (!covered_) {
    // What runs after the drawing may change the next picture: no wait then.
    if (scheduler_->ResumeEndOfFrame() > 0) still = false;

    // 6. destruction, then a requested scene load.
    if (!destroyQueue_.empty()) still = false;
    ProcessDestroyQueue();
    // The old scene's pictures go with it (textures per scene): what the new one draws loads on its first frame.
    if (scenes_.PerformPendingLoad()) {
      backend_.ReleasePictures();
      still = false;
    }
  }
  if (still)
    backend_.Idle(IdleTicks());
  else if (CalmAnimationFrame())
    backend_.Idle(kTicksPerSecond / 30);  // the loop's own pacing counts this wait; a touch ends it at once
  nextFrameWanted_ = false;
  return true;
}

bool Engine::DrawAndPresent() {
  Renderer* r = backend_.renderer();
  if (!r) return false;
  lastFrameKept_ = lastOverlayDrawn_ = false;
  r->BeginFrame({0, 0, 0, 1});
  DrawScene(*r);
  DrawOverlays(*r);
  r->EndFrame();
  backend_.Present();
  return true;
}

int64_t Engine::IdleTicks() {
  // What Update alone changes (a component watching the time) shows within this, whatever is scheduled.
  constexpr int64_t kLongest = kTicksPerSecond / 10;
  if (nextFrameWanted_ || tweens_->Count() > 0 || !injected_.empty() || scenes_.LoadPending() || !destroyQueue_.empty())
    return 0;
  {
    std::lock_guard lock(postMutex_);
    if (!posted_.empty()) return 0;
  }
  return covered_ ? kLongest : scheduler_->RealTicksToNextDue(kLongest);
}

bool Engine::CalmAnimationFrame() {
  // Something small (an eighth of the screen at most) redrawn, nothing else due, and no touch for a few seconds:
  // the same motion at 30 frames a second costs half of what it did, and the screen looks as it did.
  constexpr int64_t kCalmAfter = 3 * kTicksPerSecond, kSmall = int64_t{kScreenWidth} * kScreenHeight / 8;
  if (lastFrameRegionPixels_ < 0 || lastFrameRegionPixels_ > kSmall || covered_) return false;
  if (clock_.realTicks() - lastInputRealTicks_ < kCalmAfter || !injected_.empty() || scenes_.LoadPending() ||
      !destroyQueue_.empty())
    return false;
  std::lock_guard lock(postMutex_);
  return posted_.empty();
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

void Visit(const GameObject* o, bool clipped, Rect clip, const GameObject* group, std::vector<DrawItem>& out) {
  if (!o->liveActive() || o->IsDestroyed()) return;
  bool clipsChildren = false;
  if (!group)
    for (auto& c : o->Components())
      if (c->enabledCalled && c->CachesDrawing()) group = o;
  for (auto& c : o->Components()) {
    if (!c->enabledCalled) continue;
    out.push_back({c.get(), clipped, clip, group});
    clipsChildren = clipsChildren || c->ClipsChildren();
  }
  if (clipsChildren) {
    Rect own = ScreenBounds(o);
    clip = clipped ? Intersect(clip, own) : own;
    clipped = true;
  }
  for (auto& ch : o->Children()) Visit(ch.get(), clipped, clip, group, out);
}
}  // namespace

void CollectDrawList(const Scene* active, const Scene* persistent, std::vector<DrawItem>& out) {
  out.clear();
  for (const Scene* s : {active, persistent})
    if (s)
      for (auto& r : s->Roots()) Visit(r.get(), false, {}, nullptr, out);
  std::stable_sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.component->SortingOrder() < b.component->SortingOrder();
  });
}

}  // namespace detail

// What the last frame drew, for the next one to compare with, and the laid-out sizes of texts (measuring a
// wrapped text lays it out, too dear to repeat every frame).
struct DrawMark {
  PixelRect box;
  uint64_t sig = 0;
};
struct TextSizes {
  struct Entry {
    Vec2 size;
    int64_t used = 0;
  };
  std::unordered_map<std::string, Entry> sizes;
  int64_t frame = 0;
  Vec2 Measure(Renderer& r, std::string_view utf8, const TextStyle& style, float wrap) {
    std::string key(utf8);
    key += '\x1f' + style.font + '/' + std::to_string(style.sizePx) + (style.bold ? "b/" : "/") +
           std::to_string(std::lround(wrap));
    auto it = sizes.find(key);
    if (it == sizes.end()) it = sizes.emplace(std::move(key), Entry{r.MeasureText(utf8, style, wrap), 0}).first;
    it->second.used = frame;
    return it->second.size;
  }
  void EndFrame() {
    constexpr int64_t kKeepFrames = 600;
    if (++frame % 120 == 0) std::erase_if(sizes, [&](const auto& kv) { return frame - kv.second.used > kKeepFrames; });
  }
};
struct FrameMarks {
  const Renderer* renderer = nullptr;  // the one the last frame went to
  uint64_t signature = 0;
  std::vector<DrawMark> draws;
  TextSizes text;
};

namespace {

// The canvas rectangles where two frames' draws differ. Draws are matched in order (the common start, the
// common end, and in between draw for draw when both have as many); a pixel that no unmatched draw touches,
// before or now, is covered by the same draws in the same order, so it is unchanged. Nearby rectangles are
// merged. A rectangle that a matched draw hides (`hides`: opaque over all of it) drawn after every unmatched
// draw there, in both frames, shows the same pixels before and now, and goes. Nothing when they cover most of
// the canvas (draw it all).
std::optional<std::vector<PixelRect>> ChangedRegions(const std::vector<DrawMark>& before,
                                                     const std::vector<DrawMark>& now,
                                                     const std::function<bool(size_t, const PixelRect&)>& hides) {
  size_t head = 0, endBefore = before.size(), endNow = now.size();
  while (head < endBefore && head < endNow && before[head].sig == now[head].sig) ++head;
  while (endBefore > head && endNow > head && before[endBefore - 1].sig == now[endNow - 1].sig) --endBefore, --endNow;
  // Where each draw of now was before (-1: unmatched), and which draws of before are unmatched.
  std::vector<ptrdiff_t> from(now.size(), -1);
  std::vector<bool> goneBefore(before.size(), false);
  const bool pairwise = endBefore - head == endNow - head;
  for (size_t i = 0; i < now.size(); ++i) {
    if (i < head)
      from[i] = static_cast<ptrdiff_t>(i);
    else if (i >= endNow)
      from[i] = static_cast<ptrdiff_t>(i - endNow + endBefore);
    else if (pairwise && before[i].sig == now[i].sig)
      from[i] = static_cast<ptrdiff_t>(i);
  }
  for (size_t i = head; i < endBefore; ++i) goneBefore[i] = !pairwise || before[i].sig != now[i].sig;
  std::vector<PixelRect> boxes;
  auto add = [&](const PixelRect& b) {
    if (!b.Empty()) boxes.push_back(b);
  };
  for (size_t i = head; i < endBefore; ++i)
    if (goneBefore[i]) add(before[i].box);
  for (size_t i = head; i < endNow; ++i)
    if (from[i] < 0) add(now[i].box);
  constexpr int kNear = 16;  // closer than this, two rectangles are redrawn as one
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < boxes.size() && !merged; ++i)
      for (size_t j = i + 1; j < boxes.size() && !merged; ++j) {
        const PixelRect& a = boxes[i];
        const PixelRect grown{a.x - kNear, a.y - kNear, a.w + 2 * kNear, a.h + 2 * kNear};
        if (!grown.Overlaps(boxes[j])) continue;
        const PixelRect& b = boxes[j];
        const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
        boxes[i] = {x0, y0, x1 - x0, y1 - y0};
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
      }
  }
  auto mostOfTheCanvas = [&] {
    int64_t area = 0;
    for (const PixelRect& b : boxes) area += int64_t{b.w} * b.h;
    return area * 5 > int64_t{kScreenWidth} * kScreenHeight * 3;
  };
  if (mostOfTheCanvas()) return std::nullopt;  // drawn whole: no need to look for what hides what
  std::erase_if(boxes, [&](const PixelRect& r) {
    auto inside = [&](const PixelRect& b) {
      return b.x <= r.x && b.y <= r.y && b.x + b.w >= r.x + r.w && b.y + b.h >= r.y + r.h;
    };
    // The last unmatched draw touching the rectangle, now and before.
    ptrdiff_t lastNow = -1, lastBefore = -1;
    for (size_t i = head; i < endNow; ++i)
      if (from[i] < 0 && now[i].box.Overlaps(r)) lastNow = static_cast<ptrdiff_t>(i);
    for (size_t i = head; i < endBefore; ++i)
      if (goneBefore[i] && before[i].box.Overlaps(r)) lastBefore = static_cast<ptrdiff_t>(i);
    for (ptrdiff_t i = static_cast<ptrdiff_t>(now.size()) - 1; i > lastNow; --i)
      if (from[i] > lastBefore && inside(now[i].box) && hides(static_cast<size_t>(i), r)) return true;
    return false;
  });
  return boxes;
}

// Writes a frame's draws down instead of drawing them, with a signature of everything that decides its
// pixels (pictures, transforms, colours, fills, texts, clips), then plays them to the real renderer. A
// renderer that still shows a frame of the same signature may then skip drawing and presenting it.
// Draws that land wholly outside the canvas (or the clip) are dropped here: no backend pays for them.
//
// A frame's recorder also gives each draw the canvas pixels it may touch (its box, within its clip) and a
// signature of its own, so the next frame can tell where the two differ (ChangedRegions) and a renderer that
// keeps its canvas redraws only there.
class FrameRecorder : public Renderer {
 public:
  explicit FrameRecorder(Renderer& real, TextSizes* textSizes = nullptr)
      : real_(real), textSizes_(textSizes), boxes_(real.plan().KeepsCanvas()) {}
  // A recorder of one cached group's draws: every draw is mapped by `offset` (the inverse of the group's
  // world matrix, so a group that moves or scales records the same), nothing is culled, and the box they
  // cover is kept.
  FrameRecorder(Renderer& real, Affine offset) : real_(real), offset_(offset), group_(true) {}

  void BeginFrame(Color) override {}
  void EndFrame() override {}
  void DrawPicture(std::string_view id, const Affine& m0, Rect r, Color tint, const FillShape* fill) override {
    const Affine m = Place(m0, r);
    if (OutOfSight(m, r)) return;
    Cmd c{Kind::Picture, std::string(id), m, r, tint};
    if (fill) c.fill = *fill, c.hasFill = true;
    Add(std::move(c), r);
  }
  void DrawPictureRegion(std::string_view id, const Affine& m0, Rect r, Rect source, Color tint) override {
    const Affine m = Place(m0, r);
    if (OutOfSight(m, r)) return;
    Cmd c{Kind::PictureRegion, std::string(id), m, r, tint};
    c.source = source;
    Add(std::move(c), r);
  }
  void DrawSolid(const Affine& m0, Rect r, Color color) override {
    const Affine m = Place(m0, r);
    if (OutOfSight(m, r)) return;
    Cmd c{Kind::Solid, {}, m, r, color};
    Add(std::move(c), r);
  }
  void DrawText(std::string_view utf8, const TextStyle& style, const Affine& m0, Rect r, Color color) override {
    const Affine m = Place(m0, r);
    if (OutOfSight(m, r)) return;
    Cmd c{Kind::Text, std::string(utf8), m, r, color};
    c.style = style;
    const Rect box = marks() ? TextBox(utf8, style, r, {}) : r;
    Add(std::move(c), box);
  }
  void DrawTextOutlined(std::string_view utf8, const TextStyle& style, const Affine& m0, Rect r, Color color,
                        Color outline, Vec2 d) override {
    const Affine m =
        Place(m0, {r.x - std::fabs(d.x), r.y - std::fabs(d.y), r.w + 2 * std::fabs(d.x), r.h + 2 * std::fabs(d.y)});
    if (OutOfSight(m, {r.x - std::fabs(d.x), r.y - std::fabs(d.y), r.w + 2 * std::fabs(d.x), r.h + 2 * std::fabs(d.y)}))
      return;
    Cmd c{Kind::OutlinedText, std::string(utf8), m, r, color};
    c.style = style, c.outline = outline, c.distance = d;
    const Rect box = marks() ? TextBox(utf8, style, r, d) : r;
    Add(std::move(c), box);
  }
  void SetClip(const Rect* screenRect) override {
    clipCmds_ = clipCmds_ || group_;
    Cmd c{Kind::Clip};
    if (screenRect) c.rect = *screenRect, c.hasClip = true;
    clip_ = screenRect ? std::optional<Rect>(*screenRect) : std::nullopt;
    clipPx_ = screenRect ? ClipPixels(*screenRect) : kCanvas;
    c.sig = CmdHash(c);
    MixValue(c.sig);
    cmds_.push_back(std::move(c));
  }
  Vec2 PictureSize(std::string_view id) override { return real_.PictureSize(id); }
  // Labels fit themselves to their rectangles while they are written down (a larger text size shrinks
  // back as far as its box needs), so measuring goes to the renderer that will draw them.
  Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) override {
    return real_.MeasureText(utf8, style, wrapWidth);
  }
  void SetRuntimePicture(const std::string& id, const RgbaImage& image) override { real_.SetRuntimePicture(id, image); }
  void RemoveRuntimePicture(const std::string& id) override { real_.RemoveRuntimePicture(id); }
  bool ReadPixels(RgbaImage& out) override { return real_.ReadPixels(out); }
  Vec2 MeasureText(std::string_view utf8, const TextStyle& style) override { return real_.MeasureText(utf8, style); }

  uint64_t signature() const { return hash_; }
  bool empty() const { return cmds_.empty(); }
  bool clipsInside() const { return clipCmds_; }
  // The screen box the draws cover (group recorders), in the offset space.
  Rect bounds() const { return {bx0_, by0_, std::max(0.0f, bx1_ - bx0_), std::max(0.0f, by1_ - by0_)}; }
  void PlayBack() { PlayBackTo(real_, Affine{}); }
  // Plays, for each of the renderer's regions, BeginRegion and then the draws that touch it (clips always).
  void PlayRegions(const std::vector<PixelRect>& regions) {
    for (const PixelRect& region : regions) {
      real_.plan().BeginRegion(region);
      for (const Cmd& c : cmds_)
        if (c.kind == Kind::Clip || c.box.Overlaps(region)) PlayOne(real_, c);
    }
  }
  // Plays all the draws, or by regions when the renderer draws only some.
  void PlayToRenderer() {
    if (real_.plan().regions().empty())
      PlayBack();
    else
      PlayRegions(real_.plan().regions());
  }
  // Whether draw `index` (as Marks counts them) puts opaque pixels on all of `region` (inside its box).
  bool Hides(size_t index, const PixelRect& region) {
    if (drawIndex_.size() != cmds_.size()) {
      drawIndex_.clear();
      for (size_t i = 0; i < cmds_.size(); ++i)
        if (cmds_[i].kind != Kind::Clip) drawIndex_.push_back(i);
    }
    if (index >= drawIndex_.size()) return false;
    const Cmd& c = cmds_[drawIndex_[index]];
    if (c.color.a < 1) return false;
    if (c.kind == Kind::Solid) {  // a fill covers its rectangle (two pixels are left at each edge for rounding)
      const PixelRect inner{c.box.x + 2, c.box.y + 2, c.box.w - 4, c.box.h - 4};
      const bool axisAligned = std::fabs(c.m.b) < 1e-6f && std::fabs(c.m.c) < 1e-6f;
      return axisAligned && inner.x <= region.x && inner.y <= region.y && inner.x + inner.w >= region.x + region.w &&
             inner.y + inner.h >= region.y + region.h;
    }
    if (c.kind != Kind::Picture || (c.hasFill && c.fill.amount < 1)) return false;
    return real_.plan().HidesRegion(c.text, c.m, c.rect, c.color, region);
  }
  // Each draw's box and signature, in drawing order (clips are folded into the draws they apply to).
  std::vector<DrawMark> Marks() const {
    std::vector<DrawMark> out;
    out.reserve(cmds_.size());
    for (const Cmd& c : cmds_)
      if (c.kind != Kind::Clip) out.push_back({c.box, c.sig});
    return out;
  }
  // Plays the draws to `out`, each moved by `move` first (into a layer's own pixels).
  void PlayBackTo(Renderer& out, const Affine& move) {
    for (const Cmd& c0 : cmds_) {
      Cmd c = c0;
      c.m = move * c0.m;
      if (c.kind == Kind::Clip && c.hasClip) c.rect = {c.rect.x + move.tx, c.rect.y + move.ty, c.rect.w, c.rect.h};
      PlayOne(out, c);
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
    FillShape fill{};
    bool hasFill = false, hasClip = false;
    TextStyle style{};
    Color outline{};
    Vec2 distance{};
    Rect source{};  // PictureRegion: the part of the picture, in its pixels
    PixelRect box{};  // the canvas pixels it may touch, within its clip (frame recorders)
    uint64_t sig = 0;
  };
  static constexpr PixelRect kCanvas{0, 0, kScreenWidth, kScreenHeight};
  static void PlayOne(Renderer& out, const Cmd& c) {
    switch (c.kind) {
      case Kind::Picture: out.DrawPicture(c.text, c.m, c.rect, c.color, c.hasFill ? &c.fill : nullptr); break;
      case Kind::PictureRegion: out.DrawPictureRegion(c.text, c.m, c.rect, c.source, c.color); break;
      case Kind::Solid: out.DrawSolid(c.m, c.rect, c.color); break;
      case Kind::Text: out.DrawText(c.text, c.style, c.m, c.rect, c.color); break;
      case Kind::OutlinedText:
        out.DrawTextOutlined(c.text, c.style, c.m, c.rect, c.color, c.outline, c.distance);
        break;
      case Kind::Clip: out.SetClip(c.hasClip ? &c.rect : nullptr); break;
    }
  }

  static void Mix(uint64_t& h, const void* data, size_t n) {  // FNV-1a
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void MixValue(const T& v) {
    Mix(hash_, &v, sizeof v);
  }
  static uint64_t CmdHash(const Cmd& c) {
    uint64_t h = 14695981039346656037ull;
    Mix(h, &c.kind, sizeof c.kind);
    const uint64_t len = c.text.size();
    Mix(h, &len, sizeof len);
    Mix(h, c.text.data(), c.text.size());
    const float f[] = {c.m.a,         c.m.b,       c.m.c,       c.m.d,       c.m.tx,      c.m.ty,       c.rect.x,
                       c.rect.y,      c.rect.w,    c.rect.h,    c.color.r,   c.color.g,   c.color.b,    c.color.a,
                       c.fill.amount, c.outline.r, c.outline.g, c.outline.b, c.outline.a, c.distance.x, c.distance.y,
                       c.source.x,    c.source.y,  c.source.w,  c.source.h};
    Mix(h, f, sizeof f);
    const int32_t i[] = {c.hasFill, c.hasClip, static_cast<int32_t>(c.fill.method), c.fill.origin, c.style.sizePx,
                         static_cast<int32_t>(c.style.align), c.style.bold};
    Mix(h, i, sizeof i);
    Mix(h, c.style.font.data(), c.style.font.size());
    return h;
  }
  // A draw joins the frame; `local` is the local rectangle its pixels stay within.
  void Add(Cmd&& c, Rect local) {
    c.sig = CmdHash(c);
    MixValue(c.sig);
    if (marks()) {
      c.box = CanvasBox(c.m, local);
      // The same draw under another clip shows other pixels.
      Mix(c.sig, &clipPx_, sizeof clipPx_);
    }
    cmds_.push_back(std::move(c));
  }
  bool marks() const { return boxes_; }  // only for a canvas that keeps its frames: nobody else asks

  // A screen-space clip as the canvas pixels it lets through (as the renderer rounds it: outwards).
  static PixelRect ClipPixels(const Rect& r) {
    const int x0 = std::max(0, static_cast<int>(std::floor(r.x + kScreenWidth / 2.0f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(kScreenHeight / 2.0f - (r.y + r.h))));
    const int x1 = std::min(kScreenWidth, static_cast<int>(std::ceil(r.x + kScreenWidth / 2.0f + r.w)));
    const int y1 = std::min(kScreenHeight, static_cast<int>(std::ceil(kScreenHeight / 2.0f - r.y)));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  // Every canvas pixel `local` under `m` can touch (a pixel of margin for the renderer's rounding), within the
  // clip.
  PixelRect CanvasBox(const Affine& m, Rect r) const {
    const Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                       m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = p[0].x, x1 = x0, y0 = p[0].y, y1 = y0;
    for (const Vec2& q : p)
      x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    const float left = std::floor(x0 + kScreenWidth / 2.0f) - 1, right = std::ceil(x1 + kScreenWidth / 2.0f) + 1;
    const float top = std::floor(kScreenHeight / 2.0f - y1) - 1, bottom = std::ceil(kScreenHeight / 2.0f - y0) + 1;
    const float cx0 = static_cast<float>(clipPx_.x), cy0 = static_cast<float>(clipPx_.y);
    const float cx1 = cx0 + static_cast<float>(clipPx_.w), cy1 = cy0 + static_cast<float>(clipPx_.h);
    const float bx0 = std::max(left, cx0), by0 = std::max(top, cy0);
    const float bx1 = std::min(right, cx1), by1 = std::min(bottom, cy1);
    if (!(bx1 > bx0 && by1 > by0)) return {};
    return {static_cast<int>(bx0), static_cast<int>(by0), static_cast<int>(bx1 - bx0), static_cast<int>(by1 - by0)};
  }
  // Where a text's pixels can go: its rectangle, and the text as the renderer lays it out (it may be wider or
  // taller than the rectangle), with the outline's offsets and a little for glyph overhangs.
  Rect TextBox(std::string_view utf8, const TextStyle& style, Rect r, Vec2 d) {
    const Vec2 size = textSizes_ ? textSizes_->Measure(real_, utf8, style, r.w) : real_.MeasureText(utf8, style, r.w);
    float x0 = r.x, x1 = r.x + r.w, y0 = r.y, y1 = r.y + r.h;
    const float tx = style.align == TextAlign::Left    ? r.x
                     : style.align == TextAlign::Right ? r.x + r.w - size.x
                                                       : r.x + (r.w - size.x) / 2;
    const float ty = r.y + (r.h - size.y) / 2;
    x0 = std::min(x0, tx), x1 = std::max(x1, tx + size.x), y0 = std::min(y0, ty), y1 = std::max(y1, ty + size.y);
    const float mx = std::fabs(d.x) + 4, my = std::fabs(d.y) + 4;
    return {x0 - mx, y0 - my, x1 - x0 + 2 * mx, y1 - y0 + 2 * my};
  }

  // Whether the screen-space box of `r` under `m` misses the canvas or the clip. Text may overhang its
  // rectangle by a little (glyph overhangs, wrapped lines): the margin keeps such text drawn.
  // The draw's matrix in the recorder's space; a group recorder also grows its box by the draw's.
  Affine Place(const Affine& m, Rect r) {
    if (!group_) return m;
    // Snapped to a fine grid: taking a moving group's matrix back out leaves rounding noise in the last bits
    // (and zeros of either sign), which would make every frame of a move a new look.
    auto snap = [](float v, float step) { return std::round(v / step) * step + 0.0f; };
    Affine placed = offset_ * m;
    placed = {snap(placed.a, kLinearStep), snap(placed.b, kLinearStep), snap(placed.c, kLinearStep),
              snap(placed.d, kLinearStep), snap(placed.tx, kPixelStep), snap(placed.ty, kPixelStep)};
    const Vec2 p[4] = {placed.Apply({r.x, r.y}), placed.Apply({r.x + r.w, r.y}), placed.Apply({r.x, r.y + r.h}),
                       placed.Apply({r.x + r.w, r.y + r.h})};
    for (const Vec2& q : p)
      bx0_ = std::min(bx0_, q.x), bx1_ = std::max(bx1_, q.x), by0_ = std::min(by0_, q.y), by1_ = std::max(by1_, q.y);
    return placed;
  }

  bool OutOfSight(const Affine& m, Rect r) const {
    if (group_) return false;  // a group's box decides, once it is placed
    const Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                       m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = p[0].x, x1 = x0, y0 = p[0].y, y1 = y0;
    for (const Vec2& q : p)
      x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    constexpr float kMargin = 64;
    Rect lim{-kScreenWidth / 2.0f, -kScreenHeight / 2.0f, static_cast<float>(kScreenWidth),
             static_cast<float>(kScreenHeight)};
    if (clip_) lim = *clip_;
    return x1 < lim.x - kMargin || x0 > lim.x + lim.w + kMargin || y1 < lim.y - kMargin || y0 > lim.y + lim.h + kMargin;
  }

  static constexpr float kLinearStep = 1.0f / 65536, kPixelStep = 1.0f / 64;

  Renderer& real_;
  TextSizes* textSizes_ = nullptr;
  PixelRect clipPx_ = kCanvas;
  Affine offset_{};
  bool group_ = false, clipCmds_ = false, boxes_ = false;
  float bx0_ = 1e30f, by0_ = 1e30f, bx1_ = -1e30f, by1_ = -1e30f;
  std::vector<Cmd> cmds_;
  std::vector<size_t> drawIndex_;  // of the draws (not clips) in cmds_
  std::optional<Rect> clip_;
  uint64_t hash_ = 14695981039346656037ull;
};

// ---- cached groups ----
//
// The draws of an object whose drawing is cached (CachesDrawing) and of its descendants are recorded in the
// object's own space (its whole world matrix taken out, when that is not turned). They are drawn once, at the
// object's own scale, into a picture of their own (FramePlanner::RenderLayer), and the frame draws that picture
// with the object's matrix: moving or scaling the object (a character walking toward the camera, shrinking to
// the side while the judging runs) reuses it, and the few last looks are kept while they may come back (an item
// tried and taken off again): one not drawn for kLookKeepFrames frames goes. A new look is drawn into a
// picture at once; while looks change from frame to frame (a tween of a colour inside) they are drawn as they
// are.

void DrawItems(const std::vector<detail::DrawItem>& items, FrameRecorder& r, Renderer& real, LayerCaches* caches,
               int64_t frame);

}  // namespace

struct LayerCaches {
  struct Layer {
    uint64_t signature = 0;
    std::string picture;
    Rect box{};         // in the group's space (its translation taken out)
    int64_t drawn = 0;  // the frame it was last drawn in
  };
  struct Group {
    uint64_t lastSignature = 0;
    bool changedBefore = false;  // the look of the frame before was not the one before it
    int64_t seen = 0;
    std::vector<Layer> layers;  // the most recently drawn first
  };
  static constexpr size_t kLooksKept = 3;
  static constexpr int64_t kLookKeepFrames = 150;
  std::map<const GameObject*, Group> groups;

  // Drops the layers of groups not drawn in `frame` (gone, hidden or no longer cached), and the earlier looks of
  // the others not drawn for kLookKeepFrames.
  void Prune(Renderer& real, int64_t frame) {
    for (auto it = groups.begin(); it != groups.end();) {
      if (it->second.seen == frame) {
        auto& layers = it->second.layers;
        const auto old = std::stable_partition(layers.begin() + (layers.empty() ? 0 : 1), layers.end(),
                                               [&](const Layer& l) { return frame - l.drawn <= kLookKeepFrames; });
        for (auto l = old; l != layers.end(); ++l) real.RemoveRuntimePicture(l->picture);
        layers.erase(old, layers.end());
        ++it;
        continue;
      }
      for (const Layer& l : it->second.layers) real.RemoveRuntimePicture(l.picture);
      it = groups.erase(it);
    }
  }
};

namespace {

// Draws items [i, j) of one group from its cached picture; false when they are to be drawn as they are.
bool DrawGroup(const std::vector<detail::DrawItem>& items, size_t i, size_t j, FrameRecorder& r, Renderer& real,
               LayerCaches& caches, int64_t frame) {
  const GameObject* g = items[i].group;
  const Affine mg = g->WorldMatrix();
  if (std::fabs(mg.b) > 1e-6f || std::fabs(mg.c) > 1e-6f) return false;  // turned: drawn as it is
  if (std::fabs(mg.a) < 1e-4f || std::fabs(mg.d) < 1e-4f) return false;  // flattened to nothing
  FrameRecorder run(real, mg.Inverse());
  for (size_t k = i; k < j; ++k) items[k].component->Draw(run);
  if (run.empty() || run.clipsInside()) return false;
  LayerCaches::Group& group = caches.groups[g];
  group.seen = frame;
  const uint64_t sig = run.signature();
  // A new look is drawn into a layer at once (a sparkle appearing on her, another dress); only while looks
  // change frame after frame (a tween of a colour inside) are they drawn as they are, until one holds.
  const bool changed = group.lastSignature != sig, changing = changed && group.changedBefore;
  group.lastSignature = sig;
  group.changedBefore = changed;
  auto& layers = group.layers;
  auto found = std::find_if(layers.begin(), layers.end(), [&](const auto& l) { return l.signature == sig; });
  if (found == layers.end()) {
    if (changing) return false;
    const Rect b = run.bounds();
    const float x0 = std::floor(b.x), y0 = std::floor(b.y), x1 = std::ceil(b.x + b.w), y1 = std::ceil(b.y + b.h);
    const int w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
    if (w <= 0 || h <= 0 || static_cast<int64_t>(w) * h > 2ll * kScreenWidth * kScreenHeight) return false;
    char id[64];
    std::snprintf(id, sizeof id, "layer/%p/%016llx", static_cast<const void*>(g), static_cast<unsigned long long>(sig));
    // The layer's top-left pixel is its box's top-left corner, where the canvas has its own.
    const Affine move{1, 0, 0, 1, -kScreenWidth / 2.0f - x0, kScreenHeight / 2.0f - y1};
    if (!real.plan().RenderLayer(id, w, h, [&](Renderer& out) { run.PlayBackTo(out, move); })) return false;
    layers.insert(layers.begin(), {sig, id, {x0, y0, static_cast<float>(w), static_cast<float>(h)}});
    while (layers.size() > LayerCaches::kLooksKept) {
      real.RemoveRuntimePicture(layers.back().picture);
      layers.pop_back();
    }
    found = layers.begin();
  } else if (found != layers.begin()) {
    std::rotate(layers.begin(), found, found + 1);
    found = layers.begin();
  }
  found->drawn = frame;
  r.DrawPicture(found->picture, mg, found->box, {1, 1, 1, 1}, nullptr);
  return true;
}

// Draws the collected items in order, setting the clip only where it changes; runs of a cached group's
// items go through DrawGroup when `caches` is given.
void DrawItems(const std::vector<detail::DrawItem>& items, FrameRecorder& r, Renderer& real, LayerCaches* caches,
               int64_t frame) {
  bool clipOn = false;
  Rect current{};
  for (size_t i = 0; i < items.size();) {
    const detail::DrawItem& item = items[i];
    const bool same = item.clipped == clipOn && (!clipOn || (item.clip.x == current.x && item.clip.y == current.y &&
                                                             item.clip.w == current.w && item.clip.h == current.h));
    if (!same) {
      r.SetClip(item.clipped ? &item.clip : nullptr);
      clipOn = item.clipped;
      current = item.clip;
    }
    if (caches && item.group && !item.clipped) {
      size_t j = i;
      while (j < items.size() && items[j].group == item.group && !items[j].clipped) ++j;
      if (!DrawGroup(items, i, j, r, real, *caches, frame))
        for (size_t k = i; k < j; ++k) items[k].component->Draw(r);
      i = j;
      continue;
    }
    item.component->Draw(r);
    ++i;
  }
  if (clipOn) r.SetClip(nullptr);
}

}  // namespace

void Engine::DrawScene(Renderer& r) {
  std::vector<detail::DrawItem> items;
  detail::CollectDrawList(scenes_.ActiveScene(), scenes_.PersistentScene(), items);
  if (!marks_) marks_ = std::make_unique<FrameMarks>();
  FrameRecorder recorder(r, &marks_->text);
  if (!layers_) layers_ = std::make_unique<LayerCaches>();
  const int64_t frame = ++drawCount_;
  DrawItems(items, recorder, r, layers_.get(), frame);
  layers_->Prune(r, frame);
  marks_->text.EndFrame();
  // Where this frame differs from the last one drawn on this renderer: a renderer that kept that one redraws
  // only there.
  std::vector<DrawMark> draws = recorder.Marks();
  const bool known = marks_->renderer == &r && r.plan().KeepsCanvas();
  std::optional<std::vector<PixelRect>> changed;
  if (known)
    changed = ChangedRegions(marks_->draws, draws,
                             [&](size_t i, const PixelRect& region) { return recorder.Hides(i, region); });
  const FramePlan plan =
      r.plan().PlanFrame(recorder.signature(), known ? marks_->signature : 0, changed ? &*changed : nullptr);
  marks_->renderer = &r;
  marks_->signature = recorder.signature();
  marks_->draws = std::move(draws);
  lastFrameKept_ = plan == FramePlan::Keep;
  lastFrameRegionPixels_ = -1;
  if (plan == FramePlan::Regions) {
    lastFrameRegionPixels_ = 0;
    for (const PixelRect& region : r.plan().regions()) lastFrameRegionPixels_ += int64_t{region.w} * region.h;
  }

  if (plan == FramePlan::Keep) return;
  recorder.PlayToRenderer();
}

void Engine::ReloadPictures() {
  if (Renderer* r = backend_.renderer(); r && layers_) layers_->Prune(*r, -1);  // no group is drawn in frame -1
  backend_.ReleasePictures();
  marks_.reset();
}

void Engine::DrawOverlays(Renderer& r) {
  FrameRecorder recorder(r, marks_ ? &marks_->text : nullptr);
  for (ScreenOverlay* o : overlays_) o->DrawOverlay(recorder);
  uint64_t signature = recorder.empty() ? FramePlanner::kNoOverlay : recorder.signature();
  if (!recorder.empty() && signature == FramePlanner::kNoOverlay) signature = 1;
  const bool drawn = r.plan().BeginOverlay(signature);
  lastOverlayDrawn_ = drawn;
  if (drawn) recorder.PlayToRenderer();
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

std::unique_ptr<Scene> SceneManager::Read(const std::string& name, std::string& error) const {
  if (!builder_) {
    error = "no scene builder is set";
    return nullptr;
  }
  std::unique_ptr<Scene> scene = builder_(name, BuildIndexOf(name), error);
  if (!scene && error.empty()) error = "cannot build scene " + name;
  return scene;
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
