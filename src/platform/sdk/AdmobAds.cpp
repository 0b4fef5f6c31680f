/*
 * Implements the AdMob-style API on top of the installed AdNetwork. A handle records each call,
 * turns it into a network request, and passes callbacks that record the event before they invoke
 * the game's handlers. Callbacks carry the layer's generation and, where they serve a handle, a
 * weak pointer to it, so results that arrive after a reset or after the handle is gone are
 * dropped. Handles therefore have to be owned by shared pointers. The shared State holds the
 * generation, the initialised flag and the optional main-loop executor.
 */
#include "platform/sdk/AdmobAds.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Renderer.h"
#include "platform/services/Log.h"

namespace sd::sdk::admob {

namespace {

// executorMutex guards only the executor, which RunOnMainLoop may read from another thread. The
// other fields have no lock of their own.
struct State {
  bool pauseOption = false;
  bool initialized = false;
  uint64_t generation = 1;  // bumped by a reset, so callbacks of an earlier network are dropped
  std::mutex executorMutex;
  std::function<void(std::function<void()>)> executor;
};
// The state is allocated once and never deleted, so code that still runs during static teardown
// can reach it.
State& S() {
  static State* s = new State();
  return *s;
}

// Creates the simulation when no network is installed, which is why destructors go through Forget
// instead.
AdNetwork& Net() { return InstalledAdNetwork(AdSdkId::Admob); }
// A handle going away tells the network, but never brings a network into being for it.
void Forget(uint64_t id) {
  if (AdNetwork* n = InstalledAdNetworkIfAny(AdSdkId::Admob)) n->Destroy(id);
}
void Call(std::string_view name, Json details = Json::object()) {
  RecordAdCall(AdSdkId::Admob, name, std::move(details));
}
void Raised(std::string_view name, Json details = Json::object()) {
  RecordAdEvent(AdSdkId::Admob, name, std::move(details));
}

Json KeywordsOf(const Request& r) {
  Json k = Json::array();
  for (auto& w : r.keywords()) k.push_back(w);
  return k;
}

// The record of a load: the ad unit, the keywords and whether only non-personalised ads were asked for.
Json LoadDetails(const std::string& adUnitId, const Request& r) {
  return {{"adUnitId", adUnitId}, {"keywords", KeywordsOf(r)}, {"nonPersonalized", r.nonPersonalized()}};
}

// The network's request from the SDK's one.
AdLoadRequest NetworkRequest(uint64_t adId, AdFormat format, const std::string& adUnitId, const Request& r) {
  AdLoadRequest req;
  req.adId = adId;
  req.format = format;
  req.adUnitId = adUnitId;
  req.keywords.assign(r.keywords().begin(), r.keywords().end());
  req.nonPersonalized = r.nonPersonalized();
  return req;
}

// Internal, NotReady and AlreadyShowing all become 0, so only the message tells them apart.
int CodeOf(AdErrorKind kind) {
  switch (kind) {
    case AdErrorKind::NoFill:
      return 3;
    case AdErrorKind::Network:
      return 2;
    case AdErrorKind::InvalidAdUnit:
      return 1;
    default:
      return 0;
  }
}

AdError ErrorOf(AdErrorKind kind, const std::string& message) { return AdError{CodeOf(kind), message}; }

ScreenAnchor AnchorOf(AdPosition p) {
  switch (p) {
    case AdPosition::Top:
      return {VerticalAnchor::Top, HorizontalAnchor::Centre};
    case AdPosition::Bottom:
      return {VerticalAnchor::Bottom, HorizontalAnchor::Centre};
    case AdPosition::TopLeft:
      return {VerticalAnchor::Top, HorizontalAnchor::Left};
    case AdPosition::TopRight:
      return {VerticalAnchor::Top, HorizontalAnchor::Right};
    case AdPosition::BottomLeft:
      return {VerticalAnchor::Bottom, HorizontalAnchor::Left};
    case AdPosition::BottomRight:
      return {VerticalAnchor::Bottom, HorizontalAnchor::Right};
    case AdPosition::Center:
      return {VerticalAnchor::Middle, HorizontalAnchor::Centre};
  }
  // Reached only by a value outside the enum; the defaults of ScreenAnchor then put the banner at
  // the top centre.
  return {};
}

const char* FormatTitle(AdFormat f) {
  switch (f) {
    case AdFormat::Interstitial:
      return "Interstitial";
    case AdFormat::Rewarded:
      return "Rewarded";
    case AdFormat::AppOpen:
      return "AppOpen";
    case AdFormat::Banner:
      return "Banner";
    case AdFormat::Native:
      return "Native";
  }
  return "Ad";
}

// Builds the names used in the call record: Rewarded with "Show" gives "Rewarded.Show".
std::string Dotted(AdFormat f, const char* what) { return std::string(FormatTitle(f)) + "." + what; }

// Runs `fn` on the main loop unless the layer has been reset meanwhile.
void Later(std::function<void()> fn) {
  // The generation is taken when the work is queued and compared when it runs, so a reset in
  // between cancels it. Since this goes through RunOnMainLoop, each use also adds a
  // "RunOnMainLoop" entry to the call record.
  uint64_t gen = S().generation;
  Network::RunOnMainLoop([gen, fn = std::move(fn)] {
    if (S().generation == gen) fn();
  });
}

}  // namespace

// Raising the generation is what cuts off pending work: each callback compares the number it
// captured with the current one and returns if they differ. With generation 1 captured and 2
// current, a late load result does nothing. The executor goes too, so later work is posted to the
// engine again.
void ResetLayer() {
  State& s = S();
  s.pauseOption = false;
  s.initialized = false;
  ++s.generation;
  std::lock_guard lock(s.executorMutex);
  s.executor = nullptr;
}

// ---- values ----

std::string AdError::ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }

std::string ResponseInfo::ToString() const {
  // An empty response id means there is no response, as after a failed banner load, and gives an
  // empty string rather than a label without a value.
  if (responseId.empty()) return "";
  return "Response ID: " + responseId + ", Adapter: " + adapter;
}

AdSize AdSize::AnchoredAdaptiveForCurrentOrientation(int width) {
  // Zero and negative widths count as full width, so the height is worked out from a positive
  // number.
  int w = width == kFullWidth || width <= 0 ? kScreenWidth : width;
  int h = AdaptiveBannerHeight(w);
  Call("AdSize.AnchoredAdaptive", {{"width", w}, {"height", h}});
  return AdSize{w, h};
}

Request::Builder& Request::Builder::AddKeyword(std::string keyword) {
  request_.keywords_.insert(std::move(keyword));
  return *this;
}

Request::Builder& Request::Builder::SetNonPersonalized(bool nonPersonalized) {
  request_.nonPersonalized_ = nonPersonalized;
  return *this;
}

// ---- the network ----

void Network::SetPauseAppWhileFullScreenAd(bool pause) {
  Call("SetPauseAppWhileFullScreenAd", {{"pause", pause}});
  S().pauseOption = pause;
}

// The generation and the network's name are captured before the request, so a completion that
// arrives after a reset neither marks the layer initialised nor calls the game. The flag is set
// before onComplete runs, so IsInitialized is already true inside it. An empty onComplete is
// allowed; the layer still becomes initialised.
void Network::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  Call("Initialize");
  uint64_t gen = S().generation;
  std::string adapter(Net().Name());
  Net().Initialize([gen, adapter, onComplete = std::move(onComplete)] {
    if (S().generation != gen) return;
    S().initialized = true;
    Raised("Initialized");
    if (!onComplete) return;
    // Like the real SDK, the completion runs on a thread of its own; the game must hand its work to the
    // main loop. Joining keeps the order of events the same on every run.
    InitializationStatus status{adapter, true};
#ifdef __EMSCRIPTEN__
    onComplete(status);  // a page has one thread: the completion runs where the join would have waited
#else
    // The main loop is blocked until the callback returns, so a callback that waits for main-loop
    // work would deadlock; it may only queue such work. The join also keeps the captured
    // references to status and onComplete valid for the thread's whole life.
    std::thread worker([&] { onComplete(status); });
    worker.join();
#endif
  });
}

bool Network::IsInitialized() { return S().initialized; }

// An executor set by SetMainLoopExecutor takes precedence, then the engine's queue. With neither,
// the action is dropped with a warning and never runs, so a caller must not count on it for
// clean-up.
void Network::RunOnMainLoop(std::function<void()> action) {
  Call("RunOnMainLoop");
  // The executor is copied under the lock and called after the lock is released. It may run the
  // action at once, and that action may call RunOnMainLoop or SetMainLoopExecutor, which would
  // lock the same non-recursive mutex again.
  std::function<void(std::function<void()>)> executor;
  {
    std::lock_guard lock(S().executorMutex);
    executor = S().executor;
  }
  if (executor) {
    executor(std::move(action));
  } else if (Engine::Exists()) {
    Engine::Get().Post(std::move(action));
  } else {
    Log::Warning("Ad SDK: no main loop to run a callback on; dropped");
  }
}

// An empty function removes the executor, and RunOnMainLoop falls back to the engine.
void Network::SetMainLoopExecutor(std::function<void(std::function<void()>)> executor) {
  std::lock_guard lock(S().executorMutex);
  S().executor = std::move(executor);
}

// ---- banner ----

Banner::Banner(const std::string& adUnitId, AdSize size, AdPosition position)
    : id_(NextAdId()), adUnitId_(adUnitId), size_(size), position_(position) {}

// The banner has to be owned by a shared pointer, because LoadAd takes a weak pointer to it and
// drops events when that cannot be locked.
std::shared_ptr<Banner> Banner::Create(const std::string& adUnitId, AdSize size, AdPosition position) {
  Call("Banner.Create",
       {{"adUnitId", adUnitId}, {"width", size.width}, {"height", size.height}, {"position", int(position)}});
  return std::make_shared<Banner>(adUnitId, size, position);
}

// Tells the network only if Destroy has not done so already, so the id is not destroyed twice.
Banner::~Banner() {
  if (!destroyed_) Forget(id_);
}

// A load on a destroyed banner is still recorded but goes no further. Every load of one banner
// uses the same id_, so Show, Hide and Destroy keep naming the same ad after a reload.
void Banner::LoadAd(const Request& request) {
  Call("Banner.Load", LoadDetails(adUnitId_, request));
  if (destroyed_) return;
  uint64_t gen = S().generation;
  std::weak_ptr<Banner> weak = weak_from_this();
  // Gives the banner only while the layer has not been reset, the handle still exists and Destroy
  // has not been called. The shared pointer it returns keeps the banner alive while a handler
  // runs, even if that handler releases the game's last reference.
  auto live = [weak, gen]() -> std::shared_ptr<Banner> {
    if (S().generation != gen) return nullptr;
    auto self = weak.lock();
    return self && !self->destroyed_ ? self : nullptr;
  };
  AdLoadRequest req = NetworkRequest(id_, AdFormat::Banner, adUnitId_, request);
  req.anchor = AnchorOf(position_);
  req.bannerHeight = size_.height;
  req.loadedEvents.impression = [live] {
    if (auto self = live()) {
      Raised("Banner.ImpressionRecorded");
      self->events.OnAdImpressionRecorded.Invoke();
    }
  };
  req.loadedEvents.clicked = [live] {
    if (auto self = live()) {
      Raised("Banner.Clicked");
      self->events.OnAdClicked.Invoke();
    }
  };
  req.loadedEvents.paid = [live](int64_t value, const std::string& currency) {
    if (auto self = live()) {
      Raised("Banner.Paid", {{"value", value}, {"currency", currency}});
      self->events.OnAdPaid.Invoke(AdValue{value, currency});
    }
  };
  req.loadedEvents.opened = [live] {
    if (auto self = live()) {
      Raised("Banner.FullScreenContentOpened");
      self->events.OnAdFullScreenContentOpened.Invoke();
    }
  };
  req.loadedEvents.closed = [live] {
    if (auto self = live()) {
      Raised("Banner.FullScreenContentClosed");
      self->events.OnAdFullScreenContentClosed.Invoke();
    }
  };
  // The name is copied now so that the response info names the network that was asked for the
  // load.
  std::string adapter(Net().Name());
  Net().Load(std::move(req), [live, adapter](const AdLoadResult& r) {
    auto self = live();
    if (!self) return;
    if (r.filled) {
      self->loaded_ = true;
      self->response_ = ResponseInfo{r.responseId, adapter};
      Raised("Banner.Loaded", {{"adUnitId", self->adUnitId_}});
      // Show and Hide called before the fill only change visible_, so the latest choice is applied
      // here. Hide during a load, for example, sends false once the ad arrives. This happens
      // before OnBannerAdLoaded, so a handler that calls Show or Hide has the last word.
      Net().SetBannerVisible(self->id_, self->visible_);
      self->OnBannerAdLoaded.Invoke();
    } else {
      // A failed reload also clears the state of an earlier fill, so Show and Hide only store the
      // wish until a later load fills.
      self->loaded_ = false;
      self->response_ = {};
      AdError e = ErrorOf(r.error, r.message);
      Raised("Banner.LoadFailed", {{"adUnitId", self->adUnitId_}, {"error", e.ToString()}});
      self->OnBannerAdLoadFailed.Invoke(e);
    }
  });
}

void Banner::Show() {
  Call("Banner.Show", {{"adUnitId", adUnitId_}});
  if (destroyed_) return;
  visible_ = true;
  // Before a fill there is nothing to show, so only the wish is stored and the load callback
  // passes it on.
  if (loaded_) Net().SetBannerVisible(id_, true);
}

void Banner::Hide() {
  Call("Banner.Hide", {{"adUnitId", adUnitId_}});
  if (destroyed_) return;
  visible_ = false;
  if (loaded_) Net().SetBannerVisible(id_, false);
}

void Banner::Destroy() {
  Call("Banner.Destroy", {{"adUnitId", adUnitId_}});
  if (destroyed_) return;
  // Set before the network is told, so an event raised from inside its Destroy finds the banner
  // dead and is dropped.
  destroyed_ = true;
  Net().Destroy(id_);
}

ResponseInfo Banner::GetResponseInfo() const { return response_; }

// ---- full-screen ads ----

FullScreenAd::FullScreenAd(AdFormat format, std::string adUnitId, ResponseInfo response, uint64_t id)
    : format_(format), adUnitId_(std::move(adUnitId)), response_(std::move(response)), id_(id) {}

// Does nothing after an explicit Destroy; otherwise releases the ad when the last handle goes.
FullScreenAd::~FullScreenAd() {
  if (!destroyed_) Forget(id_);
}

void FullScreenAd::Destroy() {
  Call(Dotted(format_, "Destroy"), {{"adUnitId", adUnitId_}});
  if (destroyed_) return;
  destroyed_ = true;
  Net().Destroy(id_);
}

// Shared loading path of the full-screen formats, which have no handle until the ad fills. The id
// chosen here goes to the network and then to `done`, which builds the handle with it, so later
// Show and Destroy calls name the same ad. The outcome is recorded before `done` runs; after a
// reset `done` is not called at all.
void FullScreenAd::LoadInto(AdFormat format, const std::string& adUnitId, const Request& request,
                            std::function<void(uint64_t id, const AdLoadResult&)> done) {
  Call(Dotted(format, "Load"), LoadDetails(adUnitId, request));
  AdLoadRequest req = NetworkRequest(NextAdId(), format, adUnitId, request);
  // The id is copied out here because the request is moved into Load on the next line.
  uint64_t id = req.adId, gen = S().generation;
  Net().Load(std::move(req), [id, gen, format, adUnitId, done = std::move(done)](const AdLoadResult& r) {
    if (S().generation != gen) return;
    if (r.filled)
      Raised(Dotted(format, "Loaded"), {{"adUnitId", adUnitId}});
    else
      Raised(Dotted(format, "LoadFailed"), {{"adUnitId", adUnitId}, {"error", ErrorOf(r.error, r.message).ToString()}});
    if (done) done(id, r);
  });
}

// Shows the ad at most once per handle. Each network event passes through `live`, is recorded
// under the format's name and only then reaches the game's handler.
void FullScreenAd::ShowWith(std::function<void(const Reward&)> onReward) {
  Call(Dotted(format_, "Show"), {{"adUnitId", adUnitId_}});
  uint64_t gen = S().generation;
  // self_ is set by the static Load functions once the handle is in a shared pointer. Without it
  // the weak pointer stays empty and none of this ad's events would be delivered.
  std::weak_ptr<FullScreenAd> weak = self_;
  auto live = [weak, gen]() -> std::shared_ptr<FullScreenAd> {
    if (S().generation != gen) return nullptr;
    auto self = weak.lock();
    return self && !self->destroyed_ ? self : nullptr;
  };
  if (destroyed_ || shown_) {
    AdError e{0, shown_ ? "The ad has already been shown." : "The ad has been destroyed."};
    // The refusal of a second Show is reported through Later, with code 0, instead of from within
    // Show itself.
    Later([live, e] {
      if (auto self = live()) {
        Raised(Dotted(self->format_, "FullScreenContentFailed"), {{"error", e.ToString()}});
        self->OnAdFullScreenContentFailed.Invoke(e);
      }
    });
    return;
  }
  // Set before the network is called, so a Show made from one of the ad's own events is refused. A
  // failed show does not clear it: the game has to load a new ad.
  shown_ = true;
  AdEvents ev;
  // Makes a handler for the events without arguments. The event is chosen by pointer to member, so
  // it is looked up on the live ad when it fires, not captured now. `name` is kept as a bare
  // pointer, so it must be a string literal.
  auto simple = [live](const char* name, Event<> ContentEvents::*member) {
    return [live, name, member] {
      if (auto self = live()) {
        Raised(Dotted(self->format_, name));
        (self->events.*member).Invoke();
      }
    };
  };
  ev.opened = simple("FullScreenContentOpened", &ContentEvents::OnAdFullScreenContentOpened);
  ev.impression = simple("ImpressionRecorded", &ContentEvents::OnAdImpressionRecorded);
  ev.clicked = simple("Clicked", &ContentEvents::OnAdClicked);
  ev.closed = simple("FullScreenContentClosed", &ContentEvents::OnAdFullScreenContentClosed);
  ev.paid = [live](int64_t value, const std::string& currency) {
    if (auto self = live()) {
      Raised(Dotted(self->format_, "Paid"), {{"value", value}, {"currency", currency}});
      self->events.OnAdPaid.Invoke(AdValue{value, currency});
    }
  };
  ev.failedToShow = [live](AdErrorKind kind, const std::string& message) {
    if (auto self = live()) {
      AdError e = ErrorOf(kind, message);
      Raised(Dotted(self->format_, "FullScreenContentFailed"), {{"error", e.ToString()}});
      self->OnAdFullScreenContentFailed.Invoke(e);
    }
  };
  // Without onReward the member stays unset and the network does not call it, so formats that give
  // no reward never record UserEarnedReward.
  if (onReward)
    ev.rewarded = [live, onReward](double amount, const std::string& type) {
      if (auto self = live()) {
        Raised(Dotted(self->format_, "UserEarnedReward"), {{"amount", amount}, {"type", type}});
        onReward(Reward{amount, type});
      }
    };
  Net().Show(id_, format_, std::move(ev));
}

Interstitial::Interstitial(std::string adUnitId, ResponseInfo response, uint64_t id)
    : FullScreenAd(AdFormat::Interstitial, std::move(adUnitId), std::move(response), id) {}

// The callback gets either an ad and no error, or nullptr and an error. No handle exists before
// the fill, so the game cannot show or destroy an ad that is still loading.
void Interstitial::Load(const std::string& adUnitId, const Request& request, LoadCallback callback) {
  std::string adapter(Net().Name());
  LoadInto(AdFormat::Interstitial, adUnitId, request,
           [adUnitId, adapter, callback = std::move(callback)](uint64_t id, const AdLoadResult& r) {
             if (!callback) return;
             if (!r.filled) return callback(nullptr, ErrorOf(r.error, r.message));
             auto ad = std::make_shared<Interstitial>(adUnitId, ResponseInfo{r.responseId, adapter}, id);
             // Must come before the callback, which may call Show at once; ShowWith copies self_
             // to deliver events.
             ad->self_ = ad;
             callback(ad, std::nullopt);
           });
}

void Interstitial::Show() { ShowWith(nullptr); }

Rewarded::Rewarded(std::string adUnitId, ResponseInfo response, uint64_t id)
    : FullScreenAd(AdFormat::Rewarded, std::move(adUnitId), std::move(response), id) {}

void Rewarded::Load(const std::string& adUnitId, const Request& request, LoadCallback callback) {
  std::string adapter(Net().Name());
  LoadInto(AdFormat::Rewarded, adUnitId, request,
           [adUnitId, adapter, callback = std::move(callback)](uint64_t id, const AdLoadResult& r) {
             if (!callback) return;
             if (!r.filled) return callback(nullptr, ErrorOf(r.error, r.message));
             auto ad = std::make_shared<Rewarded>(adUnitId, ResponseInfo{r.responseId, adapter}, id);
             // Set before the callback for the same reason as in Interstitial::Load; here a
             // missing self_ would also lose the reward.
             ad->self_ = ad;
             callback(ad, std::nullopt);
           });
}

// ShowWith sets up the reward event only for a non-empty function, so an empty one is replaced by
// a lambda that does nothing.
void Rewarded::Show(std::function<void(const Reward&)> onReward) {
  // Without a callback the reward still counts as earned for the record.
  if (!onReward) onReward = [](const Reward&) {};
  ShowWith(std::move(onReward));
}

AppOpen::AppOpen(std::string adUnitId, ResponseInfo response, uint64_t id)
    : FullScreenAd(AdFormat::AppOpen, std::move(adUnitId), std::move(response), id) {}

// Follows the same path as the other full-screen loads; the handle's own type supplies AppOpen as
// the format for its later events.
void AppOpen::Load(const std::string& adUnitId, const Request& request, LoadCallback callback) {
  std::string adapter(Net().Name());
  LoadInto(AdFormat::AppOpen, adUnitId, request,
           [adUnitId, adapter, callback = std::move(callback)](uint64_t id, const AdLoadResult& r) {
             if (!callback) return;
             if (!r.filled) return callback(nullptr, ErrorOf(r.error, r.message));
             auto ad = std::make_shared<AppOpen>(adUnitId, ResponseInfo{r.responseId, adapter}, id);
             ad->self_ = ad;
             callback(ad, std::nullopt);
           });
}

void AppOpen::Show() { ShowWith(nullptr); }

// ---- native ads ----

bool NativeAd::RegisterPart(const char* part, GameObject* obj) {
  // Records which object shows which part of the ad; the network is not told. A null object is
  // recorded with an empty path and gives false, so the caller can see that the part was not
  // registered.
  Call("NativeAd.Register", {{"part", part}, {"object", obj ? obj->Path() : ""}});
  return obj != nullptr;
}

bool NativeAd::RegisterIconImageGameObject(GameObject* obj) { return RegisterPart("icon", obj); }
bool NativeAd::RegisterAdChoicesLogoGameObject(GameObject* obj) { return RegisterPart("adChoicesLogo", obj); }
bool NativeAd::RegisterHeadlineTextGameObject(GameObject* obj) { return RegisterPart("headline", obj); }
bool NativeAd::RegisterBodyTextGameObject(GameObject* obj) { return RegisterPart("body", obj); }
bool NativeAd::RegisterAdvertiserTextGameObject(GameObject* obj) { return RegisterPart("advertiser", obj); }
bool NativeAd::RegisterCallToActionGameObject(GameObject* obj) { return RegisterPart("callToAction", obj); }

NativeLoader::NativeLoader(std::string adUnitId, bool native) : adUnitId_(std::move(adUnitId)), native_(native) {}

std::shared_ptr<NativeLoader> NativeLoader::Builder::Build() const {
  Call("NativeLoader.Build", {{"adUnitId", adUnitId_}, {"native", native_}});
  // Shared ownership is required here too: LoadAd holds the loader only weakly, so if the game
  // drops it the pending callbacks do nothing.
  return std::make_shared<NativeLoader>(adUnitId_, native_);
}

// The loader holds the network's ads for all its loads, filled or not. Letting it go destroys
// them, so it must be kept for as long as any native ad it delivered is in use.
NativeLoader::~NativeLoader() {
  for (uint64_t id : ads_) Forget(id);
}

void NativeLoader::LoadAd(const Request& request) {
  Call("NativeLoader.Load", LoadDetails(adUnitId_, request));
  uint64_t gen = S().generation;
  std::weak_ptr<NativeLoader> weak = weak_from_this();
  // The loader has no Destroy, so only a reset or the end of its life stops the callbacks.
  auto live = [weak, gen]() -> std::shared_ptr<NativeLoader> {
    if (S().generation != gen) return nullptr;
    return weak.lock();
  };
  if (!native_) {
    // A loader built for no ad format loads nothing; the SDK reports it as a bad request.
    Later([live] {
      if (auto self = live()) {
        AdError e{1, "The loader was built for no ad format."};
        Raised("Native.LoadFailed", {{"error", e.ToString()}});
        self->OnAdFailedToLoad.Invoke(e);
      }
    });
    return;
  }
  AdLoadRequest req = NetworkRequest(NextAdId(), AdFormat::Native, adUnitId_, request);
  req.loadedEvents.closed = [live] {
    if (auto self = live()) {
      Raised("Native.Closed");
      self->OnNativeAdClosed.Invoke();
    }
  };
  // Impressions and clicks are only written to the record; of the events after loading, the game
  // hears just the close.
  req.loadedEvents.impression = [live] {
    if (live()) Raised("Native.ImpressionRecorded");
  };
  req.loadedEvents.clicked = [live] {
    if (live()) Raised("Native.Clicked");
  };
  // Stored before the load starts, so a loader dropped during a load still has that ad destroyed.
  // Each load gets an id of its own and adds to the list, so a new load leaves earlier native ads
  // in place.
  ads_.push_back(req.adId);
  uint64_t id = req.adId;
  Net().Load(std::move(req), [live, id](const AdLoadResult& r) {
    auto self = live();
    if (!self) return;
    if (r.filled) {
      Raised("Native.Loaded", {{"adUnitId", self->adUnitId_}});
      self->OnNativeAdLoaded.Invoke(std::make_shared<NativeAd>(r.native, id));
    } else {
      AdError e = ErrorOf(r.error, r.message);
      Raised("Native.LoadFailed", {{"adUnitId", self->adUnitId_}, {"error", e.ToString()}});
      self->OnAdFailedToLoad.Invoke(e);
    }
  });
}

}  // namespace sd::sdk::admob
