// What the two ad SDK layers (AdmobAds.h, MaxAds.h) ask of an ad network, and the record of every SDK call
// and event.
//
// Sections: formats and outcomes · AdNetwork (the pluggable "network": the desktop simulation or a test's
// fake) · installing a network · the call record.
//
// The layers own the handles and the SDK rules (who is ready, which events a handle still gets); a network
// only decides when an initialisation ends, whether and when a load fills, and what a shown ad does. A
// network calls every callback on the main loop; the AdMob layer itself moves its initialisation result to
// a worker thread, as the real SDK does.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace sd::sdk {

using Json = nlohmann::ordered_json;

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen, Native };
std::string_view AdFormatName(AdFormat f);  // "banner", "interstitial", "rewarded", "appopen", "native"
bool AdFormatFromName(std::string_view name, AdFormat& out);

// Why a load or a show failed, in the network's neutral terms; each layer maps it to its own codes.
enum class AdErrorKind { NoFill, InvalidAdUnit, Network, Internal, NotReady, AlreadyShowing };

// Where a banner sits on the screen.
enum class VerticalAnchor { Top, Middle, Bottom };
enum class HorizontalAnchor { Left, Centre, Right };
struct ScreenAnchor {
  VerticalAnchor vertical = VerticalAnchor::Top;
  HorizontalAnchor horizontal = HorizontalAnchor::Centre;
};

// The height of a full-width anchored adaptive banner on a portrait screen `width` logical pixels wide: the
// band at the screen's edge that every screen keeps clear of its own controls.
int AdaptiveBannerHeight(int width);

// The parts of a native ad; pictures are asset ids.
struct NativeAssets {
  std::vector<std::string> images;
  std::string icon, adChoicesLogo, headline, body, callToAction, advertiser;
};

// Events of a shown ad (full-screen ads) or of a loaded banner; unset members are not called.
struct AdEvents {
  std::function<void()> opened, impression, clicked, closed;
  std::function<void(double amount, const std::string& type)> rewarded;
  std::function<void(AdErrorKind, const std::string& message)> failedToShow;
  std::function<void(int64_t valueMicros, const std::string& currency)> paid;
};

struct AdLoadRequest {
  uint64_t adId = 0;  // the layer's id of the ad being loaded; later Show/Destroy calls name it
  AdFormat format = AdFormat::Banner;
  std::string adUnitId;
  std::vector<std::string> keywords;
  // The player has not agreed to ads chosen from what is known about her: serve only ads that are not.
  bool nonPersonalized = false;
  ScreenAnchor anchor;   // banners
  int bannerHeight = 0;  // banners, logical pixels
  // Banners and native ads: events of the loaded ad (impression, click, paid; closed for native ads).
  AdEvents loadedEvents;
};

struct AdLoadResult {
  bool filled = false;
  AdErrorKind error = AdErrorKind::NoFill;
  std::string message;     // failure text
  std::string responseId;  // success: the network's id of the response
  NativeAssets native;     // native ads
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  // The network's name in the call record ("simulated", "fake").
  virtual std::string_view Name() const = 0;
  // Calls `done` once, on the main loop, when the network is ready.
  virtual void Initialize(std::function<void()> done) = 0;
  // Calls `done` once, on the main loop, with the outcome (never from inside this call).
  virtual void Load(AdLoadRequest request, std::function<void(const AdLoadResult&)> done) = 0;
  // Brings up a loaded full-screen ad; its events arrive through `events` on the main loop.
  virtual void Show(uint64_t adId, AdFormat format, AdEvents events) = 0;
  virtual void SetBannerVisible(uint64_t adId, bool visible) = 0;
  // A colour (components 0..1) drawn behind a banner.
  virtual void SetBannerBackground(uint64_t adId, float r, float g, float b, float a) {
    (void)adId, (void)r, (void)g, (void)b, (void)a;
  }
  // The layer dropped the ad: it is taken off the screen and no callback for it runs any more.
  virtual void Destroy(uint64_t adId) = 0;
};

// ---- installing a network ----
enum class AdSdkId { Admob, Max };
std::string_view AdSdkName(AdSdkId id);  // "admob", "max"

// Makes `network` serve the SDK layer `id` and puts that layer back to its first state (not initialised,
// no ads, no subscribers). Passing nullptr uninstalls; the next use then creates the desktop simulation.
void InstallAdNetwork(AdSdkId id, std::shared_ptr<AdNetwork> network);
// The installed network (the desktop simulation when none is installed).
AdNetwork& InstalledAdNetwork(AdSdkId id);
std::shared_ptr<AdNetwork> InstalledAdNetworkPtr(AdSdkId id);
// The installed network without creating one (nullptr when none is installed).
AdNetwork* InstalledAdNetworkIfAny(AdSdkId id);
// Both layers back to their first state, both networks uninstalled, the call record cleared.
void ResetAdSdks();

// ---- the call record: every SDK call the game makes and every event the SDK delivers, in order ----
// Entries: {"t": real seconds of the loop, "sdk": "admob"|"max", "call"|"event": name, ...details}.
void RecordAdCall(AdSdkId id, std::string_view name, Json details);
void RecordAdEvent(AdSdkId id, std::string_view name, Json details);
void RecordAdCall(AdSdkId id, std::string_view name);  // no details
void RecordAdEvent(AdSdkId id, std::string_view name);
// The most recent calls and events (at least kAdRecordLimit), a copy, as a JSON array; older ones are dropped.
Json AdCallRecord();
std::size_t AdCallRecordDropped();
void ClearAdCallRecord();
inline constexpr std::size_t kAdRecordLimit = 10000;

// Next ad id for a layer's handle (unique in the process).
uint64_t NextAdId();

}  // namespace sd::sdk
