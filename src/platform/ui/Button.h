// A tappable button: bound calls from the scene data ("onClick") and listeners added in code, run on
// a click (press and release on it without a drag). The target graphic darkens while pressed and takes
// the disabled tint while not interactable (faded unless the scene gives a button its own).
#pragma once

#include <functional>

#include "platform/data/Bindings.h"
#include "platform/engine/Event.h"
#include "platform/engine/Input.h"
#include "platform/ui/Image.h"

namespace sd {

class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  ClickList onClick;
  Image* targetGraphic = nullptr;  // defaults to the Image on the same object

  static constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
  static constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  Color disabledTint = kDisabledTint;

  void AddListener(const void* owner, std::function<void()> fn) { listeners_.Add(owner, std::move(fn)); }
  void RemoveListener(const void* owner) { listeners_.Remove(owner); }
  void RemoveAllListeners() { listeners_ = {}; }
  size_t ListenerCount() const { return listeners_.Count(); }

  // Runs the click as a tap would (bound calls, then listeners); nothing when not interactable or inactive.
  // Returns whether it ran.
  bool Click();
  bool pressed() const { return pressed_; }
  // Tint the target graphic shows now (white when idle).
  Color FeedbackTint() const;

  void Awake() override;
  void OnDisable() override { pressed_ = false; }
  void OnPointerDown(const PointerData&) override { pressed_ = true; }
  void OnPointerUp(const PointerData&) override { pressed_ = false; }
  void OnPointerClick(const PointerData&) override { Click(); }

 private:
  Event<> listeners_;
  bool pressed_ = false;
};

}  // namespace sd
