#include "analytics/GAManager.h"

#include "platform/data/Registry.h"
#include "platform/sdk/analytics/AnalyticsSdk.h"

namespace sd {

namespace {
GAManager* g_instance = nullptr;
bool g_collecting = true;
}  // namespace

GAManager* GAManager::Instance() { return g_instance; }

void GAManager::Awake() {
  if (g_instance && g_instance != this) GameObject::Destroy(gameObject());
  else g_instance = this;
  gameObject()->DontDestroyOnLoad();
  InitGA();
}

void GAManager::OnDestroy() {
  // A copy that was never registered must not clear the pointer to the one that is.
  if (g_instance == this) g_instance = nullptr;
}

void GAManager::InitGA() { AnalyticsSdk::Initialize(); }

void GAManager::LogDesignEvent(const std::string& eventName) {
  if (g_collecting) AnalyticsSdk::NewDesignEvent(eventName);
}

void GAManager::SetCollecting(bool collecting) { g_collecting = collecting; }
bool GAManager::Collecting() { return g_collecting; }

SD_REGISTER(GAManager) { t.Op("LogDesignEvent", &GAManager::LogDesignEvent); }

}  // namespace sd
