// Bindings from scene data to registered operations: a button's click list and a slider's value list.
//
//   "onClick": [ { "target": "/Canvas/Controller:MainMenu", "op": "Play", "args": [1] } ]
//
// "target" is a scene path (absolute, relative to the object holding the list, or "@self"), optionally
// ":TypeName" to pick the component; without it the first component of the object that has the operation
// is used. The target, the operation, its arity and the argument types are checked at load. A value list
// ("onValueChanged" of a slider) passes the new value to a one-number operation when a call gives no "args";
// with "args" it runs with those constants.
#pragma once

#include <string>
#include <vector>

#include "platform/data/Registry.h"

namespace sd {

struct BoundCall {
  std::string target;  // as written in the scene data
  std::string op;
  HeldJson args;           // constants; an empty list when the call passes none
  bool passValue = false;  // value lists: pass the value instead of constants
  // Filled when the target resolves.
  Component* component = nullptr;
  std::string objectPath;  // absolute path of the target object
  std::string typeName;    // registered type holding the operation
};

namespace detail {
// Runs one bound call; a target destroyed or gone since the load is logged and skipped.
void RunBoundCall(const BoundCall& call, GameObject* from, const Json* value);
// valueKind: nullptr for click lists, "number" or "string" for value lists.
bool LoadBoundCalls(std::vector<BoundCall>& calls, const Json& j, LoadContext& ctx, std::string& error,
                    const char* valueKind);
Json GetBoundCalls(const std::vector<BoundCall>& calls);
}  // namespace detail

struct ClickList {
  std::vector<BoundCall> calls;
  bool empty() const { return calls.empty(); }
  // Runs every call in order. `from` is the object holding the list (its scene is searched first).
  void Invoke(GameObject* from) const {
    for (auto& c : calls) detail::RunBoundCall(c, from, nullptr);
  }
};

struct FloatCallList {
  std::vector<BoundCall> calls;
  bool empty() const { return calls.empty(); }
  void Invoke(GameObject* from, float value) const;
};

struct StringCallList {
  std::vector<BoundCall> calls;
  bool empty() const { return calls.empty(); }
  void Invoke(GameObject* from, const std::string& value) const;
};

namespace detail {
SD_REGISTRY_NODE(ClickList);
SD_REGISTRY_NODE(FloatCallList);
SD_REGISTRY_NODE(StringCallList);
}  // namespace detail

}  // namespace sd
