// The appear effect a screen's data puts on a panel: when the panel becomes active its elements start
// hidden and then appear one after another, each growing (optionally spinning and fading in) with the ease
// its data names; a second list shows all at once after the last one. It can restart itself every
// loopDelay seconds, or when something sets reFresh.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace sd {

enum class ScaleType { linear, easeOutBack, easeInBack, easeInBounce, easeOutBounce, easeOutElastic, easeInElastic };
enum class AnimationType { firstAnimType, secondAnimType, thirdAnimType, forthAnimType };
const char* ScaleTypeName(ScaleType t);

class UIAnimationsManager : public Component {
 public:
  std::vector<GameObject*> scaleAbleItems;
  std::vector<GameObject*> nonScaleAbleItems;
  bool isInitialDelay = false;
  float initialDelay = 0;
  float scaleTime = 1.0f;
  float nextScaleDelay = 0.3f;
  float appearTime = 1.0f;  // the fade: appearTime × 60 steps, each appearTime / 60 s apart
  int32_t noOfRotations = 2;
  bool alphaChange = false;
  bool fromTo = false;
  Vec3 scaleFrom{0, 0, 0};
  Vec3 scaleTo{0, 0, 0};
  bool ignoreTime = false;
  bool inLoop = false;
  float loopDelay = 0;
  ScaleType scaleType = ScaleType::linear;
  AnimationType animationType = AnimationType::firstAnimType;
  bool reFresh = false;
  bool IsFinalPartical = false;

  float timeCount = 0;

  void OnEnable() override;
  void Update() override;

 private:
  void StartSequence();
  Routine Reveal();
  Routine FadeIn(GameObject* item);
};

}  // namespace sd
