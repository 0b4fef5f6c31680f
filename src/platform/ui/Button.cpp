#include "platform/ui/Button.h"

namespace sd {

void Button::Awake() {
  if (!targetGraphic && gameObject()) targetGraphic = gameObject()->GetComponent<Image>();
}

bool Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  onClick.Invoke(gameObject());  // the scene's bindings first, then the listeners added in code
  listeners_.Invoke();
  return true;
}

Color Button::FeedbackTint() const {
  if (!interactable) return disabledTint;
  if (pressed_) return kPressedTint;
  return {1, 1, 1, 1};
}

}  // namespace sd
