// A text label in the object's rectangle. Not a raycast target unless asked.
#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace sd {

class Text : public Graphic {
 public:
  std::string text;
  int32_t fontSize = 48;
  std::string font = "ui";  // "ui" (rounded) or "title" (script)
  TextAlign alignment = TextAlign::Center;
  bool bold = false;

  Text() : Graphic(false) {}
  void Draw(Renderer& r) override;
  void SetText(std::string s) { text = std::move(s); }
};

}  // namespace sd
