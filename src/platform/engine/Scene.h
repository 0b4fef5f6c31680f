// A scene: one screen's tree of objects, opened by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

namespace sd {

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }

  // Root objects in order. The engine takes ownership.
  GameObject* AddRoot(std::unique_ptr<GameObject> obj);
  GameObject* CreateRoot(std::string name, bool active = true);
  // Takes a root out without lifecycle calls; the caller owns it (nullptr when it is not a root here).
  std::unique_ptr<GameObject> DetachRoot(GameObject* obj);
  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
  std::vector<std::unique_ptr<GameObject>>& RootsStorage() { return roots_; }
  // "/Canvas/Panel/Play" or "Canvas/Panel/Play"; nullptr when missing.
  GameObject* Find(std::string_view path) const;

  // A live scene is one the engine runs (the active or the persistent scene): its objects wake and get
  // enable / disable calls. A scene being built is not live yet, so nothing wakes half-built.
  bool live() const { return live_; }
  void SetLive(bool on);

 private:
  std::string name_;
  int buildIndex_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace sd
