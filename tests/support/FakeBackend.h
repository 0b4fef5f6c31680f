// A backend for unit tests: fixed 1/60 s frames, scripted pointer events, a sound recorder and an
// optional recording renderer (off unless `drawEnabled`), no window.
//
//   FakeBackend backend;              // usually through EngineFixture
//   backend.Tap({540, 960});          // logical screen points: top-left origin, y down
//   backend.drawEnabled = true;       // frames are drawn into backend.recorder
//   backend.audio().records()         // plays / stops / volumes with game time and source name
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/Clock.h"
#include "platform/headless/RecordingAudio.h"

namespace sd::test {

// Writes down every draw call of the current frame (cleared by BeginFrame).
class RecordingRenderer : public Renderer, public FramePlanner {
 public:
  struct Call {
    enum class Kind { Picture, PictureRegion, Solid, Text, Clip } kind;
    std::string what;  // picture id or text
    Affine localToScreen{};
    Rect localRect{};
    Color color{};
    bool clipOn = false;  // Clip calls: whether a clip was set
    Rect clip{};
    Rect source{};  // PictureRegion calls: the part of the picture
    bool overlay = false;  // drawn in the overlay pass, above the game's frame
  };
  std::vector<Call> calls;
  int frames = 0;
  std::map<std::string, Vec2> pictureSizes;  // what PictureSize answers ({0,0} otherwise)

  void BeginFrame(Color) override {
    calls.clear();
    inOverlay_ = false;
  }
  bool BeginOverlay(uint64_t signature) override {
    inOverlay_ = signature != kNoOverlay;
    return inOverlay_;
  }
  void EndFrame() override { ++frames; }
  void DrawPicture(std::string_view id, const Affine& m, Rect r, Color tint, const FillShape*) override {
    Push({Call::Kind::Picture, std::string(id), m, r, tint});
  }
  void DrawPictureRegion(std::string_view id, const Affine& m, Rect r, Rect source, Color tint) override {
    Call c{Call::Kind::PictureRegion, std::string(id), m, r, tint};
    c.source = source;
    Push(c);
  }
  void DrawSolid(const Affine& m, Rect r, Color c) override { Push({Call::Kind::Solid, "", m, r, c}); }
  void DrawText(std::string_view text, const TextStyle&, const Affine& m, Rect r, Color c) override {
    Push({Call::Kind::Text, std::string(text), m, r, c});
  }
  void SetClip(const Rect* r) override {
    Call c{Call::Kind::Clip};
    c.clipOn = r != nullptr;
    if (r) c.clip = *r;
    Push(c);
  }
  Vec2 PictureSize(std::string_view id) override {
    auto it = pictureSizes.find(std::string(id));
    return it == pictureSizes.end() ? Vec2{} : it->second;
  }
  void SetRuntimePicture(const std::string& id, const RgbaImage& img) override { runtime[id] = img; }
  void RemoveRuntimePicture(const std::string& id) override { runtime.erase(id); }
  bool ReadPixels(RgbaImage&) override { return false; }
  FramePlanner* planner() override { return this; }
  std::map<std::string, RgbaImage> runtime;

  // The `what` of every picture / text call, in drawing order (`overlay`: of the overlay pass only).
  std::vector<std::string> Drawn() const;
  std::vector<std::string> DrawnInOverlay() const;

 private:
  bool inOverlay_ = false;
  void Push(Call c) {
    c.overlay = inOverlay_;
    calls.push_back(std::move(c));
  }
};

class FakeBackend : public Backend {
 public:
  static constexpr int64_t kFrameTicks = kTicksPerSecond / 60;

  FakeBackend();

  bool Poll(std::vector<PointerEvent>& out) override;
  int64_t FrameRealTicks() override { return frameTicks; }
  bool WantsDraw() override { return drawEnabled; }
  Renderer* renderer() override { return drawEnabled ? (useRenderer ? useRenderer : &recorder) : nullptr; }
  void Present() override { ++presented; }
  RecordingAudio& audio() override { return *audio_; }
  void SetKeepScreenAwake(bool on) override { keepAwake = on; }
  bool keepScreenAwake() const override { return keepAwake; }
  std::vector<AppEvent> TakeAppEvents() override { return std::exchange(appEvents, {}); }
  void WaitForEvents() override { ++waits; }
  bool TakeExposed() override { return std::exchange(exposed, false); }
  void Idle(int64_t realTicks) override { idles.push_back(realTicks); }
  void Wake() override { ++wakes; }
  void ReleasePictures() override { ++releases; }

  // ---- script (logical points, top-left origin, y down); delivered in the next frame's step 1 ----
  void Press(Vec2 p) { events.push_back({PointerEvent::Kind::Down, p}); }
  void MoveTo(Vec2 p) { events.push_back({PointerEvent::Kind::Move, p}); }
  void Release(Vec2 p) { events.push_back({PointerEvent::Kind::Up, p}); }
  void Tap(Vec2 p) {
    Press(p);
    Release(p);
  }

  std::vector<PointerEvent> events;
  std::vector<AppEvent> appEvents;  // seen by the next Poll
  int waits = 0;                    // frames a suspended engine spent waiting for events
  std::vector<int64_t> idles;       // the waits unchanged frames offered (never taken: the clock is fixed)
  std::atomic<int> wakes = 0;       // Wake calls (posted work)
  int releases = 0;                 // times the engine let the pictures go (a scene opened)
  int64_t frameTicks = kFrameTicks;
  bool drawEnabled = false;
  bool quit = false;  // the next Poll reports the window closed
  bool exposed = false;  // the next frame finds the window's pixels lost
  bool keepAwake = false;
  int presented = 0;
  RecordingRenderer recorder;
  RecordingRenderer* useRenderer = nullptr;  // drawn into instead of `recorder` when set

 private:
  std::unique_ptr<RecordingAudio> audio_;
};

}  // namespace sd::test
