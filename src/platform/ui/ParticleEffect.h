// A burst of small pictures flying out from the object's pivot and fading: score sparkles, confetti.
// Deterministic: each particle's direction and speed come from a seed made of the object's path.
#pragma once

#include "platform/engine/AssetRefs.h"
#include "platform/engine/GameObject.h"

namespace sd {

class ParticleEffect : public Component {
 public:
  Sprite sprite;           // empty: small solid squares
  Color color{1, 1, 1, 1};
  int32_t count = 20;
  float duration = 1;      // seconds each burst lasts
  float speed = 300;       // points per second
  float spread = 360;      // degrees around `direction`
  float direction = 90;    // degrees, 0 = right, 90 = up
  float size = 32;
  float gravity = 0;       // points per second², pulling down
  bool playOnAwake = false;
  bool loop = false;
  int32_t sortingOrder = 0;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  float elapsed() const { return elapsed_; }

  void Awake() override;
  void Update() override;
  void Draw(Renderer& r) override;
  int SortingOrder() const override { return sortingOrder; }

 private:
  bool playing_ = false;
  float elapsed_ = 0;
  uint32_t burst_ = 0;  // counts loops so every burst differs
};

}  // namespace sd
