// References to assets held by fields: a picture or a sound by its catalogue id. Plain values the engine's
// components hold; the registry (platform/data) reads and checks them from scene data.
#pragma once

#include <string>

namespace sd {

struct Sprite {
  std::string id;  // empty = none
  bool empty() const { return id.empty(); }
  bool operator==(const Sprite&) const = default;
};
struct AudioClip {
  std::string id;
  bool empty() const { return id.empty(); }
  bool operator==(const AudioClip&) const = default;
};

}  // namespace sd
