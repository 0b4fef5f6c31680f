#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/Graphic.h"

namespace sd {

namespace {
InputField* gFocused = nullptr;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

InputField* KeyTarget() { return Engine::Exists() && Engine::Get().covered() ? nullptr : gFocused; }

// A press anywhere but on the focused field (or inside it) ends its edit.
void EndEditOnPressElsewhere() {
  static const bool hooked = [] {
    InputRouter::Presses().Add(&gFocused, [](GameObject* hit) {
      if (!gFocused) return;
      for (const GameObject* o = hit; o; o = o->Parent())
        if (o == gFocused->gameObject()) return;
      gFocused->Submit();
    });
    return true;
  }();
  (void)hooked;
}
}  // namespace

bool InputField::KeyText(std::string_view utf8) {
  InputField* f = KeyTarget();
  if (f) f->AppendText(std::string(utf8));
  return f != nullptr;
}

bool InputField::KeyPress(Key key) {
  InputField* f = KeyTarget();
  if (!f) return false;
  if (key == Key::Backspace)
    f->Backspace();
  else
    f->Submit();
  return true;
}

InputField* InputField::Focused() { return gFocused; }

void InputField::ClearFocus() {
  if (gFocused) gFocused->Submit();
}

void InputField::Focus() {
  if (!interactable || !isActiveAndEnabled() || gFocused == this) return;
  if (gFocused) gFocused->Submit();
  EndEditOnPressElsewhere();
  gFocused = this;
  selected_ = !text.empty();
  focusedAt_ = Time::realtimeSinceStartup();
}

std::string InputField::CutToLimit(const std::string& s, int32_t limit) {
  if (limit <= 0) return s;
  int32_t chars = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
    if (chars == limit) return s.substr(0, i);
    ++chars;
  }
  return s;
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  selected_ = false;
  text = CutToLimit(value, characterLimit);
  Refresh();
}

void InputField::SetText(const std::string& value) {
  selected_ = false;
  std::string cut = CutToLimit(value, characterLimit);
  if (cut == text) {
    Refresh();
    return;
  }
  text = std::move(cut);
  Changed();
}

void InputField::AppendText(const std::string& utf8) {
  std::string clean;
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c;  // one line: no control characters
  if (clean.empty()) return;
  SetText(selected_ ? clean : text + clean);  // typed over a selection, the text is replaced
}

void InputField::Backspace() {
  if (selected_) {
    SetText("");
    return;
  }
  if (text.empty()) return;
  size_t end = text.size() - 1;
  while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end]))) --end;
  text.erase(end);
  Changed();
}

void InputField::Submit() {
  if (gFocused == this) gFocused = nullptr;  // before the handlers, which may focus another field
  selected_ = false;
  std::string value = text;
  onEndEdit.Invoke(value);
  onEndEditCalls.Invoke(gameObject(), value);
}

bool InputField::TypeText(const std::string& utf8, std::string& error) {
  if (!isActiveAndEnabled()) {
    error = "the input field is not active";
    return false;
  }
  if (!interactable) {
    error = "the input field is not interactable";
    return false;
  }
  Focus();
  if (!isFocused()) {
    error = "the input field did not take the keyboard";
    return false;
  }
  if (!KeyText(utf8) || !KeyPress(Key::Enter)) {
    error = "a full-screen overlay covers the input field";
    return false;
  }
  return true;
}

void InputField::OnPointerClick(const PointerData&) { Focus(); }

void InputField::OnDisable() {
  if (gFocused == this) gFocused = nullptr;
}

void InputField::OnDestroy() {
  if (gFocused == this) gFocused = nullptr;
}

void InputField::Draw(Renderer& r) {
  if (!isFocused()) return;
  const GameObject* go = gameObject();
  const Affine m = go->WorldMatrix();
  const Rect box = Graphic::LocalRect(go);
  // The focus mark: a frame just inside the field's rectangle.
  const float t = 6;
  r.DrawSolid(m, {box.x, box.y + box.h - t, box.w, t}, focusColor);
  r.DrawSolid(m, {box.x, box.y, box.w, t}, focusColor);
  r.DrawSolid(m, {box.x, box.y, t, box.h}, focusColor);
  r.DrawSolid(m, {box.x + box.w - t, box.y, t, box.h}, focusColor);
  if (!textComponent || !textComponent->gameObject()) return;
  // Where the text ends (or would start, when empty), as the label lays it out.
  TextStyle style;
  style.font = textComponent->font;
  style.sizePx = textComponent->fontSize;
  style.align = textComponent->alignment;
  style.bold = textComponent->bold;
  const Affine tm = textComponent->gameObject()->WorldMatrix();
  const Rect tr = Graphic::LocalRect(textComponent->gameObject());
  const float w = text.empty() ? 0 : r.MeasureText(text, style).x;
  const float x0 = style.align == TextAlign::Left    ? tr.x
                   : style.align == TextAlign::Right ? tr.x + tr.w - w
                                                     : tr.x + (tr.w - w) / 2;
  const float h = float(style.sizePx) * 1.1f, y0 = tr.y + (tr.h - h) / 2;
  if (selected_) {
    r.DrawSolid(tm, {x0 - 4, y0, w + 8, h}, selectionColor);
    return;
  }
  // The caret blinks: half a second lit, half a second dark.
  const double since = Time::realtimeSinceStartup() - focusedAt_;
  if (std::fmod(since, 1.0) < 0.5) r.DrawSolid(tm, {x0 + w + 2, y0, 4, h}, focusColor);
}

void InputField::Changed() {
  Refresh();
  std::string value = text;
  onValueChanged.Invoke(value);
  onValueChangedCalls.Invoke(gameObject(), value);
}

void InputField::Refresh() {
  if (textComponent && textComponent->text != text) textComponent->SetText(text);
  if (placeholder && placeholder->enabled() != text.empty()) placeholder->SetEnabled(text.empty());
}

}  // namespace sd
