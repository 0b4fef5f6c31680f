// The menu screens built in code for their unit tests: a sound holder with every slot, a test home for the
// save file and preferences, and small builders for the pieces the screens refer to. Each test's own fixture
// lays out its screen with these.
//
//   class MyTest : public MenusTest {};
//   TEST_F(MyTest, Plays) {
//     auto* img = NewImage("Avatar");         // a root object with an Image
//     EXPECT_EQ(Plays("BtnSfx"), 0);           // sound records by slot name
//   }
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "contest/ItemInfo.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/services/JsonIO.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/GameManager.h"
#include "shell/SaveData.h"
#include "shell/ShellTestHome.h"
#include "support/EngineFixture.h"
#include "support/SoundSlots.h"

namespace sd::test {

// Counts how often its object becomes active (an appear effect restarts each time).
class EnableCounter : public Component {
 public:
  int enables = 0;
  void OnEnable() override { ++enables; }
};

class MenusTest : public EngineFixture {
 protected:
  MenusTest() { BuildAudio(); }
  ~MenusTest() override { ResetProcessRecords(); }

  void BuildAudio() {
    GameObject* holder = Add("Audio");
    audio = holder->AddComponent<AudioManager>();
    auto slot = [&](const char* name) { return AddSoundSlot(holder, name); };
    audio->BGM = slot("BGM");
    audio->BtnSfx = slot("BtnSfx");
    audio->PopinSfx = slot("PopinSfx");
    audio->PopOutSfx = slot("PopOutSfx");
    audio->itemSelectSFX = slot("itemSelectSFX");
    audio->purchaseSFX = slot("purchaseSFX");
    audio->VsSfx = slot("VsSfx");
    audio->IconChangeSfx = slot("IconChangeSfx");
    audio->IDChangdSfx = slot("IDChangdSfx");
    audio->AppearSfx = slot("AppearSfx");
  }

  Image* NewImage(const std::string& name, GameObject* parent = nullptr, bool active = true) {
    return Add(name, parent, active)->AddComponent<Image>();
  }
  Text* NewText(const std::string& name, GameObject* parent = nullptr, bool active = true) {
    return Add(name, parent, active)->AddComponent<Text>();
  }
  Button* NewButton(const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject* o = Add(name, parent, active);
    o->AddComponent<Image>();
    return o->AddComponent<Button>();
  }

  // Sound records of one slot.
  std::vector<SoundRecord> PlaysOf(const std::string& slot) {
    std::vector<SoundRecord> out;
    for (auto& r : backend.audio().records())
      if (r.kind == SoundRecord::Kind::Play && r.slot == slot) out.push_back(r);
    return out;
  }
  int Plays(const std::string& slot) { return static_cast<int>(PlaysOf(slot).size()); }
  // Slots played, in order.
  std::vector<std::string> PlayOrder() {
    std::vector<std::string> out;
    for (auto& r : backend.audio().records())
      if (r.kind == SoundRecord::Kind::Play) out.push_back(r.slot);
    return out;
  }

  // The save file as JSON (null when there is none).
  Json SavedFile() const {
    std::ifstream in(home.saveFile());
    if (!in) return nullptr;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto parsed = JsonIO::Parse(text);
    return parsed ? *parsed.value : Json();
  }
  // Starts a new process on the same home: the records back to their creation values, the file kept.
  void NewProcess() { ResetProcessRecords(); }

  std::string SceneName() const { return engine->scenes().ActiveSceneName(); }

  testing::ShellTestHome home;
  AudioManager* audio = nullptr;
};

}  // namespace sd::test
