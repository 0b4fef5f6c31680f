// A small key-frame clip played on the object: scale, local position, rotation, alpha (of the Images and
// Texts on the object, or its CanvasGroup) and picture, sampled every frame; a key may run an operation of
// a component on the same object when the clip passes it.
//
//   { "type": "Animation", "loop": true, "playOnAwake": true, "keys": [
//       { "time": 0, "scale": [1, 1, 1] }, { "time": 0.5, "scale": [1.2, 1.2, 1], "event": { "op": "Pop" } },
//       { "time": 1, "scale": [1, 1, 1] } ] }
#pragma once

#include <optional>
#include <vector>

#include "platform/data/Registry.h"

namespace sd {

struct AnimationEvent {
  std::string op;
  HeldJson args;
};

struct AnimationKey {
  float time = 0;
  std::optional<Vec3> scale;
  std::optional<Vec3> position;
  std::optional<float> rotation;  // degrees about z
  std::optional<float> alpha;
  std::optional<Sprite> sprite;   // switches at the key
  std::optional<AnimationEvent> event;
};

class Animation : public Component {
 public:
  std::vector<AnimationKey> keys;  // in time order
  bool loop = false;
  bool playOnAwake = false;
  bool unscaledTime = false;  // real seconds instead of game seconds

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  float length() const { return keys.empty() ? 0 : keys.back().time; }
  float time() const { return time_; }

  void Awake() override;
  void Update() override;
  // Applies the clip at time t (no events).
  void Sample(float t);

 private:
  void FireEvents(float from, float to);
  bool playing_ = false;
  float time_ = 0;
};

}  // namespace sd
