// What the spa shows a new player besides the face and the tools: which step she is on and what to do in
// it (a title, a line of hint, and an arrow from the resting tool up to the face while she is not holding
// it), how far the step has come (a bar), the six steps as dots, and a small celebration once the last one is
// done. It only reads the spa controller and the tool in use; it changes nothing of theirs.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/AssetRefs.h"
#include "platform/engine/GameObject.h"

namespace sd {

class Image;
class ParticleEffect;
class Text;

class SpaGuide : public Component {
 public:
  Text* stepTitle = nullptr;            // "Step 2 of 6"
  Text* stepHint = nullptr;             // what to do in this step
  std::vector<std::string> stepHints;   // one line per step, in step order
  std::vector<Image*> stepDots;         // one per step
  Sprite doneDot, currentDot, todoDot;  // pictures of a finished, the current and a coming step's dot
  Image* progressFill = nullptr;        // its fill shows the current step's progress
  GameObject* dragHint = nullptr;       // shown while the tool in use rests
  GameObject* stepPanel = nullptr;      // title, hint, dots and bar; hidden once all is done
  GameObject* celebration = nullptr;    // shown once all is done
  ParticleEffect* confetti = nullptr;   // bursts once all is done

  void Start() override;
  void Update() override;

 private:
  void ShowStep(int step);
  void Celebrate();

  int shownStep_ = -1;
  bool celebrated_ = false;
};

}  // namespace sd
