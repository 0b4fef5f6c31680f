// The cross-promotion manager: one per process, on an object of the first scene, surviving every scene
// load (a later copy destroys its own object). On start it downloads the promotion list once per process
// and, when the list switches cross promotion on, the icons of the first `maxLoads` games; each icon that
// arrives fires `onCpLoadedEvent` with its list index (`EnableCP` shows the matching `cpIcons` object) and
// is shown at once by the active icon adverts of that entry.
//
// Settings (scene data): `maxLoads`, `cpIcons`, `listUrl` (the JSON document) and `iconBaseUrl` (a folder
// address ending in "/"; entry i's icon is iconBaseUrl + appName + ".png", the name escaped as one path
// segment).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/services/Http.h"

namespace sd {

// Handler of `onCpLoadedEvent`: the list index of the icon that arrived.
using actionCpLoaded = std::function<void(int32_t)>;

// A single-subscriber event: adding replaces the subscriber list as a whole with the new handler; removing
// empties it when `owner` is the one subscribed (so a stale handler never outlives its owner).
class CpLoadedEvent {
 public:
  void Add(const void* owner, actionCpLoaded fn) {
    owner_ = owner;
    fn_ = std::move(fn);
  }
  void Remove(const void* owner) {
    if (owner_ != owner) return;
    owner_ = nullptr;
    fn_ = nullptr;
  }
  bool Has(const void* owner) const { return fn_ && owner_ == owner; }
  bool Empty() const { return !fn_; }
  void Invoke(int32_t index) const {
    if (auto fn = fn_) fn(index);  // a copy: the handler may replace itself
  }

 private:
  const void* owner_ = nullptr;
  actionCpLoaded fn_;
};

class CrossPromotionManager : public Component {
 public:
  int32_t maxLoads = 2;
  std::vector<GameObject*> cpIcons;
  std::string listUrl;
  std::string iconBaseUrl;

  static CrossPromotionManager* Instance();
  static CpLoadedEvent onCpLoadedEvent;

  // Activates cpIcons[index]. An index outside the list, an unset slot or an object already gone is
  // skipped quietly (adverts on screens show themselves as their icons arrive).
  void EnableCP(int32_t index);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Whether this process has already asked for the list.
  static bool ListRequested();
  // Forgets the process's download (tests only): the next manager to start fetches again.
  static void ResetProcessStateForTests();

  static std::string IconPictureId(int32_t index);  // the runtime picture id of entry `index`'s icon
  static constexpr std::size_t kMaxIconPixels = 1024u * 1024u;

 private:
  Routine GetText();
  Routine GetTexture(int32_t index);
  void WatchIcons();

  // Lets the watchers on `cpIcons` objects clear a slot when their object goes (the manager outlives scenes
  // whose objects it may point to).
  std::shared_ptr<CrossPromotionManager*> self_;
};

}  // namespace sd
