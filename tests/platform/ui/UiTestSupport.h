// Helpers shared by the screen-element tests: a fixture with screen-point conversion and a component
// that records calls made through scene-data bindings.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/Registry.h"
#include "platform/engine/Backend.h"
#include "support/EngineFixture.h"

namespace sd::uitest {

struct CallLog : Component {
  std::vector<std::string> calls;
  void Hit(int n) { calls.push_back("Hit " + std::to_string(n)); }
  void Level(float v) { calls.push_back("Level " + std::to_string(v)); }
  void Name(const std::string& s) { calls.push_back("Name " + s); }
  void Pop() { calls.push_back("Pop"); }
};

class UiTest : public test::EngineFixture {
 protected:
  // Logical screen point (top-left, y down) of a screen-space point (centre, y up).
  static Vec2 At(Vec2 world) { return WorldToScreenPoint(world); }
  static Vec2 At(float x, float y) { return WorldToScreenPoint({x, y}); }

  GameObject* Box(std::string name, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
    GameObject* o = Add(std::move(name), parent);
    o->size = size;
    o->localPosition = {pos.x, pos.y, 0};
    return o;
  }

  // Sets a field from JSON the way the runner does (references resolve in the live scenes).
  static void SetField(Component* c, const char* field, const Json& value) {
    std::string error;
    ValueRef f = ValueRef::OfComponent(c).Member(field);
    ASSERT_TRUE(f.valid()) << field;
    ASSERT_TRUE(f.Set(value, error)) << error;
  }
};

}  // namespace sd::uitest
