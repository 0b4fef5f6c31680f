// A horizontal slider on the object's rectangle (the track). Dragging or pressing on it sets the value;
// `handleRect` sits at the value, its centre travelling half its width in from each end so that it stays on
// the track, and `fillRect` stretches from the left edge to the handle's centre.
#pragma once

#include "platform/data/Bindings.h"
#include "platform/engine/Event.h"
#include "platform/engine/Input.h"

namespace sd {

class Slider : public Component, public PointerHandler {
 public:
  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  GameObject* fillRect = nullptr;
  GameObject* handleRect = nullptr;
  FloatCallList onValueChangedCalls;  // scene data "onValueChanged": calls taking the new value
  Event<float> onValueChanged;        // listeners added in code

  // Clamps (and rounds for wholeNumbers); reports a change to the bindings and listeners.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;

  void Awake() override;
  void Update() override { Layout(); }
  bool IsRaycastTarget() const override { return true; }
  bool WantsDrag() const override { return true; }
  void OnPointerDown(const PointerData& d) override { FollowPointer(d.position); }
  void OnDrag(const PointerData& d) override { FollowPointer(d.position); }

  void Layout();  // places the fill and the handle

 private:
  float Clamp(float v) const;
  // Where the handle's centre travels, in the track's space: from `left`, `width` long.
  struct Travel {
    float left, width;
  };
  Travel HandleTravel() const;
  void FollowPointer(Vec2 screen);
};

}  // namespace sd
