#include "platform/ui/InputField.h"

namespace sd {

namespace {
InputField* gFocused = nullptr;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

InputField* InputField::Focused() { return gFocused; }

void InputField::ClearFocus() {
  if (gFocused) gFocused->Submit();
}

void InputField::Focus() {
  if (!interactable || !isActiveAndEnabled()) return;
  if (gFocused && gFocused != this) gFocused->Submit();
  gFocused = this;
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
  text = CutToLimit(value, characterLimit);
  Refresh();
}

void InputField::SetText(const std::string& value) {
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
  if (!clean.empty()) SetText(text + clean);
}

void InputField::Backspace() {
  if (text.empty()) return;
  size_t end = text.size() - 1;
  while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end]))) --end;
  text.erase(end);
  Changed();
}

void InputField::Submit() {
  if (gFocused == this) gFocused = nullptr;  // before the handlers, which may focus another field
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
  AppendText(utf8);
  Submit();
  return true;
}

void InputField::OnPointerClick(const PointerData&) { Focus(); }

void InputField::OnDisable() {
  if (gFocused == this) gFocused = nullptr;
}

void InputField::OnDestroy() {
  if (gFocused == this) gFocused = nullptr;
}

void InputField::Changed() {
  Refresh();
  std::string value = text;
  onValueChanged.Invoke(value);
  onValueChangedCalls.Invoke(gameObject(), value);
}

void InputField::Refresh() {
  if (textComponent && textComponent->text != text) textComponent->text = text;
  if (placeholder && placeholder->enabled() != text.empty()) placeholder->SetEnabled(text.empty());
}

}  // namespace sd
