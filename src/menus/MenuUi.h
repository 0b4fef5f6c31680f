// Small null-safe steps the menu screens repeat: a reference the scene data leaves unset is skipped.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sd::menus {

inline void Show(GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}
inline void Show(Component* c, bool on) {
  if (c && c->gameObject()) c->gameObject()->SetActive(on);
}
// Hides and shows again, so an appear effect on the object plays from the start.
inline void Reshow(Component* c) {
  Show(c, false);
  Show(c, true);
}
inline void SetLabel(Text* label, std::string s) {
  if (label) label->SetText(std::move(s));
}
inline void SetPicture(Image* image, const Sprite& s) {
  if (image) image->SetSprite(s);
}
// The picture a button shows: its target graphic, else the Image on its own object.
inline Image* PictureOf(Button* b) {
  if (!b) return nullptr;
  if (b->targetGraphic) return b->targetGraphic;
  return b->gameObject() ? b->gameObject()->GetComponent<Image>() : nullptr;
}

}  // namespace sd::menus
