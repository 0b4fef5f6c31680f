#include "promo/CrossPromotionManager.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/data/Registry.h"
#include "platform/services/Log.h"
#include "platform/services/Png.h"
#include "promo/GamesInfo.h"
#include "promo/IconAd.h"

namespace sd {

namespace {

CrossPromotionManager* g_instance = nullptr;
bool g_listRequested = false;  // the list is fetched once per process, whichever manager starts first

enum class Outcome { Success, ConnectionError, ProtocolError, Other };

Outcome OutcomeOf(const HttpResponse& r) {
  if (!r.error.empty()) return Outcome::ConnectionError;
  if (r.ok()) return Outcome::Success;
  if (r.status >= 400) return Outcome::ProtocolError;
  return Outcome::Other;
}

const char* Reason(int status) {
  switch (status) {
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 410: return "Gone";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return status < 500 ? "Client Error" : "Server Error";
  }
}

// The request's error text: the transfer's own, or the status line of a refused request.
std::string ErrorText(const HttpResponse& r) {
  if (!r.error.empty()) return r.error;
  return "HTTP/1.1 " + std::to_string(r.status) + " " + Reason(r.status);
}

// Sits on each `cpIcons` object and clears the manager's slot when the object goes with its scene. It
// works from its destructor: an object that never became active gets no OnDestroy.
class CpIconWatch : public Component {
 public:
  CpIconWatch(std::weak_ptr<CrossPromotionManager*> m, size_t s, GameObject* o)
      : manager(std::move(m)), slot(s), watched(o) {}
  ~CpIconWatch() override {
    auto m = manager.lock();
    if (!m || !*m) return;
    auto& icons = (*m)->cpIcons;
    if (slot < icons.size() && icons[slot] == watched) icons[slot] = nullptr;
  }
  std::weak_ptr<CrossPromotionManager*> manager;
  size_t slot = 0;
  GameObject* watched = nullptr;
};

// The name comes from the server: escaped as one path segment, so "../x" or "a?b" cannot reach outside the
// icon folder, and "My Game" goes on the wire as My%20Game.
std::string IconAddress(const std::string& base, const std::string& appName) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = base;
  for (unsigned char c : appName) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out + ".png";
}

// Waits on the main loop until the request's callback (run from the loop's HTTP poll) has delivered.
struct PendingResponse {
  std::optional<HttpResponse> response;
};

}  // namespace

CpLoadedEvent CrossPromotionManager::onCpLoadedEvent;

CrossPromotionManager* CrossPromotionManager::Instance() { return g_instance; }

bool CrossPromotionManager::ListRequested() { return g_listRequested; }

void CrossPromotionManager::ResetProcessStateForTests() {
  g_listRequested = false;
  GamesInfo::Instance().Clear();
}

std::string CrossPromotionManager::IconPictureId(int32_t index) { return "promo/icon" + std::to_string(index); }

void CrossPromotionManager::Awake() {
  if (g_instance && g_instance != this) GameObject::Destroy(gameObject());
  else g_instance = this;
  gameObject()->DontDestroyOnLoad();
}

void CrossPromotionManager::Start() {
  WatchIcons();
  if (!g_listRequested) {
    g_listRequested = true;
    if (listUrl.empty()) Log::Warning("CrossPromotion: no list address set; cross promotion stays off");
    else StartCoroutine(GetText());
  }
  onCpLoadedEvent.Add(this, [this](int32_t index) { EnableCP(index); });
}

void CrossPromotionManager::OnDestroy() {
  onCpLoadedEvent.Remove(this);
  if (self_) *self_ = nullptr;
  if (g_instance == this) g_instance = nullptr;
}

void CrossPromotionManager::WatchIcons() {
  self_ = std::make_shared<CrossPromotionManager*>(this);
  for (size_t i = 0; i < cpIcons.size(); ++i) {
    if (!cpIcons[i]) continue;
    cpIcons[i]->AddComponent<CpIconWatch>(self_, i, cpIcons[i]);
  }
}

void CrossPromotionManager::EnableCP(int32_t index) {
  // No object for the index is the usual case, not a fault: the adverts on screens show themselves when
  // their icon arrives, and a slot whose object went with its scene has been cleared.
  if (index < 0 || static_cast<size_t>(index) >= cpIcons.size()) return;
  GameObject* icon = cpIcons[static_cast<size_t>(index)];
  if (!icon || icon->IsDestroyed()) return;
  icon->SetActive(true);
}

Routine CrossPromotionManager::GetText() {
  auto pending = std::make_shared<PendingResponse>();
  Http::Get().GetText(listUrl, [pending](const HttpResponse& r) { pending->response = r; });
  while (!pending->response) co_await NextFrame{};
  const HttpResponse& r = *pending->response;

  switch (OutcomeOf(r)) {
    case Outcome::Success: break;
    case Outcome::ConnectionError:
    case Outcome::ProtocolError:
      Log::Warning("CrossPromotion: the promotion list did not download: " + ErrorText(r));
      co_return;
    case Outcome::Other: co_return;
  }

  if (r.body.size() > GamesInfo::kMaxDocumentBytes) {
    Log::Warning("CrossPromotion: the promotion list is " + std::to_string(r.body.size()) +
                 " bytes, over the limit of " + std::to_string(GamesInfo::kMaxDocumentBytes) + "; ignored");
    co_return;
  }
  GamesInfo& info = GamesInfo::Instance();
  if (!info.Overwrite(r.body)) co_return;
  // A summary, not the body: the server decides how long the body is.
  Log::Info("CrossPromotion: promotion list of " + std::to_string(r.body.size()) + " bytes, " +
            std::to_string(info.gamesData.size()) + " games, cross promotion " + (info.CanShowCP() ? "on" : "off"));
  if (!info.CanShowCP()) co_return;
  for (size_t i = 0; i < info.gamesData.size(); ++i)
    if (static_cast<int64_t>(i) < maxLoads) StartCoroutine(GetTexture(static_cast<int32_t>(i)));
}

Routine CrossPromotionManager::GetTexture(int32_t index) {
  const auto slot = static_cast<size_t>(index);
  if (index < 0 || slot >= GamesInfo::Instance().gamesData.size()) co_return;
  const std::string url = IconAddress(iconBaseUrl, GamesInfo::Instance().gamesData[slot].appName);
  auto pending = std::make_shared<PendingResponse>();
  Http::Get().GetBytes(url, [pending](const HttpResponse& r) { pending->response = r; });
  while (!pending->response) co_await NextFrame{};
  const HttpResponse& r = *pending->response;

  switch (OutcomeOf(r)) {
    case Outcome::Success: break;
    case Outcome::ConnectionError:
    case Outcome::ProtocolError:
      Log::Warning("CrossPromotion: icon " + std::to_string(index) + " did not download: " + ErrorText(r));
      co_return;
    case Outcome::Other: co_return;
  }

  // Only PNG bodies become pictures.
  static constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(r.body.data());
  std::string error;
  std::optional<RgbaImage> image;
  if (r.body.size() < sizeof kPngSignature || !std::equal(kPngSignature, kPngSignature + 8, bytes))
    error = "the body is not a PNG file";
  else image = Png::Decode({bytes, r.body.size()}, &error, kMaxIconPixels);
  if (!image) {
    Log::Warning("CrossPromotion: icon " + std::to_string(index) + " is not a usable picture: " + error);
    co_return;
  }

  GamesInfo& info = GamesInfo::Instance();
  if (slot >= info.gamesData.size()) co_return;  // the list was cleared meanwhile
  GamesData& game = info.gamesData[slot];
  game.appIcon = Sprite{IconPictureId(index)};
  game.appIconPixels = std::move(*image);
  onCpLoadedEvent.Invoke(index);
  // Adverts already on the screen show it now, not only on their next visit.
  IconAd::IconArrived(index);
}

SD_REGISTER(CrossPromotionManager) {
  t.Field("maxLoads", &CrossPromotionManager::maxLoads)
      .Field("cpIcons", &CrossPromotionManager::cpIcons)
      .Field("listUrl", &CrossPromotionManager::listUrl)
      .Field("iconBaseUrl", &CrossPromotionManager::iconBaseUrl)
      .Op("EnableCP", &CrossPromotionManager::EnableCP);
}

}  // namespace sd
