// The analytics wrapper: one per process, on an object of the first scene, surviving every scene load. A
// later copy (a scene that holds one opening again) starts the SDK once more and destroys its own object.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"

namespace sd {

class GAManager : public Component {
 public:
  // The registered wrapper, or nullptr when none has woken (screens then skip their events).
  static GAManager* Instance();

  // Sends a design event with this id; no value. Nothing is sent while collecting is off.
  void LogDesignEvent(const std::string& eventName);

  // Whether the player lets this launch's events be counted (on until the consent says "Not now"). Held
  // for the process, so it holds for a wrapper made later too.
  static void SetCollecting(bool collecting);
  static bool Collecting();

  void Awake() override;
  void OnDestroy() override;

 private:
  void InitGA();
};

}  // namespace sd
