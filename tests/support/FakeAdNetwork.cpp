/*
 * Plays an ad network by bookkeeping alone: requests from the game are stored with their
 * callbacks, and the test later picks which of them to answer. A load goes from the pending queue
 * to the loaded table once it fills, then to the showing table, keyed by format, when it is shown;
 * closing or destroying the ad takes it out of both tables. Callbacks run synchronously inside the
 * call that triggers them, so state is updated before they are invoked and they may call back into
 * this object.
 */
#include "support/FakeAdNetwork.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace sd::sdk {

void FakeAdNetwork::Initialize(std::function<void()> done) {
  ++initializeCalls_;
  initWaiting_.push_back(std::move(done));
}

bool FakeAdNetwork::CompleteInit() {
  if (initWaiting_.empty()) return false;
  // The list is emptied before the callbacks run, so an Initialize made from inside one waits for
  // the next CompleteInit instead of changing the vector being walked.
  auto waiting = std::move(initWaiting_);
  initWaiting_.clear();
  for (auto& fn : waiting)
    if (fn) fn();
  return true;
}

void FakeAdNetwork::Load(AdLoadRequest request, std::function<void(const AdLoadResult&)> done) {
  // The log takes a copy first because the next line moves the request away. This log never
  // shrinks, while the pending entry goes once answered or destroyed.
  loads_.push_back(request);
  pending_.push_back({std::move(request), std::move(done)});
}

int FakeAdNetwork::LoadCount(AdFormat format) const {
  return static_cast<int>(std::count_if(loads_.begin(), loads_.end(), [&](auto& l) { return l.format == format; }));
}

int FakeAdNetwork::PendingCount(AdFormat format) const {
  return static_cast<int>(
      std::count_if(pending_.begin(), pending_.end(), [&](auto& p) { return p.request.format == format; }));
}

const AdLoadRequest* FakeAdNetwork::Pending(AdFormat format) const {
  for (auto& p : pending_)
    if (p.request.format == format) return &p.request;
  return nullptr;
}

bool FakeAdNetwork::Complete(AdFormat format, const AdLoadResult& result) {
  auto it = std::find_if(pending_.begin(), pending_.end(), [&](auto& p) { return p.request.format == format; });
  if (it == pending_.end()) return false;
  // The entry leaves the queue before `done` runs, so the callback can ask for another load of the
  // same format, which joins at the back. With loads 1 and 2 pending, the first call answers 1 and
  // the second answers 2.
  PendingLoad load = std::move(*it);
  pending_.erase(it);
  if (result.filled) {
    // Recorded before `done` is called, so a callback that shows the ad at once finds it loaded.
    loaded_[load.request.adId] = Loaded{format, load.request.loadedEvents};
    if (format == AdFormat::Native) lastNative_ = load.request.adId;
  }
  if (load.done) load.done(result);
  return true;
}

bool FakeAdNetwork::Fill(AdFormat format, NativeAssets native) {
  AdLoadResult r;
  r.filled = true;
  r.responseId = "fake-" + std::to_string(++responses_);
  r.native = std::move(native);
  return Complete(format, r);
}

bool FakeAdNetwork::Fail(AdFormat format, AdErrorKind error, std::string message) {
  AdLoadResult r;
  r.filled = false;
  r.error = error;
  r.message = std::move(message);
  return Complete(format, r);
}

void FakeAdNetwork::Show(uint64_t adId, AdFormat format, AdEvents events) {
  // Counts attempts, including those that end in failedToShow.
  ++shows_[format];
  if (auto f = failNextShow_.find(format); f != failNextShow_.end()) {
    std::string message = f->second;
    failNextShow_.erase(f);
    if (events.failedToShow) events.failedToShow(AdErrorKind::Internal, message);
    return;
  }
  // One ad per format can be on screen. When the ad is both unloaded and blocked by another,
  // AlreadyShowing is the error reported.
  if (!loaded_.count(adId) || showing_.count(format)) {
    if (events.failedToShow)
      events.failedToShow(showing_.count(format) ? AdErrorKind::AlreadyShowing : AdErrorKind::NotReady,
                          "The ad is not available");
    return;
  }
  showing_[format] = Showing{adId, events};
  if (events.opened) events.opened();
  if (events.impression) events.impression();
}

void FakeAdNetwork::FailNextShow(AdFormat format, std::string message) { failNextShow_[format] = std::move(message); }

bool FakeAdNetwork::IsShowing(AdFormat format) const { return showing_.count(format) > 0; }

int FakeAdNetwork::ShowCount(AdFormat format) const {
  auto it = shows_.find(format);
  return it == shows_.end() ? 0 : it->second;
}

bool FakeAdNetwork::Reward(AdFormat format, double amount, std::string type) {
  auto it = showing_.find(format);
  if (it == showing_.end()) return false;
  // Copied out because the callback may close the ad, which erases the entry holding the function.
  auto fn = it->second.events.rewarded;
  if (fn) fn(amount, type);
  return true;
}

bool FakeAdNetwork::Close(AdFormat format) {
  auto it = showing_.find(format);
  if (it == showing_.end()) return false;
  AdEvents events = std::move(it->second.events);
  // A closed ad is spent: showing the same id again gives NotReady until another load fills it.
  loaded_.erase(it->second.adId);
  showing_.erase(it);
  if (events.closed) events.closed();
  return true;
}

bool FakeAdNetwork::Click(AdFormat format) {
  auto it = showing_.find(format);
  if (it == showing_.end()) return false;
  auto fn = it->second.events.clicked;
  if (fn) fn();
  return true;
}

void FakeAdNetwork::SetBannerVisible(uint64_t adId, bool visible) { bannerVisible_[adId] = visible; }

void FakeAdNetwork::SetBannerBackground(uint64_t adId, float r, float g, float b, float a) {
  bannerBackground_[adId] = Json{{"r", r}, {"g", g}, {"b", b}, {"a", a}};
}

bool FakeAdNetwork::IsBannerVisible(uint64_t adId) const {
  auto it = bannerVisible_.find(adId);
  // Destroy leaves the visibility flag as it was, so the destroyed list has to be checked too.
  return it != bannerVisible_.end() && it->second && !IsDestroyed(adId);
}

bool FakeAdNetwork::AnyBannerVisible() const {
  return std::any_of(bannerVisible_.begin(), bannerVisible_.end(),
                     [&](auto& kv) { return kv.second && !IsDestroyed(kv.first); });
}

std::optional<Json> FakeAdNetwork::BannerBackground(uint64_t adId) const {
  auto it = bannerBackground_.find(adId);
  if (it == bannerBackground_.end()) return std::nullopt;
  return it->second;
}

void FakeAdNetwork::Destroy(uint64_t adId) {
  destroyed_.push_back(adId);
  loaded_.erase(adId);
  for (auto it = showing_.begin(); it != showing_.end();)
    it = it->second.adId == adId ? showing_.erase(it) : std::next(it);
  // Pending loads of the ad are dropped without calling `done`, and an ad on screen goes without
  // its closed event.
  std::erase_if(pending_, [&](auto& p) { return p.request.adId == adId; });
}

bool FakeAdNetwork::IsDestroyed(uint64_t adId) const {
  return std::find(destroyed_.begin(), destroyed_.end(), adId) != destroyed_.end();
}

bool FakeAdNetwork::CloseNative() {
  auto it = loaded_.find(lastNative_);
  // Id 0 means no native ad has filled yet. Once the latest one is destroyed the result is false,
  // with no fallback to an earlier native ad.
  if (lastNative_ == 0 || it == loaded_.end()) return false;
  auto fn = it->second.events.closed;
  if (fn) fn();
  return true;
}

NativeAssets FakeAdNetwork::SampleNative(bool withImage) {
  NativeAssets a;
  if (withImage) a.images = {"ads/native_image"};
  a.icon = "ads/native_icon";
  a.adChoicesLogo = "ads/adchoices";
  a.headline = "Test Ad: Glow Studio";
  a.body = "Try every look for free.";
  a.callToAction = "Install";
  a.advertiser = "Test Advertiser";
  return a;
}

}  // namespace sd::sdk
