/*
 * Keeps one process-wide record of ad units, keyed by ad unit id, and turns the game's calls into
 * requests to the network installed for Max and the network's callbacks into events. A banner is
 * created and loaded in one step and appears once it is both loaded and asked for. Interstitials
 * and rewarded videos share one path: LoadFullScreen makes a unit ready, ShowFullScreen uses that
 * ad up, and the unit must then be loaded again. Neither kind of load reaches the network until
 * initialisation has completed. Callbacks remember the generation they started in and do nothing
 * once ResetLayer has moved it on.
 */
#include "platform/sdk/MaxAds.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/services/Log.h"

namespace sd::sdk::maxads {

namespace {

// The two flags are independent: ShowBanner during a load sets only `visible`, and the load
// callback applies it. `adId` tells callbacks of the current banner from those of one it replaced.
struct BannerUnit {
  uint64_t adId = 0;
  bool loaded = false;
  bool visible = false;  // the game asked to show it (it appears once loaded)
};
// At most one flag is true: a load sets `loading`, a fill swaps it for `ready`, and a show clears
// `ready`. With both false a new load may start, even while the previous ad is still on screen.
struct FullScreenUnit {
  uint64_t adId = 0;
  bool loading = false;
  bool ready = false;
};

// Callbacks hold references to the maps and events in here, so these must keep their address for
// the whole run; a reset assigns to them in place.
struct State {
  uint64_t generation = 1;  // bumped by a reset, so callbacks of an earlier network are dropped
  bool initializing = false;
  bool initialized = false;
  std::string sdkKey, userId;
  bool nonPersonalized = false;
  Event<const SdkConfiguration&> onInitialized;
  BannerEvents banner;
  InterstitialEvents interstitial;
  RewardedEvents rewarded;
  std::map<std::string, BannerUnit> banners;
  std::map<std::string, FullScreenUnit> interstitials, rewardeds;
};
// Allocated once and never deleted, so late callbacks still find it while the program is shutting
// down.
State& S() {
  static State* s = new State();
  return *s;
}

// Looked up on each use and not cached, so a newly installed network takes effect with the next
// call.
AdNetwork& Net() { return InstalledAdNetwork(AdSdkId::Max); }
void Call(std::string_view name, Json details = Json::object()) {
  RecordAdCall(AdSdkId::Max, name, std::move(details));
}
void Raised(std::string_view name, Json details = Json::object()) {
  RecordAdEvent(AdSdkId::Max, name, std::move(details));
}

// Translates load failures only; ShowFullScreen picks its own codes for failed shows. The return
// after the switch covers a value outside the enumerators.
ErrorCode CodeOf(AdErrorKind kind) {
  switch (kind) {
    case AdErrorKind::NoFill:
      return ErrorCode::NoFill;
    case AdErrorKind::InvalidAdUnit:
      return ErrorCode::InvalidAdUnit;
    case AdErrorKind::Network:
      return ErrorCode::NoNetwork;
    case AdErrorKind::Internal:
      return ErrorCode::AdLoadFailed;
    case AdErrorKind::NotReady:
      return ErrorCode::NotReady;
    case AdErrorKind::AlreadyShowing:
      return ErrorCode::DisplayFailed;
  }
  return ErrorCode::Unspecified;
}

// Splits a position into its vertical and horizontal parts: BottomCenter, stored as 7, becomes
// Bottom and Centre. A number outside 0..8 gets the default anchor.
ScreenAnchor AnchorOf(BannerPosition p) {
  using V = VerticalAnchor;
  using H = HorizontalAnchor;
  switch (p) {
    case BannerPosition::TopLeft:
      return {V::Top, H::Left};
    case BannerPosition::TopCenter:
      return {V::Top, H::Centre};
    case BannerPosition::TopRight:
      return {V::Top, H::Right};
    case BannerPosition::Centered:
      return {V::Middle, H::Centre};
    case BannerPosition::CenterLeft:
      return {V::Middle, H::Left};
    case BannerPosition::CenterRight:
      return {V::Middle, H::Right};
    case BannerPosition::BottomLeft:
      return {V::Bottom, H::Left};
    case BannerPosition::BottomCenter:
      return {V::Bottom, H::Centre};
    case BannerPosition::BottomRight:
      return {V::Bottom, H::Right};
  }
  return {};
}

// `revenue` is in whole currency units, so callers divide micros by 1e6 first: 25000 micros become
// 0.025. Events that aren't about payment leave it 0.
AdInfo InfoOf(const std::string& adUnitId, double revenue = 0) {
  return AdInfo{adUnitId, std::string(Net().Name()), revenue};
}

// Runs `fn` on the main loop at the next frame unless the layer has been reset meanwhile.
void Later(std::function<void()> fn) {
  uint64_t gen = S().generation;
  // Without an engine the action is lost, so a caller waiting for a failure event gets none.
  if (!Engine::Exists()) {
    Log::Warning("Ad SDK: no main loop to run a callback on; dropped");
    return;
  }
  // The generation is compared when the action runs, because a reset can come between the post and
  // the next frame.
  Engine::Get().Post([gen, fn = std::move(fn)] {
    if (S().generation == gen) fn();
  });
}

// Loops because one owner may have subscribed to the same event several times.
template <class... A>
void RemoveAll(Event<A...>& e, const void* owner) {
  while (e.Has(owner)) e.Remove(owner);
}

// Loads an interstitial or rewarded ad for `unit` into `units`; the outcome arrives through `loaded` / `failed`.
void LoadFullScreen(AdFormat format, std::map<std::string, FullScreenUnit>& units, const std::string& adUnitId,
                    Event<const std::string&, const AdInfo&>& loaded,
                    Event<const std::string&, const ErrorInfo&>& failed) {
  const char* kind = format == AdFormat::Interstitial ? "Interstitial" : "Rewarded";
  // The first load of a unit creates its idle entry here. It stays idle if the SDK isn't
  // initialised, so a later load is not blocked.
  FullScreenUnit& unit = units[adUnitId];
  if (unit.loading || unit.ready) return;  // one ad per ad unit
  if (!S().initialized) {
    // Posted so that the failure is not raised from inside the caller's own load call. Holding
    // `failed` by reference works because it belongs to the State that is never freed.
    Later([adUnitId, kind, &failed] {
      ErrorInfo e{ErrorCode::Unspecified, "The SDK is not initialised."};
      Raised(std::string(kind) + ".LoadFailed", {{"adUnitId", adUnitId}, {"error", ErrorCodeName(e.code)}});
      failed.Invoke(adUnitId, e);
    });
    return;
  }
  // The flag and the id are set before Net().Load, because its callback checks the id and clears
  // the flag.
  unit.loading = true;
  unit.adId = NextAdId();
  AdLoadRequest req;
  req.adId = unit.adId;
  req.format = format;
  req.adUnitId = adUnitId;
  req.nonPersonalized = S().nonPersonalized;
  uint64_t gen = S().generation, adId = unit.adId;
  // `units`, `loaded` and `failed` are references that outlive this function; passing local
  // objects for them would leave the callback with dangling references.
  Net().Load(std::move(req), [gen, adId, adUnitId, kind, &units, &loaded, &failed](const AdLoadResult& r) {
    if (S().generation != gen) return;
    auto it = units.find(adUnitId);
    // The outcome counts only for the load that the unit is still waiting on.
    if (it == units.end() || it->second.adId != adId) return;
    // The flags change before any handler runs, so a handler can show the filled ad at once, or
    // start another load after a failure without being turned away as still loading.
    it->second.loading = false;
    if (r.filled) {
      it->second.ready = true;
      Raised(std::string(kind) + ".Loaded", {{"adUnitId", adUnitId}});
      loaded.Invoke(adUnitId, InfoOf(adUnitId));
    } else {
      ErrorInfo e{CodeOf(r.error), r.message};
      Raised(std::string(kind) + ".LoadFailed", {{"adUnitId", adUnitId}, {"error", ErrorCodeName(e.code)}});
      failed.Invoke(adUnitId, e);
    }
  });
}

}  // namespace

// The names go into the event records under "error", so renaming one changes what is recorded.
const char* ErrorCodeName(ErrorCode code) {
  switch (code) {
    case ErrorCode::Unspecified:
      return "Unspecified";
    case ErrorCode::NoFill:
      return "NoFill";
    case ErrorCode::AdLoadFailed:
      return "AdLoadFailed";
    case ErrorCode::NoNetwork:
      return "NoNetwork";
    case ErrorCode::InvalidAdUnit:
      return "InvalidAdUnit";
    case ErrorCode::DisplayFailed:
      return "DisplayFailed";
    case ErrorCode::NotReady:
      return "NotReady";
  }
  return "Unspecified";
}

// Clears handlers as well as units, so owners must subscribe again afterwards. The network gets no
// Destroy calls from here.
void ResetLayer() {
  State& s = S();
  // Counts up and is never set back to 1; otherwise a callback from before the reset could match
  // the new generation.
  ++s.generation;
  s.initializing = s.initialized = false;
  s.sdkKey.clear();
  s.userId.clear();
  s.nonPersonalized = false;
  s.onInitialized = {};
  s.banner = {};
  s.interstitial = {};
  s.rewarded = {};
  s.banners.clear();
  s.interstitials.clear();
  s.rewardeds.clear();
}

// The reference stays valid across a reset, but the subscriptions made through it do not survive
// one.
Event<const SdkConfiguration&>& Network::OnSdkInitializedEvent() { return S().onInitialized; }
BannerEvents& Network::Banner() { return S().banner; }
InterstitialEvents& Network::Interstitial() { return S().interstitial; }
RewardedEvents& Network::Rewarded() { return S().rewarded; }

void Network::SetSdkKey(const std::string& key) {
  // The key is a credential: the record says only whether one was given.
  Call("SetSdkKey", {{"given", !key.empty()}});
  S().sdkKey = key;
}

void Network::SetUserId(const std::string& userId) {
  Call("SetUserId", {{"userId", userId}});
  S().userId = userId;
}

// Read when a load builds its request, so ads already loaded or loading keep the choice they were
// asked with.
void Network::SetNonPersonalized(bool nonPersonalized) {
  Call("SetNonPersonalized", {{"nonPersonalized", nonPersonalized}});
  S().nonPersonalized = nonPersonalized;
}

bool Network::NonPersonalized() { return S().nonPersonalized; }

// A repeated call is recorded and then ignored, so the initialised event is raised at most once
// per generation.
void Network::InitializeSdk() {
  Call("InitializeSdk");
  State& s = S();
  if (s.initializing || s.initialized) return;
  s.initializing = true;
  uint64_t gen = s.generation;
  Net().Initialize([gen] {
    State& st = S();
    if (st.generation != gen) return;
    st.initializing = false;
    // Set before the event, so that a handler can create banners and start loads straight away.
    st.initialized = true;
    Raised("SdkInitialized");
    st.onInitialized.Invoke(SdkConfiguration{true});
  });
}

bool Network::IsInitialized() { return S().initialized; }

// ---- banners ----

void Network::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  Call("CreateBanner", {{"adUnitId", adUnitId}, {"position", int(position)}, {"nonPersonalized", S().nonPersonalized}});
  State& s = S();
  // Unlike a full-screen load, this raises no failure event; the banner has to be created again
  // once initialisation is done.
  if (!s.initialized) {
    Log::Warning("Ad SDK: a banner was created before the SDK was initialised; ignored");
    return;
  }
  // Creating a banner for an id that already has one replaces it, and the old ad is released first
  // because its id is about to be overwritten.
  if (auto it = s.banners.find(adUnitId); it != s.banners.end()) Net().Destroy(it->second.adId);
  BannerUnit& unit = s.banners[adUnitId];
  // Also clears `visible`, so a recreated banner stays hidden until ShowBanner is called again.
  unit = BannerUnit{};
  unit.adId = NextAdId();
  AdLoadRequest req;
  req.adId = unit.adId;
  req.format = AdFormat::Banner;
  req.adUnitId = adUnitId;
  req.nonPersonalized = s.nonPersonalized;
  req.anchor = AnchorOf(position);
  req.bannerHeight = AdaptiveBannerHeight(kScreenWidth);
  uint64_t gen = s.generation, adId = unit.adId;
  // Looks the unit up afresh each time instead of keeping a pointer, since a reset may have
  // removed it. If a banner is recreated and its id goes from 5 to 6, a late callback for 5 finds
  // 6, gets null and is dropped.
  auto live = [gen, adId, adUnitId]() -> BannerUnit* {
    if (S().generation != gen) return nullptr;
    auto it = S().banners.find(adUnitId);
    return it != S().banners.end() && it->second.adId == adId ? &it->second : nullptr;
  };
  // Both ad events have to be attached before the request is moved into Load below.
  req.loadedEvents.clicked = [live, adUnitId] {
    if (!live()) return;
    Raised("Banner.Clicked", {{"adUnitId", adUnitId}});
    S().banner.OnAdClickedEvent.Invoke(adUnitId, InfoOf(adUnitId));
  };
  req.loadedEvents.paid = [live, adUnitId](int64_t micros, const std::string&) {
    if (!live()) return;
    Raised("Banner.RevenuePaid", {{"adUnitId", adUnitId}, {"value", micros}});
    // The record above keeps the raw micros while handlers get currency units: 1500 micros arrive
    // as 0.0015.
    S().banner.OnAdRevenuePaidEvent.Invoke(adUnitId, InfoOf(adUnitId, micros / 1e6));
  };
  Net().Load(std::move(req), [live, adUnitId](const AdLoadResult& r) {
    BannerUnit* unit = live();
    if (!unit) return;
    unit->loaded = r.filled;
    if (r.filled) {
      Raised("Banner.Loaded", {{"adUnitId", adUnitId}});
      // Sent even when false, so a banner nobody has asked for yet stays hidden. It comes before
      // the event, so a handler that shows or hides the banner has the last word.
      Net().SetBannerVisible(unit->adId, unit->visible);
      S().banner.OnAdLoadedEvent.Invoke(adUnitId, InfoOf(adUnitId));
    } else {
      // A failed banner keeps its entry but is not retried here; another CreateBanner call is
      // needed.
      ErrorInfo e{CodeOf(r.error), r.message};
      Raised("Banner.LoadFailed", {{"adUnitId", adUnitId}, {"error", ErrorCodeName(e.code)}});
      S().banner.OnAdLoadFailedEvent.Invoke(adUnitId, e);
    }
  });
}

// Works while the banner is still loading, as only the unit's id is needed. An unknown ad unit is
// recorded and otherwise ignored.
void Network::SetBannerBackgroundColor(const std::string& adUnitId, Color c) {
  Call("SetBannerBackgroundColor", {{"adUnitId", adUnitId}, {"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}});
  auto it = S().banners.find(adUnitId);
  if (it != S().banners.end()) Net().SetBannerBackground(it->second.adId, c.r, c.g, c.b, c.a);
}

// Before the fill this only notes the wish, which the load callback then passes to the network.
void Network::ShowBanner(const std::string& adUnitId) {
  Call("ShowBanner", {{"adUnitId", adUnitId}});
  auto it = S().banners.find(adUnitId);
  if (it == S().banners.end()) return;
  it->second.visible = true;
  if (it->second.loaded) Net().SetBannerVisible(it->second.adId, true);
}

// The ad is kept, so ShowBanner can bring it back without a load. During a load this cancels an
// earlier ShowBanner.
void Network::HideBanner(const std::string& adUnitId) {
  Call("HideBanner", {{"adUnitId", adUnitId}});
  auto it = S().banners.find(adUnitId);
  if (it == S().banners.end()) return;
  it->second.visible = false;
  if (it->second.loaded) Net().SetBannerVisible(it->second.adId, false);
}

// ---- interstitials ----

void Network::LoadInterstitial(const std::string& adUnitId) {
  Call("LoadInterstitial", {{"adUnitId", adUnitId}, {"nonPersonalized", S().nonPersonalized}});
  auto& e = S().interstitial;
  LoadFullScreen(AdFormat::Interstitial, S().interstitials, adUnitId, e.OnAdLoadedEvent, e.OnAdLoadFailedEvent);
}

// Uses find, so asking about an unknown unit does not create an entry. The answer turns false as
// soon as a show takes the ad, not when the ad closes.
bool Network::IsInterstitialReady(const std::string& adUnitId) {
  auto it = S().interstitials.find(adUnitId);
  bool ready = it != S().interstitials.end() && it->second.ready;
  Call("IsInterstitialReady", {{"adUnitId", adUnitId}, {"ready", ready}});
  return ready;
}

namespace {

// Shows the ready ad of `unit`; every event of the show is raised through `raise`.
struct ShowHooks {
  // Called without a test for empty, as are `hidden` and `paid`, so each show must set these
  // three. `displayed`, `clicked` and `reward` may be left empty.
  std::function<void(const ErrorInfo&)> displayFailed;
  std::function<void()> displayed, clicked, hidden;
  // Takes micros; the hook converts them to currency units.
  std::function<void(int64_t)> paid;
  // When empty, as for interstitials, a reward from the network is neither recorded nor raised.
  std::function<void(const Reward&)> reward;
};

void ShowFullScreen(AdFormat format, std::map<std::string, FullScreenUnit>& units, const std::string& adUnitId,
                    ShowHooks hooks) {
  const std::string kind = format == AdFormat::Interstitial ? "Interstitial" : "Rewarded";
  auto it = units.find(adUnitId);
  if (it == units.end() || !it->second.ready) {
    // The network is not asked at all; the failure is posted for the next frame to keep it out of
    // the caller's show call.
    Later([hooks, kind, adUnitId] {
      Raised(kind + ".DisplayFailed", {{"adUnitId", adUnitId}, {"error", "NotReady"}});
      hooks.displayFailed(ErrorInfo{ErrorCode::NotReady, "No ad is ready for this ad unit."});
    });
    return;
  }
  // Cleared before the show, so a second show of the same ad fails as NotReady and the next ad can
  // be loaded while this one is on screen.
  it->second.ready = false;
  // Copied because a load during the show gives the unit a new id, and the closing callbacks must
  // destroy the old ad.
  uint64_t adId = it->second.adId, gen = S().generation;
  // Checks the generation only. Comparing the unit's id as well would drop the closing events of
  // an ad whose successor is already loading.
  auto live = [gen] { return S().generation == gen; };
  AdEvents ev;
  ev.opened = [live, hooks, kind, adUnitId] {
    if (!live()) return;
    Raised(kind + ".Displayed", {{"adUnitId", adUnitId}});
    if (hooks.displayed) hooks.displayed();
  };
  // Goes to the record only; handlers have no impression event.
  ev.impression = [live, kind, adUnitId] {
    if (live()) Raised(kind + ".Impression", {{"adUnitId", adUnitId}});
  };
  ev.clicked = [live, hooks, kind, adUnitId] {
    if (!live()) return;
    Raised(kind + ".Clicked", {{"adUnitId", adUnitId}});
    if (hooks.clicked) hooks.clicked();
  };
  ev.paid = [live, hooks, kind, adUnitId](int64_t micros, const std::string&) {
    if (!live()) return;
    Raised(kind + ".RevenuePaid", {{"adUnitId", adUnitId}, {"value", micros}});
    hooks.paid(micros);
  };
  ev.rewarded = [live, hooks, kind, adUnitId](double amount, const std::string& label) {
    if (!live() || !hooks.reward) return;
    Raised(kind + ".ReceivedReward", {{"adUnitId", adUnitId}, {"amount", amount}, {"label", label}});
    // The cast drops the fraction, so an amount of 1.9 is reported as 1.
    hooks.reward(Reward{label, static_cast<int>(amount)});
  };
  ev.closed = [live, hooks, kind, adUnitId, adId] {
    if (!live()) return;
    // The ad is released before the handlers hear of it, so they can load the next one at once.
    Net().Destroy(adId);
    Raised(kind + ".Hidden", {{"adUnitId", adUnitId}});
    hooks.hidden();
  };
  // A failed show uses the ad up too: with AlreadyShowing the ad is destroyed, handlers get
  // DisplayFailed, and the unit must be loaded again.
  ev.failedToShow = [live, hooks, kind, adUnitId, adId](AdErrorKind k, const std::string& message) {
    if (!live()) return;
    Net().Destroy(adId);
    ErrorInfo e{k == AdErrorKind::NotReady ? ErrorCode::NotReady : ErrorCode::DisplayFailed, message};
    Raised(kind + ".DisplayFailed", {{"adUnitId", adUnitId}, {"error", ErrorCodeName(e.code)}});
    hooks.displayFailed(e);
  };
  Net().Show(adId, format, std::move(ev));
}

}  // namespace

// `placement` and `customData` go into the call record and no further. The displayed and clicked
// hooks stay empty because InterstitialEvents has no events for them.
void Network::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                               const std::string& customData) {
  Call("ShowInterstitial", {{"adUnitId", adUnitId}, {"placement", placement}, {"customData", customData}});
  ShowHooks h;
  h.displayFailed = [adUnitId](const ErrorInfo& e) {
    S().interstitial.OnAdDisplayFailedEvent.Invoke(adUnitId, e, InfoOf(adUnitId));
  };
  h.hidden = [adUnitId] { S().interstitial.OnAdHiddenEvent.Invoke(adUnitId, InfoOf(adUnitId)); };
  h.paid = [adUnitId](int64_t micros) {
    S().interstitial.OnAdRevenuePaidEvent.Invoke(adUnitId, InfoOf(adUnitId, micros / 1e6));
  };
  ShowFullScreen(AdFormat::Interstitial, S().interstitials, adUnitId, std::move(h));
}

// ---- rewarded videos ----

void Network::LoadRewardedAd(const std::string& adUnitId) {
  Call("LoadRewardedAd", {{"adUnitId", adUnitId}, {"nonPersonalized", S().nonPersonalized}});
  auto& e = S().rewarded;
  LoadFullScreen(AdFormat::Rewarded, S().rewardeds, adUnitId, e.OnAdLoadedEvent, e.OnAdLoadFailedEvent);
}

bool Network::IsRewardedAdReady(const std::string& adUnitId) {
  auto it = S().rewardeds.find(adUnitId);
  bool ready = it != S().rewardeds.end() && it->second.ready;
  Call("IsRewardedAdReady", {{"adUnitId", adUnitId}, {"ready", ready}});
  return ready;
}

// Fills in all the hooks, the reward included. Each finds its event through S() when it fires, so
// handlers added after this call are still reached.
void Network::ShowRewardedAd(const std::string& adUnitId, const std::string& placement, const std::string& customData) {
  Call("ShowRewardedAd", {{"adUnitId", adUnitId}, {"placement", placement}, {"customData", customData}});
  ShowHooks h;
  h.displayFailed = [adUnitId](const ErrorInfo& e) {
    S().rewarded.OnAdDisplayFailedEvent.Invoke(adUnitId, e, InfoOf(adUnitId));
  };
  h.displayed = [adUnitId] { S().rewarded.OnAdDisplayedEvent.Invoke(adUnitId, InfoOf(adUnitId)); };
  h.clicked = [adUnitId] { S().rewarded.OnAdClickedEvent.Invoke(adUnitId, InfoOf(adUnitId)); };
  h.hidden = [adUnitId] { S().rewarded.OnAdHiddenEvent.Invoke(adUnitId, InfoOf(adUnitId)); };
  h.paid = [adUnitId](int64_t micros) {
    S().rewarded.OnAdRevenuePaidEvent.Invoke(adUnitId, InfoOf(adUnitId, micros / 1e6));
  };
  h.reward = [adUnitId](const Reward& r) {
    S().rewarded.OnAdReceivedRewardEvent.Invoke(adUnitId, r, InfoOf(adUnitId));
  };
  ShowFullScreen(AdFormat::Rewarded, S().rewardeds, adUnitId, std::move(h));
}

// A new event in one of the event structs needs a line here as well; otherwise an owner that has
// gone away would still be called through it.
void Network::RemoveAllHandlers(const void* owner) {
  State& s = S();
  RemoveAll(s.onInitialized, owner);
  RemoveAll(s.banner.OnAdLoadedEvent, owner);
  RemoveAll(s.banner.OnAdLoadFailedEvent, owner);
  RemoveAll(s.banner.OnAdClickedEvent, owner);
  RemoveAll(s.banner.OnAdRevenuePaidEvent, owner);
  RemoveAll(s.interstitial.OnAdLoadedEvent, owner);
  RemoveAll(s.interstitial.OnAdLoadFailedEvent, owner);
  RemoveAll(s.interstitial.OnAdDisplayFailedEvent, owner);
  RemoveAll(s.interstitial.OnAdHiddenEvent, owner);
  RemoveAll(s.interstitial.OnAdRevenuePaidEvent, owner);
  RemoveAll(s.rewarded.OnAdLoadedEvent, owner);
  RemoveAll(s.rewarded.OnAdLoadFailedEvent, owner);
  RemoveAll(s.rewarded.OnAdDisplayFailedEvent, owner);
  RemoveAll(s.rewarded.OnAdDisplayedEvent, owner);
  RemoveAll(s.rewarded.OnAdClickedEvent, owner);
  RemoveAll(s.rewarded.OnAdHiddenEvent, owner);
  RemoveAll(s.rewarded.OnAdReceivedRewardEvent, owner);
  RemoveAll(s.rewarded.OnAdRevenuePaidEvent, owner);
}

}  // namespace sd::sdk::maxads
