// The UI half of the contest's services: showing, pictures, labels, buttons, particles, copies.
#include <nlohmann/json.hpp>

#include "contest/ContestServices.h"
#include "platform/data/Registry.h"
#include "platform/engine/CharacterMover.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tween.h"
#include "platform/services/Gallery.h"
#include "platform/services/LocalClock.h"
#include "platform/services/Log.h"
#include "platform/services/Png.h"
#include "platform/services/PngText.h"
#include "platform/services/Random.h"
#include "platform/services/Services.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"

namespace sd::contest {

// Compares the object's own flag, not whether its parents are shown, and calls SetActive only on a
// change, so repeating a state costs nothing and sets off no second activation.
void Show(GameObject* obj, bool on) {
  if (obj && obj->activeSelf() != on) obj->SetActive(on);
}

// Works on the parent, so a character without one is left alone. Calling it again finds the camera
// added the first time and returns, which means the first distance stays.
void SeeStageThroughCamera(GameObject* character, float distance) {
  GameObject* stage = character ? character->Parent() : nullptr;
  if (!stage || stage->GetComponent<PerspectiveCamera>()) return;  // a scene may bring its own
  stage->AddComponent<PerspectiveCamera>()->distance = distance;
  stage->childCameraDistance = distance;  // in case the component woke before its field was set
}

GameObject* ObjectOf(Image* img) { return img ? img->gameObject() : nullptr; }
GameObject* ObjectOf(Text* text) { return text ? text->gameObject() : nullptr; }

void ShowImage(Image* img, bool on) { Show(ObjectOf(img), on); }

Image* ImageOn(GameObject* obj) { return obj ? obj->GetComponent<Image>() : nullptr; }
Text* TextOn(GameObject* obj) { return obj ? obj->GetComponent<Text>() : nullptr; }

void SetPicture(Image* img, const Sprite& picture) {
  if (img) img->SetSprite(picture);
}

Sprite PictureOf(const Image* img) { return img ? img->sprite : Sprite{}; }

void SetFill(Image* img, float fill) {
  if (img) img->SetFillAmount(fill);
}

// Gives 0 for a missing image, the same as for an empty one.
float FillOf(const Image* img) { return img ? img->fillAmount : 0; }

void SetLabel(Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

std::string LabelOf(const Text* text) { return text ? text->text : std::string(); }

void SetInteractable(Button* button, bool on) {
  if (button) button->interactable = on;
}

bool Interactable(const Button* button) { return button && button->interactable; }

void OnClick(Button* button, const void* owner, std::function<void()> fn) {
  if (button) button->AddListener(owner, std::move(fn));
}

// Starts one effect at most: the object's own if it has one, and only otherwise the one found
// among its children.
void PlayParticles(GameObject* obj) {
  if (!obj) return;
  if (auto* p = obj->GetComponent<ParticleEffect>()) {
    p->Play();
    return;
  }
  if (auto* p = obj->GetComponentInChildren<ParticleEffect>(true)) p->Play();
}

namespace {

// Copies the registered fields of `from` onto `to` by value (references keep pointing where the
// original's do).
void CopyFields(const TypeInfo* type, Component* from, Component* to) {
  ValueRef src = ValueRef::OfComponent(from), dst = ValueRef::OfComponent(to);
  for (const FieldInfo& f : type->fields()) {
    ValueRef a = src.Member(f.name), b = dst.Member(f.name);
    // A field that cannot be reached on either side is passed over, and the copy keeps the value
    // it was created with.
    if (!a.valid() || !b.valid()) continue;
    std::string error;
    // A value that is refused costs only that field: the warning names the object, type and field,
    // and the loop goes on.
    if (!b.Set(a.Get(), error))
      Log::Warning("copy of " + from->gameObject()->Path() + ": " + type->name() + "." + f.name + ": " + error);
  }
}

// Builds the copy hidden: places it, attaches each component and fills its fields, then does the
// same for the children. The returned root is still inactive, and Instantiate decides whether to
// show it. `parent` must lie outside `original`, or the new child would itself join the tree being
// walked.
GameObject* CopyTree(const GameObject* original, GameObject* parent) {
  GameObject* copy = parent->AddChild(original->name, false);
  copy->localPosition = original->localPosition;
  copy->localScale = original->localScale;
  copy->localEulerAngles = original->localEulerAngles;
  copy->size = original->size;
  copy->anchor = original->anchor;
  copy->pivot = original->pivot;
  for (const auto& c : original->Components()) {
    const TypeInfo* type = c->typeInfo();
    // A component without a registered component type cannot be created by type, so the copy goes
    // without it.
    if (!type || !type->isComponent()) continue;
    std::unique_ptr<Component> made = type->Create();
    if (!made) continue;
    // Kept because the move below empties `made`; the copy owns the component from then on, and
    // this pointer only serves to fill it.
    Component* raw = made.get();
    copy->AttachComponent(std::move(made));
    CopyFields(type, c.get(), raw);
    // The enabled state is carried over by its own call, after the fields, so a component disabled
    // on the original is disabled on the copy.
    raw->SetEnabled(c->enabled());
  }
  for (size_t i = 0; i < original->ChildCount(); ++i) {
    const GameObject* child = original->GetChild(i);
    // The copy's root is still hidden, so showing a child here wakes nothing yet.
    if (GameObject* c = CopyTree(child, copy); child->activeSelf()) c->SetActive(true);
  }
  return copy;
}

}  // namespace

GameObject* Instantiate(GameObject* original, GameObject* parent) {
  if (!original || !parent) return nullptr;
  GameObject* copy = CopyTree(original, parent);
  // Comes last, so components wake with their fields and children already in place. A hidden
  // original gives a hidden copy, which the caller must show.
  if (original->activeSelf()) copy->SetActive(true);
  return copy;
}

void LoadScene(const std::string& name) {
  if (Engine::Exists()) Engine::Get().scenes().LoadScene(name);
}

void SlideAnchored(GameObject* obj, Vec2 to, float seconds) {
  if (obj && Engine::Exists()) Tweens::Get().MoveAnchored(obj, to, seconds, {.ease = Ease::linear});
}

// The upper bound is exclusive: a count of 3 gives 0, 1 or 2. Zero and negative counts skip the
// random source, so they do not advance it.
int RandomPosition(int count) { return count > 0 ? Random::Get().Range(0, count) : 0; }

// ---- photos ----

void RequestFrameDraw() {
  if (Engine::Exists()) Engine::Get().backend().RequestDraw();
}

bool ReadScreen(RgbaImage& out) {
  Renderer* r = Engine::Exists() ? Engine::Get().backend().renderer() : nullptr;
  // The size is tested only after ReadPixels has reported success, so an empty picture counts as a
  // failure too. `out` may have been written even when the answer is false.
  if (!r || !r->ReadPixels(out) || out.width <= 0 || out.height <= 0) {
    Log::Error("screen capture: the drawn frame could not be read back");
    return false;
  }
  return true;
}

void SetRuntimePicture(const std::string& id, const RgbaImage& image) {
  if (Renderer* r = Engine::Exists() ? Engine::Get().backend().renderer() : nullptr) r->SetRuntimePicture(id, image);
}

void RemoveRuntimePicture(const std::string& id) {
  if (Renderer* r = Engine::Exists() ? Engine::Get().backend().renderer() : nullptr) r->RemoveRuntimePicture(id);
}

std::string LocalTime(std::string_view pattern) { return LocalClock::Format(LocalClock::Get().Now(), pattern); }

namespace {
// Returns an empty vector only when encoding fails, which is how both callers detect failure. An
// empty look text skips the insertion.
std::vector<std::uint8_t> PngWithLook(const RgbaImage& image, Png::Channels channels, const std::string& lookText,
                                      std::string& error) {
  std::vector<std::uint8_t> png = Png::Encode(image, channels, &error);
  if (png.empty() || lookText.empty()) return png;
  std::vector<std::uint8_t> withText = PngText::Insert(png, kLookKeyword, lookText, &error);
  // A picture without its look is still the player's picture.
  if (withText.empty()) {
    Log::Warning("picture saved without its look: " + error);
    // `error` may still hold the insertion's message although a picture is returned, so callers
    // must judge by the bytes and not by the text.
    return png;
  }
  return withText;
}
}  // namespace

bool SaveToGallery(const RgbaImage& image, const std::string& album, const std::string& fileName,
                   const std::string& lookText, std::string& error, bool* download) {
  const std::vector<std::uint8_t> png = PngWithLook(image, Png::Channels::Rgba, lookText, error);
  if (png.empty()) return false;
  GalleryResult r = Gallery::Get().SaveImage(png, album, fileName);
  if (!r) error = r.error;
  // Written only once the gallery has been asked. If encoding fails, the caller's flag keeps its
  // old value, so it should be initialised before the call.
  if (download) *download = r.ok && r.download;
  return r.ok;
}

bool WriteCachePicture(const RgbaImage& image, const std::string& fileName, const std::string& lookText,
                       std::filesystem::path& path, std::string& error) {
  std::vector<std::uint8_t> png = PngWithLook(image, Png::Channels::Rgb, lookText, error);
  if (png.empty()) return false;
  Services& s = Services::Get();
  // The null check must stay in front, since the write goes through the same pointer.
  if (!s.cacheFiles || !s.cacheFiles->WriteBytes(fileName, png, &error)) return false;
  // Set only after the write succeeded, so on failure the caller's path is unchanged.
  path = s.paths.cache / fileName;
  return true;
}

bool ShareFile(const std::filesystem::path& file) { return ShareSheet::Get().Share({file}, ""); }

}  // namespace sd::contest
