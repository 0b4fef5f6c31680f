// The runner's fixture screen's controller (tests/data/scenes/runner/scenes/Demo.json): a button that
// counts taps into a label, a hint shown by a delayed call, a star floated by a tween, a heart pulsed by a
// timed routine and a name field whose entry the label greets. The runner's and the renderer's own tests
// play it; the game never ships it.
#include <string>

#include "platform/data/Registry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Tween.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace sd {

class DemoController : public Component {
 public:
  Text* label = nullptr;
  GameObject* button = nullptr;
  GameObject* hint = nullptr;
  GameObject* star = nullptr;
  GameObject* heart = nullptr;
  InputField* nameField = nullptr;
  int32_t taps = 0;
  float hintDelay = 1.0f;
  float pulseSeconds = 0.5f;
  std::string labelPrefix = "Taps: ";

  void Start() override {
    ShowCount();
    if (hint) Invoke("ShowHint", hintDelay);
    if (star) {
      Vec3 up = star->localPosition + Vec3{0, 80, 0};
      Tweens::Get().MoveLocal(star, up, 1.2f, {.ease = Ease::easeOutBack, .loopType = LoopType::pingPong, .loops = -1});
    }
    if (heart) StartCoroutine(Pulse());
  }

  void OnTap() { SetCount(taps + 1); }
  void SetCount(int32_t n) {
    taps = n;
    ShowCount();
  }
  // The name field's end of edit: the label greets whoever typed.
  void Greet(std::string name) {
    if (label && !name.empty()) label->SetText("Hello, " + name);
  }
  void ShowHint() {
    if (hint) hint->SetActive(true);
  }

 private:
  void ShowCount() {
    if (label) label->SetText(labelPrefix + std::to_string(taps));
  }
  Routine Pulse() {
    while (true) {
      heart->localScale = {1.25f, 1.25f, 1};
      co_await WaitSeconds{pulseSeconds};
      heart->localScale = {1, 1, 1};
      co_await WaitSeconds{pulseSeconds};
    }
  }
};

SD_REGISTER(DemoController) {
  t.Field("label", &DemoController::label)
      .Field("button", &DemoController::button)
      .Field("hint", &DemoController::hint)
      .Field("star", &DemoController::star)
      .Field("heart", &DemoController::heart)
      .Field("nameField", &DemoController::nameField)
      .Field("taps", &DemoController::taps)
      .Field("hintDelay", &DemoController::hintDelay)
      .Field("pulseSeconds", &DemoController::pulseSeconds)
      .Field("labelPrefix", &DemoController::labelPrefix)
      .Op("OnTap", &DemoController::OnTap)
      .Op("SetCount", &DemoController::SetCount)
      .Op("ShowHint", &DemoController::ShowHint)
      .Op("Greet", &DemoController::Greet);
}

}  // namespace sd
