// A small facial spa built in code for the spa's unit tests: the six tools (named as the layer table
// knows them) resting in a tray below a face with its six layers, the controller wired to them, and a sound
// holder with the slots the spa plays. The tools and layers are far apart, so nothing touches unless a test
// drags a tool over the face (or calls OnTriggerEnter2D itself).
//
//   class MyTest : public SpaTest {};
//   TEST_F(MyTest, Wipes) {
//     Drag* puff = ShowTool("Puff");                 // shown and started
//     Enter(puff, "DustLayer", 3);                   // three entries into that layer
//     EXPECT_FLOAT_EQ(Alpha("DustLayer"), 0.7f);
//   }
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "shell/AudioManager.h"
#include "shell/GameManager.h"
#include "shell/SaveData.h"
#include "shell/ScalePingPong.h"
#include "shell/ShellTestHome.h"
#include "spa/Drag.h"
#include "spa/FacialScript.h"
#include "support/EngineFixture.h"
#include "support/SoundSlots.h"

namespace sd::test {

class SpaTest : public EngineFixture {
 protected:
  // Tool names in step order, and the controller field each one fills.
  static constexpr const char* kTools[6] = {"Puff", "Shower", "Towel", "Brush", "ShowerTwo", "TowelTwo"};
  // Face layers: name and starting opacity; the masks and the water start hidden.
  struct LayerSpec {
    const char* name;
    float alpha;
    bool active;
  };
  static constexpr LayerSpec kLayers[6] = {{"PinkLayer", 1, true},  {"Spots", 1, true},
                                           {"DustLayer", 1, true},  {"GreenMask", 0, false},
                                           {"BlueMask", 0, false},  {"WaterLayer", 0, false}};
  // The face's area, centred at the origin; tools rest far below it.
  static constexpr float kFaceSize = 600;
  static constexpr float kTrayY = -700;

  SpaTest() {
    BuildAudio();
    BuildFace();
    BuildTools();
    BuildController();
  }
  ~SpaTest() override { ResetProcessRecords(); }

  void BuildAudio() {
    GameObject* holder = Add("Audio");
    audio = holder->AddComponent<AudioManager>();
    auto slot = [&](const char* name) { return AddSoundSlot(holder, name); };
    audio->BtnSfx = slot("BtnSfx");
    audio->AppearSfx = slot("AppearSfx");
    audio->taskkSfx = slot("taskkSfx");
    audio->WaterSfx = slot("WaterSfx");
  }

  void BuildFace() {
    face = Add("Face");
    face->size = {kFaceSize, kFaceSize};
    for (const LayerSpec& l : kLayers) {
      GameObject* o = Add(l.name, face, l.active);
      o->size = {kFaceSize, kFaceSize};
      auto* img = o->AddComponent<Image>();
      img->color = {1, 1, 1, l.alpha};
      o->AddComponent<Collider2D>();
      layers[l.name] = img;
    }
  }

  void BuildTools() {
    tray = Add("Tray");
    tray->size = {1080, 300};
    tray->localPosition = {0, kTrayY, 0};
    for (const char* name : kTools) {
      GameObject* t = Add(name, tray, false);
      t->size = {300, 300};
      t->anchor = {0.5f, 0};
      t->SetAnchoredPosition({1000, 100});
      // Pictures first, so the pointer finds the tool; the drag component bubbles up from them.
      GameObject* down = Add("Down", t, false);
      down->AddComponent<Image>();
      GameObject* pic = Add("Picture", t);
      pic->size = {300, 300};
      pic->AddComponent<Image>();
      auto* anim = pic->AddComponent<Animation>();
      anim->loop = true;
      anim->keys = {AnimationKey{.time = 0, .rotation = 0.0f}, AnimationKey{.time = 0.3f, .rotation = 10.0f},
                    AnimationKey{.time = 0.6f, .rotation = 0.0f}};
      GameObject* up = Add("Up", t, false);
      up->AddComponent<Image>();
      GameObject* sparkles = Add("Sparkles", pic);
      auto* particles = sparkles->AddComponent<ParticleEffect>();
      particles->loop = true;

      auto* c = t->AddComponent<Collider2D>();
      c->size = {100, 100};
      t->AddComponent<ScalePingPong>();
      auto* own = t->AddComponent<AudioSource>();
      own->clip = {"sfx/swishsfx"};
      auto* d = t->AddComponent<Drag>();
      d->MouseDownSFX = own;
      d->MouseDownIndicator = down;
      d->MouseUpIndicator = up;
      d->triggerParticles = particles;
      d->downSortingOrder = 20;
      d->upSortinggOrder = 10;
      tools[name] = d;
    }
  }

  void BuildController() {
    GameObject* burst = Add("Burst");
    particle = burst->AddComponent<ParticleEffect>();
    next = Add("Next", nullptr, false);
    loading = Add("Loading", nullptr, false);
    fill = Add("Fill", loading)->AddComponent<Image>();
    spa = Add("Spa")->AddComponent<FacialScript>();
    spa->GreenPuff = Tool("Puff");
    spa->shower = Tool("Shower");
    spa->towel = Tool("Towel");
    spa->BlueCreem = Tool("Brush");
    spa->showerTwo = Tool("ShowerTwo");
    spa->towelTwo = Tool("TowelTwo");
    spa->greenMask = layers["GreenMask"];
    spa->waterDrops = layers["WaterLayer"];
    spa->blueMask = layers["BlueMask"];
    spa->nextButton = next;
    spa->TaskPartical = particle;
    spa->loadingPanel = loading;
    spa->fillBar = fill;
  }

  GameObject* Tool(const std::string& name) { return tools.at(name)->gameObject(); }
  GameObject* Layer(const std::string& name) { return layers.at(name)->gameObject(); }
  float Alpha(const std::string& layer) { return layers.at(layer)->color.a; }

  // Shows a tool (as its step would) and runs the frame that starts it.
  Drag* ShowTool(const std::string& name) {
    Tool(name)->SetActive(true);
    Step();
    return tools.at(name);
  }
  // `times` entries of the tool's area into a layer's.
  void Enter(Drag* d, const std::string& layer, int times = 1) {
    for (int i = 0; i < times; ++i) d->OnTriggerEnter2D(Layer(layer)->GetComponent<Collider2D>());
  }

  // Logical screen point (top-left, y down) of a world point, for the scripted pointer.
  static Vec2 Screen(Vec2 world) { return WorldToScreenPoint(world); }
  static Vec2 Xy(Vec3 v) { return {v.x, v.y}; }
  // Press on a tool's centre, move through world points (a frame each), release at the last one.
  void DragTool(const std::string& name, const std::vector<Vec2>& worldPoints) {
    Vec2 at = Xy(Tool(name)->position());
    backend.Press(Screen(at));
    Step();
    for (Vec2 p : worldPoints) {
      backend.MoveTo(Screen(p));
      Step();
      at = p;
    }
    backend.Release(Screen(at));
    Step();
  }

  int Plays(const std::string& slot) {
    int n = 0;
    for (auto& r : backend.audio().records())
      if (r.kind == SoundRecord::Kind::Play && r.slot == slot) ++n;
    return n;
  }
  RecordingHaptics& haptics() { return static_cast<RecordingHaptics&>(*home.services().haptics); }

  sd::testing::ShellTestHome home;
  AudioManager* audio = nullptr;
  GameObject* face = nullptr;
  GameObject* tray = nullptr;
  std::map<std::string, Image*> layers;
  std::map<std::string, Drag*> tools;
  ParticleEffect* particle = nullptr;
  GameObject* next = nullptr;
  GameObject* loading = nullptr;
  Image* fill = nullptr;
  FacialScript* spa = nullptr;
};

}  // namespace sd::test
