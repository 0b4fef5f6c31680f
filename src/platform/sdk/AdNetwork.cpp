/*
 * Keeps one ad network for each SDK and a shared, bounded log of SDK calls and events. A slot
 * stays empty until a network is installed or first asked for, when the simulation fills it.
 * Installing swaps the slot and then resets the matching layer. The recording functions all end in
 * Append, and the log has its own lock, while the slots rely on main-loop use.
 */
#include "platform/sdk/AdNetwork.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/sdk/AdmobAds.h"
#include "platform/sdk/MaxAds.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/services/KeepRecent.h"

namespace sd::sdk {

// Integer arithmetic rounds down: 1080 gives 1080 * 17 / 108 = 170, while 300 gives 47 and is
// raised to 50. Multiplying first matters, since 17 / 108 alone would be 0.
int AdaptiveBannerHeight(int width) {
  // Portrait adaptive banners are about a sixth of the width tall, within the usual bounds.
  return std::clamp(width * 17 / 108, 50, 270);
}

std::string_view AdFormatName(AdFormat f) {
  switch (f) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::AppOpen:
      return "appopen";
    case AdFormat::Native:
      return "native";
  }
  return "banner";
}

bool AdFormatFromName(std::string_view name, AdFormat& out) {
  for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen, AdFormat::Native})
    if (AdFormatName(f) == name) {
      out = f;
      return true;
    }
  return false;
}

std::string_view AdSdkName(AdSdkId id) { return id == AdSdkId::Admob ? "admob" : "max"; }

namespace {

// Touched on the main loop only.
std::shared_ptr<AdNetwork>& Slot(AdSdkId id) {
  static std::shared_ptr<AdNetwork>* slots = new std::shared_ptr<AdNetwork>[2];  // outlives static teardown
  return slots[id == AdSdkId::Admob ? 0 : 1];
}

// The mutex is needed because AdMob's initialisation callback runs on a worker thread and may make
// SDK calls that are recorded from there.
struct Record {
  std::mutex mutex;
  Json entries = Json::array();
  std::size_t dropped = 0;
};
Record& TheRecord() {
  static Record* r = new Record();
  return *r;
}

// Details are copied in last, so a detail keyed "t", "sdk" or like the kind would replace that
// field. The entry is built before the lock is taken, which keeps the locked part to the push and
// the trim.
void Append(AdSdkId id, const char* kind, std::string_view name, Json details) {
  Json e = Json::object();
  e["t"] = Engine::Exists() ? Engine::Get().clock().realtimeSinceStartup() : 0.0;
  e["sdk"] = AdSdkName(id);
  e[kind] = name;
  if (details.is_object())
    for (auto& [k, v] : details.items()) e[k] = v;
  Record& r = TheRecord();
  std::lock_guard lock(r.mutex);
  r.entries.push_back(std::move(e));
  KeepRecent(r.entries, kAdRecordLimit, r.dropped);
}

}  // namespace

void InstallAdNetwork(AdSdkId id, std::shared_ptr<AdNetwork> network) {
  Slot(id) = std::move(network);
  if (id == AdSdkId::Admob)
    admob::ResetLayer();
  else
    maxads::ResetLayer();
}

std::shared_ptr<AdNetwork> InstalledAdNetworkPtr(AdSdkId id) {
  auto& slot = Slot(id);
  if (!slot) slot = std::make_shared<SimulatedAdNetwork>(id);
  return slot;
}

AdNetwork& InstalledAdNetwork(AdSdkId id) { return *InstalledAdNetworkPtr(id); }

// Lets clean-up code look at the slot without the side effect of creating a simulation.
AdNetwork* InstalledAdNetworkIfAny(AdSdkId id) { return Slot(id).get(); }

// The record is cleared last, so nothing logged while the layers reset is left in it.
void ResetAdSdks() {
  InstallAdNetwork(AdSdkId::Admob, nullptr);
  InstallAdNetwork(AdSdkId::Max, nullptr);
  ClearAdCallRecord();
}

void RecordAdCall(AdSdkId id, std::string_view name, Json details) { Append(id, "call", name, std::move(details)); }
void RecordAdEvent(AdSdkId id, std::string_view name, Json details) { Append(id, "event", name, std::move(details)); }
void RecordAdCall(AdSdkId id, std::string_view name) { RecordAdCall(id, name, Json::object()); }
void RecordAdEvent(AdSdkId id, std::string_view name) { RecordAdEvent(id, name, Json::object()); }

Json AdCallRecord() {
  Record& r = TheRecord();
  std::lock_guard lock(r.mutex);
  return r.entries;
}

void ClearAdCallRecord() {
  Record& r = TheRecord();
  std::lock_guard lock(r.mutex);
  r.entries = Json::array();
  r.dropped = 0;
}

std::size_t AdCallRecordDropped() {
  Record& r = TheRecord();
  std::lock_guard lock(r.mutex);
  return r.dropped;
}

// Ids start at 1, so none equals the default adId of 0 in an AdLoadRequest.
uint64_t NextAdId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

}  // namespace sd::sdk
