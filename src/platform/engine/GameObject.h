// Scene objects and components.
//
// Sections: GameObject (hierarchy, activation, transform, components) · Component (lifecycle, routines,
// delayed calls) · lookup helpers.
//
// Coordinates: every object carries a rectangle transform. Screen space is 1080×1920 logical pixels with
// the origin at the centre of the screen and y pointing up. `localPosition` is the object's pivot in its
// parent's space (relative to the parent's pivot); `anchoredPosition` is the pivot relative to the anchor
// point inside the parent's rectangle. With the default centre anchor and pivot the two coincide.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace sd {

class Component;
class Scene;
class TypeInfo;
class Renderer;

class GameObject {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;

  // ---- hierarchy ----
  GameObject* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
  GameObject* GetChild(size_t index) const;  // nullptr when out of range
  // Relative path "A/B/C" below this object; nullptr when missing.
  GameObject* Find(std::string_view path) const;
  // Full path from the scene root, "/Canvas/Panel/Play".
  std::string Path() const;
  // Moves this object under `parent` (nullptr = scene root) as its last child. With
  // `worldPositionStays` the on-screen place (world position, scale, rotation) is kept.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  // Adds a new child and returns it (the child starts active, or inactive when asked).
  GameObject* AddChild(std::string childName, bool active = true);
  int GetSiblingIndex() const;
  // Place among siblings in the drawing order; later siblings are drawn on top. Any index outside
  // 0..count-1, -1 included, puts the object last (on top).
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  Scene* GetScene() const { return scene_; }

  // ---- activation ----
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Showing an object enables the components of every object that becomes active in the hierarchy
  // (OnEnable, and Awake first for components never woken); hiding disables them (OnDisable).
  void SetActive(bool value);

  // ---- transform ----
  Vec3 localPosition{};
  Vec3 localScale{1, 1, 1};
  Vec3 localEulerAngles{};  // degrees; z turns in the screen plane, x and y fold the picture
  Vec2 size{100, 100};      // rectangle size in local units
  Vec2 anchor{0.5f, 0.5f};  // anchor point in the parent's rectangle (0..1)
  Vec2 pivot{0.5f, 0.5f};   // pivot inside this rectangle (0..1)

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  // Children's depth (their localPosition.z) as a distance from a perspective camera on the screen's centre
  // line, at this distance from depth 0: a child at depth z is drawn k = d / (d + z) times its size and k
  // times as far from that line, so a negative depth brings it closer. 0 (the default): children are flat,
  // whatever their depth. PerspectiveCamera sets it from scene data.
  float childCameraDistance = 0;

  Affine LocalMatrix() const;  // local space -> parent space (pivot at origin), seen through the parent's camera
  Affine WorldMatrix() const;  // local space -> screen space
  Vec3 position() const;       // world position of the pivot (z is local z summed)
  void SetPosition(Vec3 world);
  Vec3 lossyScale() const;
  // Screen-space corners of the rectangle (rotation and scale applied), for hit tests and drawing.
  void WorldCorners(Vec2 out[4]) const;
  bool ContainsScreenPoint(Vec2 screenPoint) const;

  // ---- components ----
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  Component* GetComponentByType(std::string_view registeredTypeName) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  void AttachComponent(std::unique_ptr<Component> c);

  // ---- lifetime ----
  // Destroys the object with its children at the end of the frame: OnDisable for the whole tree, then
  // OnDestroy for the whole tree, parents before children in both passes. Without a running engine it
  // goes at once. Destroying an object twice is harmless.
  static void Destroy(GameObject* obj);
  // True from the Destroy call on: the tree gets no more Start / Update and is neither drawn nor hit.
  bool IsDestroyed() const { return destroyed_; }
  // Keeps the object's root (with everything under it) alive across scene loads by moving it to the
  // scene manager's persistent scene.
  void DontDestroyOnLoad();
  bool persistent() const { return persistent_; }  // in the persistent scene

  // ---- engine internals (used by Scene and the loop) ----
  std::vector<std::unique_ptr<GameObject>>& ChildrenStorage() { return children_; }
  void SetSceneRecursive(Scene* s);
  void PropagateActivation(bool parentActive);  // runs enable/disable transitions
  void MarkDestroyed();                         // flags the whole tree as going
  // Active in the hierarchy of a live scene, with OnEnable delivered: what the loop ticks and draws.
  bool liveActive() const { return lastActiveInHierarchy_; }
  bool IsDescendantOf(const GameObject* ancestor) const;
  // Sum of the z turns up the chain (degrees).
  float WorldRotationZ() const;

 private:
  friend class Scene;
  bool ParentLive() const;
  void WakeComponent(Component* c);
  std::vector<std::unique_ptr<GameObject>>* SiblingList() const;

  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool lastActiveInHierarchy_ = false;
  bool destroyed_ = false;
  bool persistent_ = false;
};

class Component {
 public:
  virtual ~Component();
  GameObject* gameObject() const { return gameObject_; }

  // Lifecycle, called by the engine: Awake once when the object is first active in the hierarchy
  // (at scene build for active objects), OnEnable / OnDisable on every change of activeInHierarchy or
  // `enabled`, Start once before the first Update, Update every frame while active and enabled,
  // OnDestroy when the object goes.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}

  // Drawing and hit-test hooks for screen elements (see Engine::DrawScene and InputRouter). The engine
  // draws components in hierarchy order (depth first, siblings in order), stably sorted by SortingOrder.
  virtual void Draw(Renderer&) {}
  virtual bool IsRaycastTarget() const { return false; }
  virtual int SortingOrder() const { return 0; }
  // A clipping container (scroll viewport): descendants are drawn and hit only inside its rectangle.
  virtual bool ClipsChildren() const { return false; }
  // True to draw the object and its descendants from one picture made of their draws, remade only when one
  // of them changes: a character of twenty layers costs one blend a frame while she stands or moves.
  virtual bool CachesDrawing() const { return false; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool isActiveAndEnabled() const;

  // ---- timed routines (owned by this component; they end when it is destroyed) ----
  // A routine started during a frame first resumes on the next one when its first wait is over;
  // the code before its first co_await runs at once. They also stop when the object becomes inactive
  // in the hierarchy; starting one on an inactive (or destroyed) object does nothing, logs and returns 0.
  // See Scheduler.h for the timing rules.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // ---- delayed calls: run one of this component's own registered operations by name ----
  // Game seconds; they keep running while the object is inactive and end with the component. An
  // operation the component's registered type does not have (or that takes arguments) is logged and
  // ignored.
  void Invoke(std::string_view operation, float seconds);
  void InvokeRepeating(std::string_view operation, float seconds, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view operation);
  bool IsInvoking(std::string_view operation) const;

  // Registered type of this component (set by the registry's factory), nullptr for unregistered ones.
  const TypeInfo* typeInfo() const { return typeInfo_; }

  // ---- engine internals ----
  void SetGameObject(GameObject* go) { gameObject_ = go; }
  void SetTypeInfo(const TypeInfo* t) { typeInfo_ = t; }
  bool awoken = false;
  bool started = false;
  bool enabledCalled = false;  // OnEnable delivered and not yet matched by OnDisable

 private:
  GameObject* gameObject_ = nullptr;
  const TypeInfo* typeInfo_ = nullptr;
  bool enabled_ = true;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& ch : children_)
    if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

// Depth first, parents before children, siblings in order.
template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace sd
