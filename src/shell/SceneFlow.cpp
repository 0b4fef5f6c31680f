#include "shell/SceneFlow.h"

#include <algorithm>
#include <vector>

#include "analytics/GAManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace sd {

void SendSceneEvent() {
  GAManager* ga = GAManager::Instance();
  if (!ga || !Engine::Exists()) return;
  const SceneManager& scenes = Engine::Get().scenes();
  ga->LogDesignEvent("Scene:" + scenes.ActiveSceneName() + std::to_string(scenes.ActiveSceneBuildIndex()));
}

namespace {
std::vector<std::function<bool()>>& LoadingBarWork() {
  static std::vector<std::function<bool()>> work;
  return work;
}
void DoLoadingBarWork() {
  for (const auto& step : LoadingBarWork())
    if (step()) return;
}
}  // namespace

void AddLoadingBarWork(std::function<bool()> step) { LoadingBarWork().push_back(std::move(step)); }

float LoadingBarStep(float fill, float frameSeconds, float fillSeconds) {
  // A zero or negative time would never fill (or divide by zero): treat it as "at once".
  if (!(fillSeconds > 0)) return 1;
  return std::clamp(fill + frameSeconds / fillSeconds, 0.0f, 1.0f);
}

Routine LoadingBar(LoadingBarSettings s) {
  if (s.panel) s.panel->SetActive(true);
  float fill = 0;
  if (s.fillBar) s.fillBar->fillAmount = 0;
  if (s.firstWait > 0) co_await WaitSeconds{s.firstWait};
  for (;;) {
    if (s.fillBar) fill = s.fillBar->fillAmount;
    if (fill >= 1) break;
    fill = LoadingBarStep(fill, Time::deltaTime(), s.fillSeconds);
    if (s.fillBar) s.fillBar->fillAmount = fill;
    DoLoadingBarWork();
    co_await NextFrame{};
  }
  // A target the build lacks, or one whose data fails to build, leaves this screen running: take the
  // loading panel away again, or the player is left in front of a full bar for good. The scene manager
  // has logged why.
  SceneManager& scenes = Engine::Get().scenes();
  const uint64_t opened = scenes.OpenCount();
  if (scenes.LoadScene(s.target)) {
    // A load that went through has ended this routine with its scene; one of an object that outlives scenes
    // goes on here.
    co_await NextFrame{};
    if (scenes.OpenCount() != opened) co_return;
  }
  if (s.panel) s.panel->SetActive(false);
}

}  // namespace sd
