/*
 * Stands in for a real ad network with test ads that load, pay, reward and close on timers. Load
 * decides the outcome at once and reports it after a delay; Show puts up one full-screen ad per
 * network, which ends by time, by a tap or by Destroy. An ad lives in `ads_` from Load until it
 * fails to fill, closes or is destroyed. SimulatedAds ties the networks of both SDKs to the engine
 * as an overlay, passing on ticks, drawing and taps. Queued callbacks run only from Tick, so
 * nothing completes unless something keeps ticking.
 */
#include "platform/sdk/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/services/KeepRecent.h"
#include "platform/services/Log.h"

namespace sd::sdk {

namespace {

// The one live SimulatedAds, set in Awake and cleared by Unregister. After reads it to tell
// whether anything will drive the timers.
SimulatedAds* g_view = nullptr;

// Without an engine the time is 0, so a delay of 0.5 s falls due at the tick count of 0.5 s.
int64_t NowTicks() { return Engine::Exists() ? Engine::Get().clock().realTicks() : 0; }

const char* PictureOf(AdFormat f) {
  switch (f) {
    case AdFormat::Banner:
      return "ads/banner_test";
    case AdFormat::Interstitial:
      return "ads/interstitial_test";
    case AdFormat::Rewarded:
      return "ads/rewarded_test";
    case AdFormat::AppOpen:
      return "ads/appopen_test";
    case AdFormat::Native:
      return "ads/native_image";
  }
  return "ads/banner_test";
}

NativeAssets TestNativeAssets() {
  NativeAssets a;
  a.images = {"ads/native_image"};
  a.icon = "ads/native_icon";
  a.adChoicesLogo = "ads/adchoices";
  a.headline = "Test Ad: Glow Studio";
  a.body = "Try every look for free. This is a test ad.";
  a.callToAction = "Install";
  a.advertiser = "Test Advertiser";
  return a;
}

// World coordinates have their origin at the centre of the screen with y pointing up, and a Rect
// starts at its lower left corner.
constexpr float kHalfW = kScreenWidth / 2.0f;
constexpr float kHalfH = kScreenHeight / 2.0f;
const Rect kFullScreen{-kHalfW, -kHalfH, float(kScreenWidth), float(kScreenHeight)};
// "Continue to app" on the app-open ad.
const Rect kContinueButton{-300, -kHalfH + 120, 600, 140};

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(AdSdkId sdk) : sdk_(sdk) {}
SimulatedAdNetwork::~SimulatedAdNetwork() = default;

// Gives null when the installed network is of another kind, so callers must test the result.
SimulatedAdNetwork* SimulatedAdNetwork::Installed(AdSdkId sdk) {
  return dynamic_cast<SimulatedAdNetwork*>(InstalledAdNetworkIfAny(sdk));
}

// An empty id counts, and so does one such as "ENTER_BANNER_ID_HERE"; both the prefix and the
// suffix must match. The size test comes first because the subtraction would wrap around for an id
// shorter than the suffix.
bool SimulatedAdNetwork::IsPlaceholderId(const std::string& id) {
  auto starts = [&](std::string_view p) { return id.size() >= p.size() && id.compare(0, p.size(), p) == 0; };
  auto ends = [&](std::string_view p) {
    return id.size() >= p.size() && id.compare(id.size() - p.size(), p.size(), p) == 0;
  };
  return id.empty() || (starts("ENTER_") && ends("_HERE"));
}

// Does nothing once the runner's values are forced, so it doesn't matter whether a scene's
// settings arrive before or after them.
void SimulatedAdNetwork::Configure(const AdNetworkSimulation& settings) {
  if (!forced_) settings_ = settings;
}

// Starts from a default AdNetworkSimulation, so fields not set here, such as the fill switches,
// drop any configured value. Ads then load in 0.5 s, and rewarded videos pay and close at 1 s.
void SimulatedAdNetwork::ForceRunnerDefaults() {
  AdNetworkSimulation s;
  s.initSeconds = 0;
  s.loadSeconds = 0.5f;
  s.rewardedSeconds = 1;
  s.closeAfterSeconds = 1;
  settings_ = s;
  forced_ = true;
}

// Negative delays count as 0, and even 0 waits for Tick instead of running `fn` inside the caller.
// This keeps events out of the call that caused them.
void SimulatedAdNetwork::After(double seconds, std::function<void()> fn) {
  // Static, so both networks together warn only once per run.
  static bool warned = false;
  if (!g_view && !warned) {
    warned = true;
    Log::Warning("Simulated ads: no SimulatedAds object is in the scenes, so the test ads stand still");
  }
  // The sequence number breaks ties: timers due at the same tick run in the order they were
  // queued.
  timers_.push_back({NowTicks() + SecondsToTicks(std::max(0.0, seconds)), ++timerSeq_, std::move(fn)});
}

void SimulatedAdNetwork::Tick(int64_t now) {
  // Runs one due timer at a time, earliest first, and searches again after each, because a
  // callback may queue further timers.
  for (;;) {
    auto due = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
      if (it->due <= now && (due == timers_.end() || it->due < due->due || (it->due == due->due && it->seq < due->seq)))
        due = it;
    if (due == timers_.end()) break;
    // Moved out and erased before the call, so changes the callback makes to the list cannot
    // disturb it.
    auto fn = std::move(due->fn);
    timers_.erase(due);
    if (fn) fn();
  }
  if (!showing_) return;
  // An early close never pays. When payment and closing fall due in the same tick, the reward
  // still comes first.
  if (showing_->format == AdFormat::Rewarded && !showing_->paid && !showing_->earlyClose && now >= showing_->payAt) {
    showing_->paid = true;
    // Copied because the handler may destroy the ad, which would free the event while it is
    // running. The next check tests `showing_` again for the same reason.
    auto pay = showing_->events.rewarded;
    if (pay) pay(1, "reward");
  }
  if (showing_ && showing_->closeAt > 0 && now >= showing_->closeAt) CloseShowing(false);
}

void SimulatedAdNetwork::Initialize(std::function<void()> done) { After(settings_.initSeconds, std::move(done)); }

// A scripted outcome wins over the placeholder test, which wins over the settings. A scripted Fill
// therefore fills even an empty ad unit id.
bool SimulatedAdNetwork::Fills(const AdLoadRequest& request) const {
  auto it = scripted_.find(request.format);
  ScriptedFill scripted = it == scripted_.end() ? ScriptedFill::Default : it->second;
  if (scripted == ScriptedFill::Fill) return true;
  if (scripted == ScriptedFill::NoFill) return false;
  if (IsPlaceholderId(request.adUnitId)) return false;
  switch (request.format) {
    case AdFormat::Banner:
      return settings_.fillBanner;
    case AdFormat::Interstitial:
      return settings_.fillInterstitial;
    case AdFormat::Rewarded:
      return settings_.fillRewarded;
    case AdFormat::AppOpen:
      return settings_.fillAppOpen;
    case AdFormat::Native:
      return settings_.fillNative;
  }
  return false;
}

void SimulatedAdNetwork::Load(AdLoadRequest request, std::function<void(const AdLoadResult&)> done) {
  loadsAsked_.push_back({request.format, request.adUnitId, request.nonPersonalized});
  // Keeps the list of asked loads within its limit and counts what was dropped.
  KeepRecent(loadsAsked_, kAdRecordLimit, loadsAskedDropped_);
  // The outcome is decided when the load is asked, so a script line affects only later loads.
  AdLoadResult result;
  result.filled = Fills(request);
  if (result.filled) {
    // Only fills advance the counter, so the first filled load ends in "-sim-1" however many
    // failed before it.
    result.responseId = std::string(AdSdkName(sdk_)) + "-sim-" + std::to_string(++responses_);
    if (request.format == AdFormat::Native) result.native = TestNativeAssets();
  } else if (IsPlaceholderId(request.adUnitId)) {
    // A placeholder id is reported this way even when the miss was scripted as NoFill.
    result.error = AdErrorKind::InvalidAdUnit;
    result.message = "Ad unit id is not configured";
  } else {
    result.error = AdErrorKind::NoFill;
    result.message = "No fill";
  }
  // Read before the request is moved into the map.
  uint64_t adId = request.adId;
  ads_[adId] = Ad{std::move(request)};  // settings such as a banner's background may come before the fill
  After(settings_.loadSeconds, [this, adId, result, done = std::move(done)] {
    auto it = ads_.find(adId);
    if (it == ads_.end()) return;  // destroyed while loading: nobody is told
    if (result.filled)
      it->second.loaded = true;
    else
      ads_.erase(it);
    if (done) done(result);
  });
}

// Failures are tested in a fixed order: scripted or configured failure, ad not loaded, another ad
// on screen. The first that applies is the one reported.
void SimulatedAdNetwork::Show(uint64_t adId, AdFormat format, AdEvents events) {
  bool failScripted = failNextShow_[format];
  // The script covers a single show of this format and is spent whatever comes of it.
  failNextShow_[format] = false;
  // Holding `events` by reference is enough here because `fail` is used only during this call; the
  // timer inside takes its own copy.
  auto fail = [this, &events](AdErrorKind kind, std::string message) {
    After(0, [events, kind, message] {
      if (events.failedToShow) events.failedToShow(kind, message);
    });
  };
  if (failScripted || settings_.failShow) return fail(AdErrorKind::Internal, "Simulated show failure");
  if (auto it = ads_.find(adId); it == ads_.end() || !it->second.loaded)
    return fail(AdErrorKind::NotReady, "The ad is not loaded");
  // Looks at this network alone; an ad shown by the other SDK's network does not count.
  if (showing_) return fail(AdErrorKind::AlreadyShowing, "Another full-screen ad is showing");

  int64_t now = NowTicks();
  showing_ = std::make_unique<Showing>(Showing{adId, format, events, now});
  if (format == AdFormat::Rewarded) {
    showing_->payAt = now + SecondsToTicks(settings_.rewardedSeconds);
    // Spent only by a rewarded show that gets this far, not by one that failed above. With a
    // reward time of 1 s the video closes at 0.5 s, unpaid.
    if (closeEarlyNext_) {
      closeEarlyNext_ = false;
      showing_->earlyClose = true;
      showing_->closeAt = now + SecondsToTicks(settings_.rewardedSeconds / 2);
    }
  }
  // With a closing time of 0 the ad stays until it is tapped away or destroyed.
  if (!showing_->earlyClose && settings_.closeAfterSeconds > 0) {
    // For a rewarded video the later time wins: closing after 1 s with a reward at 5 s closes at 5
    // s.
    showing_->closeAt = now + SecondsToTicks(settings_.closeAfterSeconds);
    // A rewarded video pays before it goes.
    if (format == AdFormat::Rewarded) showing_->closeAt = std::max(showing_->closeAt, showing_->payAt);
  }
  After(0, [events] {
    if (events.opened) events.opened();
    if (events.impression) events.impression();
    // The value is in micros, so this is 0.025 USD.
    if (events.paid) events.paid(25000, "USD");
  });
}

void SimulatedAdNetwork::CloseShowing(bool byPlayer) {
  (void)byPlayer;
  if (!showing_) return;
  // The events are taken out and `showing_` is cleared before `closed` runs, so its handler can
  // show another ad without meeting AlreadyShowing.
  AdEvents events = std::move(showing_->events);
  ads_.erase(showing_->adId);
  showing_.reset();
  if (events.closed) events.closed();
}

void SimulatedAdNetwork::SetBannerVisible(uint64_t adId, bool visible) {
  auto it = ads_.find(adId);
  // Visibility is ignored until the ad has loaded, so callers have to apply it after the fill.
  if (it == ads_.end() || !it->second.loaded) return;
  // Each change from hidden to visible counts, so hiding a banner and showing it again brings
  // another impression and payment.
  bool first = visible && !it->second.visible;
  it->second.visible = visible;
  if (first) {
    AdEvents ev = it->second.request.loadedEvents;
    After(0, [ev] {
      if (ev.impression) ev.impression();
      if (ev.paid) ev.paid(1500, "USD");
    });
  }
}

// Needs only the entry made by Load, so unlike visibility it can be set before the fill.
void SimulatedAdNetwork::SetBannerBackground(uint64_t adId, float r, float g, float b, float a) {
  auto it = ads_.find(adId);
  if (it == ads_.end()) return;
  it->second.hasBackground = true;
  it->second.background = Color{r, g, b, a};
}

bool SimulatedAdNetwork::IsBannerVisible(uint64_t adId) const {
  auto it = ads_.find(adId);
  return it != ads_.end() && it->second.loaded && it->second.visible;
}

// Raises no event, not even `closed`. A load still under way then ends silently, because its timer
// no longer finds the ad.
void SimulatedAdNetwork::Destroy(uint64_t adId) {
  ads_.erase(adId);
  if (showing_ && showing_->adId == adId) showing_.reset();
}

// Starting 150 in from the right and top edges with a side of 110 leaves a margin of 40.
Rect SimulatedAdNetwork::CloseButtonRect() { return Rect{kHalfW - 150, kHalfH - 150, 110, 110}; }

// Takes world coordinates. Closing a rewarded video here before its pay time means no reward,
// since Tick pays only an ad that is showing.
void SimulatedAdNetwork::Tap(Vec2 p) {
  if (!showing_) return;
  if (CloseButtonRect().Contains(p) || (showing_->format == AdFormat::AppOpen && kContinueButton.Contains(p))) {
    CloseShowing(true);
    return;
  }
  if (showing_->events.clicked) showing_->events.clicked();
}

namespace {
// The banner's picture, anchored on the screen as its request asks.
Rect BannerRect(const AdLoadRequest& request) {
  float h = float(std::max(50, request.bannerHeight));
  // The picture is 6.4 times as wide as it is high, so the minimum height of 50 gives 320, and the
  // width is capped at the screen's.
  float w = std::min(float(kScreenWidth), std::round(h * 6.4f));
  // Top and bottom banners touch their screen edge; a middle one has its centre at y 0.
  float y = request.anchor.vertical == VerticalAnchor::Top      ? kHalfH - h
            : request.anchor.vertical == VerticalAnchor::Bottom ? -kHalfH
                                                                : -h / 2;
  float x = request.anchor.horizontal == HorizontalAnchor::Left    ? -kHalfW
            : request.anchor.horizontal == HorizontalAnchor::Right ? kHalfW - w
                                                                   : -w / 2;
  return {x, y, w, h};
}
}  // namespace

// Gives the picture rectangles only; a background strip can reach further to the sides.
std::vector<Rect> SimulatedAdNetwork::VisibleBanners() const {
  std::vector<Rect> out;
  for (auto& [id, ad] : ads_)
    if (ad.request.format == AdFormat::Banner && ad.loaded && ad.visible) out.push_back(BannerRect(ad.request));
  return out;
}

void SimulatedAdNetwork::DrawBanners(Renderer& r) const {
  const Affine screen{};
  for (auto& [id, ad] : ads_) {
    if (ad.request.format != AdFormat::Banner || !ad.loaded || !ad.visible) continue;
    const Rect at = BannerRect(ad.request);
    // The strip spans the whole screen width and goes behind the picture, which may be narrower.
    if (ad.hasBackground) r.DrawSolid(screen, Rect{-kHalfW, at.y, float(kScreenWidth), at.h}, ad.background);
    r.DrawPicture(PictureOf(AdFormat::Banner), screen, at, Color{});
  }
}

// Draws from back to front: black, picture, label or button, then the close button, so that
// nothing hides it.
void SimulatedAdNetwork::DrawFullScreen(Renderer& r, int64_t now) const {
  if (!showing_) return;
  const Affine screen{};
  r.DrawSolid(screen, kFullScreen, Color{0, 0, 0, 1});
  r.DrawPicture(PictureOf(showing_->format), screen, kFullScreen, Color{});
  TextStyle style;
  style.sizePx = 44;
  style.bold = true;
  if (showing_->format == AdFormat::Rewarded) {
    std::string label;
    if (showing_->paid) {
      label = "Reward earned";
    } else {
      // Held at 0 in case the pay time has passed but Tick has not paid yet. Rounding up makes 1.2
      // s left read as "Reward in 2 s".
      double left = std::max<double>(0, TicksToSeconds(showing_->payAt - now));
      label = "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
    }
    Rect bar{-kHalfW + 40, kHalfH - 150, 560, 110};
    r.DrawSolid(screen, bar, Color{0, 0, 0, 0.6f});
    style.align = TextAlign::Left;
    r.DrawText(label, style, screen, Rect{bar.x + 30, bar.y, bar.w - 30, bar.h}, Color{});
  }
  if (showing_->format == AdFormat::AppOpen) {
    r.DrawSolid(screen, kContinueButton, Color{1, 1, 1, 0.9f});
    style.align = TextAlign::Center;
    r.DrawText("Continue to app", style, screen, kContinueButton, Color{0.1f, 0.1f, 0.1f, 1});
  }
  Rect close = CloseButtonRect();
  r.DrawSolid(screen, close, Color{0, 0, 0, 0.6f});
  style.align = TextAlign::Center;
  style.sizePx = 60;
  r.DrawText("X", style, screen, close, Color{});
}

// ---- the screen ----

SimulatedAds* SimulatedAds::Instance() { return g_view; }

void SimulatedAds::Awake() {
  // A second instance removes itself before registering or configuring anything, so the first
  // one's settings stay in force.
  if (g_view && g_view != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  g_view = this;
  // Loads and shows can outlast a scene, and their timers need this object to keep ticking.
  gameObject()->DontDestroyOnLoad();
  // Before any Start: the ad manager initialises the networks when it starts.
  for (AdSdkId id : {AdSdkId::Admob, AdSdkId::Max}) {
    InstalledAdNetwork(id);
    if (auto* sim = SimulatedAdNetwork::Installed(id))
      sim->Configure(id == AdSdkId::Admob ? admobSimulation : maxSimulation);
  }
  if (Engine::Exists()) {
    Engine::Get().AddOverlay(this);
    registered_ = true;
  }
}

// Runs from both OnDestroy and the destructor, and the second run finds nothing left to undo. The
// `g_view` test keeps a rejected duplicate from clearing the live instance.
void SimulatedAds::Unregister() {
  if (registered_ && Engine::Exists()) Engine::Get().RemoveOverlay(this);
  registered_ = false;
  if (g_view == this) g_view = nullptr;
}

void SimulatedAds::OnDestroy() { Unregister(); }
SimulatedAds::~SimulatedAds() { Unregister(); }

// One time is read for both networks, so they judge their timers against the same moment.
void SimulatedAds::OverlayTick() {
  int64_t now = NowTicks();
  for (AdSdkId id : {AdSdkId::Admob, AdSdkId::Max})
    if (auto* sim = SimulatedAdNetwork::Installed(id)) sim->Tick(now);
}

void SimulatedAds::DrawOverlay(Renderer& r) {
  auto* admob = SimulatedAdNetwork::Installed(AdSdkId::Admob);
  auto* max = SimulatedAdNetwork::Installed(AdSdkId::Max);
  // Banners of both networks go first, so a full-screen ad from either covers them all. Max draws
  // last and ends up on top.
  if (admob) admob->DrawBanners(r);
  if (max) max->DrawBanners(r);
  int64_t now = NowTicks();
  if (admob) admob->DrawFullScreen(r, now);
  if (max) max->DrawFullScreen(r, now);
}

bool SimulatedAds::CoversGame() const {
  for (AdSdkId id : {AdSdkId::Admob, AdSdkId::Max})
    if (auto* sim = SimulatedAdNetwork::Installed(id); sim && sim->HasFullScreen()) return true;
  return false;
}

void SimulatedAds::OverlayPointer(const PointerEvent& e) {
  // A tap is the finger lifting; banners never take the pointer.
  if (e.kind != PointerEvent::Kind::Up) return;
  // Asks Max first because its full-screen ad is drawn on top; only one network gets the tap.
  for (AdSdkId id : {AdSdkId::Max, AdSdkId::Admob})
    if (auto* sim = SimulatedAdNetwork::Installed(id); sim && sim->HasFullScreen()) {
      // The buttons are laid out in world coordinates, so the pointer's screen position is
      // converted first.
      sim->Tap(ScreenPointToWorld(e.point));
      return;
    }
}

}  // namespace sd::sdk
