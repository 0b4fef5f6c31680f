// Small components shared by the engine's tests: a journal of lifecycle calls, a drawable box and a
// pointer handler that writes what it receives.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Renderer.h"
#include "support/EngineFixture.h"

namespace sd::test {

struct Journal {
  std::vector<std::string> lines;
  void Add(std::string s) { lines.push_back(std::move(s)); }
  void Clear() { lines.clear(); }
  // Lines that start with `prefix`.
  std::vector<std::string> With(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& l : lines)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
  int IndexOf(const std::string& line) const {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == line) return static_cast<int>(i);
    return -1;
  }
};

// Writes "<tag>.<Callback>" for every lifecycle call (Update only when asked) and runs optional hooks.
class Rec : public Component {
 public:
  Rec(Journal& j, std::string tag, bool logUpdates = false) : j_(j), tag_(std::move(tag)), logUpdates_(logUpdates) {}
  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void OnDisable() override { Note("OnDisable", onDisable); }
  void Start() override { Note("Start", onStart); }
  void Update() override {
    ++updates;
    if (logUpdates_) j_.Add(tag_ + ".Update");
    if (onUpdate) onUpdate();
  }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }

  std::function<void()> onAwake, onEnable, onDisable, onStart, onUpdate, onDestroy;
  int updates = 0;
  Journal& journal() { return j_; }

 private:
  void Note(const char* what, const std::function<void()>& hook) {
    j_.Add(tag_ + "." + what);
    if (hook) hook();
  }
  Journal& j_;
  std::string tag_;
  bool logUpdates_;
};

// A drawable, optionally hit-testable box: draws a picture named after its object.
class Box : public Component {
 public:
  explicit Box(bool raycast = true, int sorting = 0, bool clips = false)
      : raycast_(raycast), sorting_(sorting), clips_(clips) {}
  void Draw(Renderer& r) override {
    GameObject* o = gameObject();
    r.DrawPicture(o->name, o->WorldMatrix(), {-o->pivot.x * o->size.x, -o->pivot.y * o->size.y, o->size.x, o->size.y},
                  {});
  }
  bool IsRaycastTarget() const override { return raycast_; }
  int SortingOrder() const override { return sorting_; }
  bool ClipsChildren() const override { return clips_; }

 private:
  bool raycast_;
  int sorting_;
  bool clips_;
};

// A pointer handler that journals "<tag>.Down/Drag(dx,dy)/Up/Click".
class Touch : public Component, public PointerHandler {
 public:
  Touch(Journal& j, std::string tag, bool wantsDrag = false) : j_(j), tag_(std::move(tag)), wantsDrag_(wantsDrag) {}
  void OnPointerDown(const PointerData&) override { j_.Add(tag_ + ".Down"); }
  void OnDrag(const PointerData& d) override {
    dragged = dragged + d.delta;
    j_.Add(tag_ + ".Drag");
  }
  void OnPointerUp(const PointerData&) override { j_.Add(tag_ + ".Up"); }
  void OnPointerClick(const PointerData&) override { j_.Add(tag_ + ".Click"); }
  bool WantsDrag() const override { return wantsDrag_; }
  Vec2 dragged{};

 private:
  Journal& j_;
  std::string tag_;
  bool wantsDrag_;
};

// The engine tests' fixture: a journal that outlives the engine's teardown.
class EngineTest : public EngineFixture {
 protected:
  Journal j;
};

}  // namespace sd::test
