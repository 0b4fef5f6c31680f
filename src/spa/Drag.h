// A spa tool the player drags over the face. Each time its area enters one of the face's layers the layer
// grows more or less opaque (the table in Drag.cpp); once the tool has built up the layer it brings and wiped
// away the one it removes, it tells FacialScript that its step is done. On release it snaps back home.
#pragma once

#include <string_view>
#include <vector>

#include "platform/data/Bindings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/ui/Collider2D.h"

namespace sd {

class Animation;
class AudioSource;
class Image;
class ParticleEffect;
class ScalePingPong;

class Drag : public Component, public PointerHandler, public CollisionHandler {
 public:
  // On the screen's canvas (follows the pointer in screen space) rather than in the world.
  bool isCanvasObject = true;
  AudioSource* MouseDownSFX = nullptr;        // the tool's own sound, on press
  GameObject* MouseDownIndicator = nullptr;   // hint while held
  GameObject* MouseUpIndicator = nullptr;     // hint while resting
  ParticleEffect* triggerParticles = nullptr; // plays while held
  int32_t downSortingOrder = 0;               // drawing order of the tool's pictures while held...
  int32_t upSortinggOrder = 0;                // ...and at rest

  // Found or taken by the tool itself.
  Vec2 InitialPosition{};  // home (world position), taken at the first press
  ScalePingPong* pingPong = nullptr;
  bool isPosAssigned = false;
  bool restPos = false;  // snap home on release; set when the tool starts
  Collider2D* boxCollider = nullptr;
  std::vector<Collider2D*> boxColliders;  // every area of the screen
  Animation* m_Animator = nullptr;        // runs only while held
  // The two halves of the current step: new layer built up, old layer wiped away.
  bool triggerOne = false;
  bool triggerTwo = false;

  // Bound by the screen's data: fired on every layer entry and on every press.
  ClickList OnTriggerEvents;
  ClickList MouseDownEvent;

  // Switches every collected area other than the tool's own on or off.
  void ColliderManager(bool flag);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnPointerDown(const PointerData& data) override;
  void OnDrag(const PointerData& data) override;
  void OnPointerUp(const PointerData& data) override;
  bool WantsDrag() const override { return true; }

  void OnTriggerEnter2D(Collider2D* other) override;

  // How far the current step has come, 0 to 1: the mean of the step's halves this tool has a layer for,
  // each the share of the way its layer has gone towards its limit. Shown to the player while she works.
  float StepProgress() const;
  // Whether the finger holds the tool now.
  bool IsHeld() const { return held_; }

  // Opacity change per layer entry.
  static constexpr float kStep = 0.1f;

 private:
  void SetUp();  // the start-up work; also run by a press that comes before the first frame tick
  void SetPictureOrder(int32_t order);
  void ApplyLayerTable(std::string_view layerName, GameObject* layer);
  void PlaceAt(Vec2 point);

  bool setUp_ = false;
  bool held_ = false;
  Vec2 grabOffset_{};  // tool minus pointer, kept while dragging
  float halfProgress_[2] = {0, 0};  // per half: share of the way to its limit
};

}  // namespace sd
