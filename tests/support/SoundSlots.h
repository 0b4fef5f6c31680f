// A sound source for an audio holder in a test scene: an object named `name` under `holder` that plays
// the sound id "sfx/<name>", so the recorded plays name their slot.
#pragma once

#include <string>

#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"

namespace sd::test {

inline AudioSource* AddSoundSlot(GameObject* holder, const std::string& name) {
  auto* s = holder->AddChild(name)->AddComponent<AudioSource>();
  s->clip = {"sfx/" + name};
  return s;
}

}  // namespace sd::test
