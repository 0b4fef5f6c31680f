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
  // A text the game made (a name, a number, a sentence it put together from catalogue texts) is shown as it is;
  // the text a screen's data gives is the English wording of a catalogue entry and is shown in the player's
  // language.
  void SetText(std::string s) {
    text = std::move(s);
    verbatim_ = true;
  }
  // What the label shows: its text, or the text's catalogue entry in the current language.
  const std::string& Shown();
  // The style the label is drawn in: its own, at DrawnSize, in the face and script its shown text needs.
  TextStyle DrawnStyle(Renderer& r) { return StyleFor(Shown(), DrawnSize(r)); }
  // The font size drawn: fontSize grown by the interface's text scale, then shrunk (never below fontSize)
  // until the text fits its rectangle within the margins (or, where it does not fit so at fontSize, is no
  // wider or taller than it is at fontSize).
  int32_t DrawnSize(Renderer& r);
  // The margin a label keeps at each side across its rectangle (the text is laid out and wrapped between the
  // two): a tenth of its height, at least 4 px, at most a quarter of its width.
  static float Margin(const Rect& r);

 private:
  struct Fitted {
    std::string text;
    int32_t fontSize = 0;
    float scale = 0, w = 0, h = 0;
    int32_t size = 0;
  };
  Fitted fitted_;
  bool verbatim_ = false;
  struct Translated {
    std::string text, shown;
    const void* language = nullptr;
  };
  Translated translated_;
  TextStyle StyleFor(const std::string& shown, int32_t size) const;
};

}  // namespace sd
