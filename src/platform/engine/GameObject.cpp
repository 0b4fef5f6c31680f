// Scene objects: hierarchy, activation, transform, components, lifetime.
//
// Sections: construction · hierarchy · activation · transform · components · lifetime.

#include "platform/engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Tween.h"
#include "platform/services/Log.h"

namespace sd {

namespace {
// Implements a tree of scene objects in which a parent owns its children through unique_ptr and a
// scene owns the roots. SetParent, SetActive and AddChild end in PropagateActivation, which
// compares the wanted state with lastActiveInHierarchy_ and delivers Awake, OnEnable or OnDisable
// on a difference. World transforms are computed on demand by walking parent_ upwards, so no
// cached matrix has to be invalidated. Destruction has a fixed order: mark the tree, disable it,
// call OnDestroy, then release the owning pointer.
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

// ---- construction ----

GameObject::GameObject(std::string name_) : name(std::move(name_)) {}

GameObject::~GameObject() {
  // Children first so that nothing below points at a half-destroyed parent.
  children_.clear();
  // Cleared here rather than by member destruction, so that component destructors still find the
  // object's other fields intact.
  components_.clear();
  // The input router keeps raw pointers to pressed objects, so they must be dropped before this
  // memory goes. Objects may also exist without an engine, hence the check.
  if (Engine::Exists()) {
    Engine::Get().tweens().Forget(this);
    Engine::Get().input().Forget(this);
  }
}

// ---- hierarchy ----

GameObject* GameObject::GetChild(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

// Empty parts are skipped, so "/A//B/" finds the same object as "A/B", and an empty path returns
// this object. Inactive children match too. Among siblings of equal name the first is taken,
// without trying the others if the rest of the path fails below it.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  size_t pos = 0;
  // After a trailing slash pos equals the size; substr accepts that and yields an empty part,
  // which ends the loop with cur unchanged.
  while (pos <= path.size() && cur) {
    size_t slash = path.find('/', pos);
    std::string_view part = path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
    if (!part.empty()) {
      const GameObject* next = nullptr;
      for (auto& ch : cur->children_)
        if (ch->name == part) {
          next = ch.get();
          break;
        }
      cur = next;
    }
    if (slash == std::string_view::npos) break;
    pos = slash + 1;
  }
  return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
  std::string path = "/" + name;
  for (const GameObject* p = parent_; p; p = p->parent_) path = "/" + p->name + path;
  return path;
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

// The vector whose unique_ptr owns this object: the parent's children, or the scene's roots. It is
// nullptr for an object that has neither.
std::vector<std::unique_ptr<GameObject>>* GameObject::SiblingList() const {
  if (parent_) return &parent_->children_;
  if (scene_) return &scene_->RootsStorage();
  return nullptr;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  // An object with neither parent nor scene gets past this check with a null parent, so that the
  // error below is reported.
  if (parent == parent_ && (parent || scene_)) return;
  // A cycle would make the objects own each other and turn every walk along parent_ into an
  // endless loop.
  if (parent == this || (parent && parent->IsDescendantOf(this))) {
    Log::Error("SetParent: cannot put \"" + Path() + "\" under itself or its own child");
    return;
  }
  Scene* targetScene = parent ? parent->scene_ : scene_;
  if (!parent && !targetScene) {
    Log::Error("SetParent: \"" + Path() + "\" belongs to no scene, so it cannot become a root");
    return;
  }
  // Read before relinking, because these values are computed through the old parent chain.
  const Vec3 worldPos = position();
  const float worldRot = WorldRotationZ();
  const Vec3 worldScale = lossyScale();

  // Holds ownership between the two lists; erasing the entry without moving it out first would
  // delete this object.
  std::unique_ptr<GameObject> self;
  if (auto* list = SiblingList()) {
    auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == this; });
    if (it != list->end()) {
      self = std::move(*it);
      list->erase(it);
    }
  }
  if (!self) {
    Log::Error("SetParent: \"" + Path() + "\" is not owned by a parent or a scene");
    return;
  }
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(std::move(self));
  } else {
    parent_ = nullptr;
    targetScene->RootsStorage().push_back(std::move(self));
  }
  if (targetScene != scene_) SetSceneRecursive(targetScene);

  if (worldPositionStays) {
    SetPosition(worldPos);
    float parentRot = parent_ ? parent_->WorldRotationZ() : 0.0f;
    localEulerAngles.z = worldRot - parentRot;
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
    // Undoes the new parent's scale per axis: a world scale of 3 under a parent scale of 2 becomes
    // 1.5 locally. A zero parent scale cannot be divided out, so the world value is stored as it
    // is.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  // Runs last, so that OnEnable and OnDisable callbacks see the final parent, scene and transform.
  PropagateActivation(ParentLive());
}

GameObject* GameObject::AddChild(std::string childName, bool active) {
  auto child = std::make_unique<GameObject>(std::move(childName));
  GameObject* raw = child.get();
  raw->activeSelf_ = active;
  raw->parent_ = this;
  raw->scene_ = scene_;
  raw->persistent_ = persistent_;
  children_.push_back(std::move(child));
  // The child has no components yet, so this only records its live state; AttachComponent reads
  // that to decide whether to wake a component at once.
  raw->PropagateActivation(lastActiveInHierarchy_);
  return raw;
}

int GameObject::GetSiblingIndex() const {
  auto* list = SiblingList();
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == this) return static_cast<int>(i);
  return 0;
}

// The index counts places after this object has been taken out. In A, B, C, moving A to 1 gives B,
// A, C; moving it to 2 equals the shortened size and gives B, C, A.
void GameObject::SetSiblingIndex(int index) {
  auto* list = SiblingList();
  if (!list) return;
  auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == this; });
  if (it == list->end()) return;
  std::unique_ptr<GameObject> self = std::move(*it);
  list->erase(it);
  if (index < 0 || static_cast<size_t>(index) >= list->size())
    list->push_back(std::move(self));
  else
    list->insert(list->begin() + index, std::move(self));
}

void GameObject::SetSceneRecursive(Scene* s) {
  scene_ = s;
  persistent_ = s && Engine::Exists() && s == Engine::Get().scenes().PersistentScene();
  for (auto& ch : children_) ch->SetSceneRecursive(s);
}

// ---- activation ----

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

// Uses the state last recorded for the parent, not activeInHierarchy(), so a child is not woken
// ahead of its parent's own transition. A root depends on its scene being live.
bool GameObject::ParentLive() const {
  if (parent_) return parent_->lastActiveInHierarchy_;
  return scene_ && scene_->live();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  PropagateActivation(ParentLive());
}

void GameObject::WakeComponent(Component* c) {
  if (!c->awoken) {
    // Set before the call, so that an Awake which hides and shows its object again does not run
    // twice.
    c->awoken = true;
    c->Awake();
  }
  // Awake may have hidden the object or disabled the component.
  if (lastActiveInHierarchy_ && c->gameObject() == this && c->enabled() && !c->enabledCalled) {
    // Also set before the call: if OnEnable hides the object, the nested pass finds the flag and
    // delivers the matching OnDisable.
    c->enabledCalled = true;
    c->OnEnable();
  }
}

void GameObject::PropagateActivation(bool parentActive) {
  const bool target = parentActive && activeSelf_ && !destroyed_ && scene_ && scene_->live();
  if (target != lastActiveInHierarchy_) {
    // Stored before any callback, so that a nested SetActive compares against the new state. Both
    // loops below stop as soon as a callback flips it, leaving the rest to the nested pass.
    lastActiveInHierarchy_ = target;
    // Index loops: callbacks may add components or change activation again.
    if (target) {
      for (size_t i = 0; i < components_.size() && lastActiveInHierarchy_; ++i) WakeComponent(components_[i].get());
    } else {
      for (size_t i = 0; i < components_.size() && !lastActiveInHierarchy_; ++i) {
        Component* c = components_[i].get();
        // Routines are stopped for disabled components too, and before OnDisable runs.
        if (Engine::Exists()) Engine::Get().scheduler().StopAll(c);
        if (c->enabledCalled) {
          c->enabledCalled = false;
          c->OnDisable();
        }
      }
    }
  }
  if (children_.empty()) return;
  // A snapshot: a child may be moved elsewhere by a callback while its own tree is visited.
  std::vector<GameObject*> kids;
  kids.reserve(children_.size());
  for (auto& ch : children_) kids.push_back(ch.get());
  for (GameObject* ch : kids)
    if (ch->parent_ == this) ch->PropagateActivation(lastActiveInHierarchy_);
}

// ---- transform ----

namespace {
// The nearest a child comes to the camera, as a share of its distance: 20 times its size at most.
constexpr float kNearestDepthShare = 0.05f;
}  // namespace

Affine GameObject::LocalMatrix() const {
  const float rz = localEulerAngles.z * kDegToRad;
  // Turning about y or x is drawn as foreshortening by the cosine: 60 degrees about y halves the
  // width, and 180 degrees mirrors it.
  const float sx = localScale.x * std::cos(localEulerAngles.y * kDegToRad);
  const float sy = localScale.y * std::cos(localEulerAngles.x * kDegToRad);
  const float c = std::cos(rz), s = std::sin(rz);
  const Affine flat{c * sx, s * sx, -s * sy, c * sy, localPosition.x, localPosition.y};
  if (!parent_ || parent_->childCameraDistance <= 0) return flat;
  // Seen through the parent's camera: scaled by k about the point of the parent under the screen's centre.
  const float d = parent_->childCameraDistance;
  // With d = 1000, a child at depth -500 gets k = 1000 / 500 = 2, and one at depth 1000 gets 0.5.
  // The lower bound keeps the divisor positive for a child at or behind the camera.
  const float k = d / std::max(d + localPosition.z, d * kNearestDepthShare);
  // The screen's centre expressed in the parent's space. The translation below keeps this point
  // fixed, since k * axis + axis * (1 - k) = axis.
  const Vec2 axis = parent_->WorldMatrix().Inverse().Apply({0, 0});
  return Affine{k, 0, 0, k, axis.x * (1 - k), axis.y * (1 - k)} * flat;
}

Affine GameObject::WorldMatrix() const {
  Affine m = LocalMatrix();
  for (const GameObject* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

Vec3 GameObject::position() const {
  Vec2 p = WorldMatrix().Apply({0, 0});
  float z = 0;
  for (const GameObject* o = this; o; o = o->parent_) z += o->localPosition.z;
  return {p.x, p.y, z};
}

void GameObject::SetPosition(Vec3 world) {
  Vec2 local{world.x, world.y};
  float parentZ = 0;
  if (parent_) {
    local = parent_->WorldMatrix().Inverse().Apply(local);
    parentZ = parent_->position().z;
  }
  localPosition = {local.x, local.y, world.z - parentZ};
}

// A plain product per axis along the chain; neither rotation nor the camera factor k enters it.
Vec3 GameObject::lossyScale() const {
  Vec3 s = localScale;
  for (const GameObject* p = parent_; p; p = p->parent_)
    s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
  return s;
}

float GameObject::WorldRotationZ() const {
  float r = 0;
  for (const GameObject* o = this; o; o = o->parent_) r += o->localEulerAngles.z;
  return r;
}

namespace {
// The parent's rectangle for anchoring: root objects sit in the screen, pivot at its centre.
void ParentRect(const GameObject* parent, Vec2& size, Vec2& pivot) {
  if (parent) {
    size = parent->size;
    pivot = parent->pivot;
  } else {
    size = {static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight)};
    pivot = {0.5f, 0.5f};
  }
}
}  // namespace

Vec2 GameObject::anchoredPosition() const {
  Vec2 ps, pp;
  ParentRect(parent_, ps, pp);
  return {localPosition.x - (anchor.x - pp.x) * ps.x, localPosition.y - (anchor.y - pp.y) * ps.y};
}

void GameObject::SetAnchoredPosition(Vec2 p) {
  Vec2 ps, pp;
  ParentRect(parent_, ps, pp);
  localPosition.x = p.x + (anchor.x - pp.x) * ps.x;
  localPosition.y = p.y + (anchor.y - pp.y) * ps.y;
}

void GameObject::WorldCorners(Vec2 out[4]) const {
  const Affine m = WorldMatrix();
  // Local space has its origin at the pivot: a width of 100 with pivot 0.25 runs from -25 to 75.
  const float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
  const float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
  // bottom-left, top-left, top-right, bottom-right
  out[0] = m.Apply({x0, y0});
  out[1] = m.Apply({x0, y1});
  out[2] = m.Apply({x1, y1});
  out[3] = m.Apply({x1, y0});
}

bool GameObject::ContainsScreenPoint(Vec2 screenPoint) const {
  const Affine m = WorldMatrix();
  const float det = m.a * m.d - m.b * m.c;
  // Comparing with the squared span makes the test independent of size. A uniform scale of 0.001
  // has a determinant of 1e-6 against a limit of about 4e-12, so small objects can still be hit.
  const float span = std::fabs(m.a) + std::fabs(m.b) + std::fabs(m.c) + std::fabs(m.d);
  if (std::fabs(det) <= 1e-6f * span * span) return false;  // folded edge-on (or scaled to nothing): no hit
  const Vec2 local = m.Inverse().Apply(screenPoint);
  const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
  return Rect{x0, y0, size.x, size.y}.Contains(local);
}

// ---- components ----

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  if (!c) return;
  Component* raw = c.get();
  raw->SetGameObject(this);
  if (!raw->typeInfo()) detail::ResolveTypeInfo(raw);
  // Stored before waking, so that GetComponent already finds it from inside its own Awake.
  components_.push_back(std::move(c));
  if (lastActiveInHierarchy_ && !destroyed_) WakeComponent(raw);
}

// ---- lifetime ----

void GameObject::Destroy(GameObject* obj) {
  if (!obj || obj->destroyed_) return;
  if (Engine::Exists()) {
    Engine::Get().QueueDestroy(obj);
  } else {
    detail::DestroyNow(obj);
  }
}

void GameObject::MarkDestroyed() {
  destroyed_ = true;
  for (auto& ch : children_) ch->MarkDestroyed();
}

void GameObject::DontDestroyOnLoad() {
  GameObject* root = this;
  while (root->parent_) root = root->parent_;
  // Walks the tree with an explicit stack; the order does not matter, as each object only has its
  // flag set.
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->persistent_ = true;
    for (auto& ch : o->children_) stack.push_back(ch.get());
  }
  if (!Engine::Exists()) return;
  Scene* keep = Engine::Get().scenes().PersistentScene();
  if (!keep || root->scene_ == keep) return;
  if (!root->scene_) {
    Log::Error("DontDestroyOnLoad: \"" + root->Path() + "\" belongs to no scene");
    return;
  }
  std::unique_ptr<GameObject> owned = root->scene_->DetachRoot(root);
  if (!owned) return;
  keep->AddRoot(std::move(owned));
}

namespace detail {

namespace {
void Collect(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (auto& ch : o->ChildrenStorage()) Collect(ch.get(), out);
}

// OnDestroy for a collected tree, parents first, and everything the engine holds for it dropped.
void RunDestroyCalls(const std::vector<GameObject*>& tree) {
  const bool engine = Engine::Exists();
  for (GameObject* o : tree) {
    // Indexed and re-read on each pass, because OnDestroy may add components and move the vector's
    // storage.
    for (size_t i = 0; i < o->Components().size(); ++i) {
      Component* c = o->Components()[i].get();
      if (engine) Engine::Get().scheduler().Forget(c);
      // A component that was never woken gets no OnDestroy, so OnDestroy can rely on Awake having
      // run.
      if (c->awoken) c->OnDestroy();
      if (engine) Engine::Get().scheduler().Forget(c);  // whatever OnDestroy tried to start
    }
    if (engine) {
      Engine::Get().tweens().Forget(o);
      Engine::Get().input().Forget(o);
    }
  }
}
}  // namespace

void DestroyNow(GameObject* obj) {
  if (!obj) return;
  // Marked first: PropagateActivation never turns a destroyed object live, so a callback cannot
  // bring the tree back by calling SetActive.
  obj->MarkDestroyed();
  obj->PropagateActivation(false);  // OnDisable down the tree
  std::vector<GameObject*> tree;
  // Collected after the OnDisable pass, since those callbacks may still add or move children.
  Collect(obj, tree);
  RunDestroyCalls(tree);
  if (GameObject* parent = obj->Parent()) {
    auto& list = parent->ChildrenStorage();
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == obj; });
    if (it != list.end()) {
      // Moved out before the erase, so that the object's destructor runs only once the sibling
      // list is consistent again.
      std::unique_ptr<GameObject> gone = std::move(*it);
      list.erase(it);
    }
  } else if (Scene* s = obj->GetScene()) {
    std::unique_ptr<GameObject> gone = s->DetachRoot(obj);
  }
}

void UnloadScene(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  // All roots are disabled before the first OnDestroy runs. The index loop tolerates roots being
  // added by OnDisable.
  for (size_t i = 0; i < scene->Roots().size(); ++i) {
    scene->Roots()[i]->MarkDestroyed();
    scene->Roots()[i]->PropagateActivation(false);
  }
  std::vector<GameObject*> tree;
  for (auto& r : scene->Roots()) Collect(r.get(), tree);
  RunDestroyCalls(tree);
  scene->SetLive(false);
  scene.reset();
}

}  // namespace detail

}  // namespace sd
