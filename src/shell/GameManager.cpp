/*
 * Holds the process-wide state record, whose Initialized flag lets only the first LoadGuard call
 * load the save.
 */
#include "shell/GameManager.h"

#include "analytics/GAManager.h"
#include "shell/Vorn_SaveLoad.h"

namespace sd {

GameManager& GameManager::Instance() {
  static GameManager instance;
  return instance;
}

void LoadGuard() {
  GameManager& gm = GameManager::Instance();
  if (gm.Initialized) return;
  gm.Initialized = true;
  Vorn_SaveLoad::LoadProgress();
}

void ResetProcessRecords() {
  SaveData::Instance() = SaveData();
  // Clears Initialized too, so the next LoadGuard loads again.
  GameManager::Instance() = GameManager();
  GAManager::SetCollecting(true);
  Vorn_SaveLoad::filePath.clear();
}

}  // namespace sd
