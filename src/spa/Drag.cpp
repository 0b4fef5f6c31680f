#include "spa/Drag.h"

#include <algorithm>
#include <array>

#include "platform/data/Registry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "shell/AudioManager.h"
#include "shell/GameManager.h"
#include "shell/SaveData.h"
#include "shell/ScalePingPong.h"
#include "spa/FacialScript.h"

namespace sd {

namespace {

// What one entry of a tool into a face layer does. A tool is known by its object's name, a layer by the name
// of the object its area enters.
enum class Change { BuildUp, WipeAway };
enum class Half { One, Two };

struct LayerRule {
  std::string_view tool;
  std::string_view layer;
  Change change;
  Half half;               // which half of the step passing the limit completes
  bool finishesAtOnce = false;  // the last towel: below 0 finishes the step by itself, and keeps the layer shown
};

constexpr std::array<LayerRule, 11> kLayerTable{{
    {"Puff", "GreenMask", Change::BuildUp, Half::One},
    {"Puff", "DustLayer", Change::WipeAway, Half::Two},
    {"Shower", "WaterLayer", Change::BuildUp, Half::One},
    {"Shower", "GreenMask", Change::WipeAway, Half::Two},
    {"Towel", "WaterLayer", Change::WipeAway, Half::One},
    {"Towel", "Spots", Change::WipeAway, Half::Two},
    {"Brush", "BlueMask", Change::BuildUp, Half::One},
    {"Brush", "PinkLayer", Change::WipeAway, Half::Two},
    {"ShowerTwo", "WaterLayer", Change::BuildUp, Half::One},
    {"ShowerTwo", "BlueMask", Change::WipeAway, Half::Two},
    {"TowelTwo", "WaterLayer", Change::WipeAway, Half::Two, true},
}};

const LayerRule* FindRule(std::string_view tool, std::string_view layer) {
  for (const LayerRule& r : kLayerTable)
    if (r.tool == tool && r.layer == layer) return &r;
  return nullptr;
}

bool HasHalf(std::string_view tool, Half half) {
  for (const LayerRule& r : kLayerTable)
    if (r.tool == tool && r.half == half) return true;
  return false;
}

void ShowIf(GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

void EnablePictures(GameObject* obj, bool on) {
  if (!obj) return;
  for (auto& c : obj->Components())
    if (auto* img = dynamic_cast<Image*>(c.get())) img->SetEnabled(on);
}

}  // namespace

void Drag::Start() { SetUp(); }

void Drag::SetUp() {
  if (setUp_) return;
  setUp_ = true;
  LoadGuard();
  restPos = true;
  GameObject* self = gameObject();
  boxCollider = self->GetComponent<Collider2D>();
  pingPong = self->GetComponent<ScalePingPong>();
  m_Animator = self->GetComponentInChildren<Animation>(true);
  if (m_Animator) m_Animator->SetEnabled(false);
  boxColliders.clear();
  if (Scene* scene = self->GetScene())
    for (auto& root : scene->Roots()) root->GetComponentsInChildren<Collider2D>(boxColliders, true);
  ShowIf(MouseUpIndicator, true);
}

void Drag::OnEnable() {
  halfProgress_[0] = halfProgress_[1] = 0;  // shown again: a fresh use
  if (boxCollider) boxCollider->SetEnabled(true);
  if (m_Animator) m_Animator->SetEnabled(false);
  if (pingPong) pingPong->SetEnabled(true);
  EnablePictures(MouseDownIndicator, true);
  EnablePictures(MouseUpIndicator, true);
}

void Drag::OnDisable() {
  held_ = false;
  if (boxCollider) boxCollider->SetEnabled(false);
  ShowIf(MouseDownIndicator, false);
  ShowIf(MouseUpIndicator, false);
  EnablePictures(MouseDownIndicator, false);
  EnablePictures(MouseUpIndicator, false);
  if (isPosAssigned) PlaceAt(InitialPosition);
  StopIfSet(AudioManager::Instance().WaterSfx);
}

void Drag::ColliderManager(bool flag) {
  for (Collider2D* c : boxColliders)
    if (c && c != boxCollider) c->SetEnabled(flag);
}

void Drag::SetPictureOrder(int32_t order) {
  std::vector<Image*> pictures;
  gameObject()->GetComponentsInChildren<Image>(pictures, true);
  for (Image* p : pictures) p->sortingOrder = order;
}

void Drag::PlaceAt(Vec2 point) {
  // The canvas and the world share one space in this engine (logical screen units, centre origin), so a
  // canvas tool and a world tool follow the pointer alike.
  GameObject* self = gameObject();
  self->SetPosition({point.x, point.y, self->position().z});
}

void Drag::OnPointerDown(const PointerData& data) {
  SetUp();
  held_ = true;
  GameObject* self = gameObject();
  MouseDownEvent.Invoke(self);
  SetPictureOrder(downSortingOrder);
  if (pingPong) pingPong->SetEnabled(false);
  ShowIf(MouseDownIndicator, true);
  ShowIf(MouseUpIndicator, false);
  if (m_Animator) {
    m_Animator->SetEnabled(true);
    m_Animator->Play();
  }
  if (triggerParticles) triggerParticles->Play();
  PlayIfSet(MouseDownSFX);
  // The tool stays where the finger caught it, even mid-glide: the offset is taken from that place.
  const Vec3 caught = self->position();
  if (!isPosAssigned) {
    // Caught while it still glides in, the tool would take a point on the way as its home and the glide
    // would keep fighting the finger: finish the glide to learn the resting place, then put the tool back
    // under the finger.
    if (Tweens::Get().IsTweening(self)) {
      Tweens::Get().Cancel(self, true);
      const Vec3 rest = self->position();
      InitialPosition = {rest.x, rest.y};
      self->SetPosition(caught);
    } else {
      InitialPosition = {caught.x, caught.y};
    }
    isPosAssigned = true;
  }
  grabOffset_ = Vec2{caught.x, caught.y} - data.position;
}

void Drag::OnDrag(const PointerData& data) { PlaceAt(data.position + grabOffset_); }

void Drag::OnPointerUp(const PointerData&) {
  held_ = false;
  SetPictureOrder(upSortinggOrder);
  if (pingPong) pingPong->SetEnabled(true);
  ShowIf(MouseDownIndicator, false);
  if (m_Animator) {
    // Back to the clip's first pose, so a tool never rests tilted mid-wiggle.
    m_Animator->Stop();
    m_Animator->Sample(0);
    m_Animator->SetEnabled(false);
  }
  if (triggerParticles) triggerParticles->Stop();
  if (restPos) {
    if (isPosAssigned) PlaceAt(InitialPosition);
    ShowIf(MouseUpIndicator, true);
  }
  StopIfSet(AudioManager::Instance().WaterSfx);
}

void Drag::OnTriggerEnter2D(Collider2D* other) {
  if (SaveData::Instance().isVibration && Haptics::Get().Available()) Haptics::Get().Vibrate();
  OnTriggerEvents.Invoke(gameObject());
  if (!FacialScript::Instance() || !other || !other->gameObject()) return;
  GameObject* layer = other->gameObject();
  ApplyLayerTable(layer->name, layer);
  if (triggerOne && triggerTwo) {
    triggerOne = triggerTwo = false;
    halfProgress_[0] = halfProgress_[1] = 0;
    if (FacialScript* spa = FacialScript::Instance()) spa->TaskDone();
  }
}

float Drag::StepProgress() const {
  const std::string_view tool = gameObject() ? std::string_view(gameObject()->name) : std::string_view();
  float sum = 0;
  int halves = 0;
  for (Half half : {Half::One, Half::Two}) {
    if (!HasHalf(tool, half)) continue;  // the last towel's step has one half only
    const int i = half == Half::One ? 0 : 1;
    const bool done = half == Half::One ? triggerOne : triggerTwo;
    sum += done ? 1.0f : halfProgress_[i];
    ++halves;
  }
  return halves ? sum / static_cast<float>(halves) : 0.0f;
}

void Drag::ApplyLayerTable(std::string_view layerName, GameObject* layer) {
  const LayerRule* rule = FindRule(gameObject()->name, layerName);
  if (!rule) return;
  Image* picture = layer->GetComponent<Image>();
  if (!picture) return;
  // Opacities are not clamped: further entries keep counting past the limits.
  const float alpha = picture->color.a + (rule->change == Change::BuildUp ? kStep : -kStep);
  picture->color = {1, 1, 1, alpha};
  const float share = rule->change == Change::BuildUp ? alpha : 1 - alpha;
  float& progress = halfProgress_[rule->half == Half::One ? 0 : 1];
  progress = std::max(progress, std::clamp(share, 0.0f, 1.0f));
  const bool passed = rule->change == Change::BuildUp ? alpha > 1 : alpha < 0;
  if (!passed) return;
  if (rule->finishesAtOnce) {
    if (FacialScript* spa = FacialScript::Instance()) spa->TaskDone();
    triggerTwo = true;
    return;
  }
  if (rule->change == Change::WipeAway) layer->SetActive(false);
  (rule->half == Half::One ? triggerOne : triggerTwo) = true;
}

SD_REGISTER(Drag) {
  t.Field("isCanvasObject", &Drag::isCanvasObject)
      .Field("MouseDownSFX", &Drag::MouseDownSFX)
      .Field("MouseDownIndicator", &Drag::MouseDownIndicator)
      .Field("MouseUpIndicator", &Drag::MouseUpIndicator)
      .Field("triggerParticles", &Drag::triggerParticles)
      .Field("downSortingOrder", &Drag::downSortingOrder)
      .Field("upSortinggOrder", &Drag::upSortinggOrder)
      .Field("InitialPosition", &Drag::InitialPosition)
      .Field("pingPong", &Drag::pingPong)
      .Field("isPosAssigned", &Drag::isPosAssigned)
      .Field("restPos", &Drag::restPos)
      .Field("boxCollider", &Drag::boxCollider)
      .Field("boxColliders", &Drag::boxColliders)
      .Field("m_Animator", &Drag::m_Animator)
      .Field("triggerOne", &Drag::triggerOne)
      .Field("triggerTwo", &Drag::triggerTwo)
      .Field("OnTriggerEvents", &Drag::OnTriggerEvents)
      .Field("MouseDownEvent", &Drag::MouseDownEvent)
      .Op("ColliderManager", &Drag::ColliderManager);
}

}  // namespace sd
