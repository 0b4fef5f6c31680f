/*
 * Compares the screen boxes of the active areas and turns the difference from the previous round
 * into enter, stay and exit calls. Enabling an area lists it and hooks StepAll into the engine;
 * StepAll rebuilds the touching pairs and passes each report to Deliver, once in each direction.
 * The lists are shared by all areas and can shrink while handlers run, so both areas are looked up
 * again before a handler is called.
 */
#include "platform/ui/Collider2D.h"

#include <algorithm>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/ui/Graphic.h"

namespace sd {

namespace {

// Areas in the order they became active (that order fixes the order of the reports).
std::vector<Collider2D*> gActive;
// Pairs from the latest round, the earlier activated area first; Forget also takes pairs out
// between rounds.
std::vector<std::pair<Collider2D*, Collider2D*>> gTouching;
bool gHooked = false;

// Lives inside the engine's frame hook: when that engine goes, the lists of its areas go too.
struct HookToken {
  ~HookToken() {
    gHooked = false;
    gActive.clear();
    gTouching.clear();
  }
};

void EnsureHook() {
  // With no engine yet, the area just stays listed and the next OnEnable tries again.
  if (gHooked || !Engine::Exists()) return;
  gHooked = true;
  // Shared, so that copying the callback does not clear the lists: the destructor runs once, when
  // the last copy goes.
  auto token = std::make_shared<HookToken>();
  Engine::Get().AddFrameHook([token] { Collider2D::StepAll(); });
}

bool Registered(const Collider2D* c) { return std::find(gActive.begin(), gActive.end(), c) != gActive.end(); }

void Forget(Collider2D* c) {
  std::erase(gActive, c);
  std::erase_if(gTouching, [c](auto& p) { return p.first == c || p.second == c; });
}

enum class Report { Enter, Stay, Exit };

void Deliver(Collider2D* self, Collider2D* other, Report kind) {
  GameObject* go = self->gameObject();
  if (!go || go->IsDestroyed()) return;
  // Copied first, since a handler that adds a component could invalidate an iterator over the live
  // list.
  std::vector<Component*> comps;
  for (auto& c : go->Components()) comps.push_back(c.get());
  for (Component* c : comps) {
    auto* h = dynamic_cast<CollisionHandler*>(c);
    if (!h || !c->isActiveAndEnabled()) continue;
    if (!Registered(self) || !Registered(other)) return;  // a handler turned one of them off
    switch (kind) {
      case Report::Enter: h->OnTriggerEnter2D(other); break;
      case Report::Stay: h->OnTriggerStay2D(other); break;
      case Report::Exit: h->OnTriggerExit2D(other); break;
    }
  }
}

}  // namespace

Rect Collider2D::WorldBounds() const {
  const GameObject* go = gameObject();
  if (!go) return {};
  // One positive side is enough to use the area's own size. Size {100, 50} with offset {10, 0}
  // spans x from -40 to 60.
  Rect local = size.x > 0 || size.y > 0 ? Rect{offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y}
                                        : Graphic::LocalRect(go);
  if (size.x <= 0 && size.y <= 0) {
    local.x += offset.x;
    local.y += offset.y;
  }
  const Affine m = go->WorldMatrix();
  Vec2 c[4] = {m.Apply({local.x, local.y}), m.Apply({local.x + local.w, local.y}), m.Apply({local.x, local.y + local.h}),
               m.Apply({local.x + local.w, local.y + local.h})};
  // A turned rectangle grows to the upright box round its corners: a 100 by 100 square at 45
  // degrees measures about 141 each way.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Collider2D::Overlaps(const Collider2D& other) const {
  Rect a = WorldBounds(), b = other.WorldBounds();
  // Strict comparisons: areas that merely share an edge do not overlap.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void Collider2D::OnEnable() {
  if (!Registered(this)) gActive.push_back(this);
  EnsureHook();
}

void Collider2D::OnDisable() { Forget(this); }
void Collider2D::OnDestroy() { Forget(this); }

size_t Collider2D::ActiveCount() { return gActive.size(); }

void Collider2D::StepAll() {
  std::vector<Collider2D*> live;
  for (Collider2D* c : gActive)
    if (c->isActiveAndEnabled() && !c->gameObject()->IsDestroyed()) live.push_back(c);
  std::vector<Rect> bounds;
  // Measured once, before any handler runs, so a move made by a handler counts from the next
  // round.
  for (Collider2D* c : live) bounds.push_back(c->WorldBounds());
  std::vector<std::pair<Collider2D*, Collider2D*>> now;
  for (size_t i = 0; i < live.size(); ++i)
    for (size_t j = i + 1; j < live.size(); ++j) {
      const Rect &a = bounds[i], &b = bounds[j];
      if (a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h) now.emplace_back(live[i], live[j]);
    }
  auto contains = [](const auto& list, const std::pair<Collider2D*, Collider2D*>& p) {
    return std::find(list.begin(), list.end(), p) != list.end();
  };
  auto before = gTouching;
  // Stored before the reports: a handler that disables an area then removes its pairs from the new
  // list, and a later overlap starts with an enter.
  gTouching = now;
  for (auto& p : before)
    if (!contains(now, p) && Registered(p.first) && Registered(p.second)) {
      Deliver(p.first, p.second, Report::Exit);
      Deliver(p.second, p.first, Report::Exit);
    }
  for (auto& p : now) {
    if (!Registered(p.first) || !Registered(p.second)) continue;
    Report kind = contains(before, p) ? Report::Stay : Report::Enter;
    Deliver(p.first, p.second, kind);
    Deliver(p.second, p.first, kind);
  }
}

}  // namespace sd
