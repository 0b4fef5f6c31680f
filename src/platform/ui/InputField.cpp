/*
 * Edits one line of UTF-8 text from keys that reach whichever field the single shared focus
 * pointer names. KeyText and KeyPress look that field up and hand the edit to it. An edit deals
 * with a selection first, otherwise brings the byte caret onto a character start, and a changed
 * text ends in Changed, which updates the labels before it tells the listeners. An edit finishes
 * through Submit, which reports the text, or silently when the field is disabled or destroyed.
 * Drawing measures the text with the renderer to place the selection or the caret.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/Graphic.h"

namespace sd {

namespace {
// Shared by all fields, so at most one has the keyboard; null while none does.
InputField* gFocused = nullptr;

// UTF-8 bytes after a character's first have the form 10xxxxxx: in C3 A9 (é) the second byte gives
// A9 & C0 = 80, so it starts no character.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

size_t CharCount(std::string_view s) {
  size_t n = 0;
  for (char c : s) n += !IsContinuation(static_cast<unsigned char>(c));
  return n;
}

// The start of the character after / before the one at byte `at`.
size_t NextChar(const std::string& s, size_t at) {
  // At the end it stays at the end, so surplus steps to the right do nothing.
  if (at >= s.size()) return s.size();
  ++at;
  while (at < s.size() && IsContinuation(static_cast<unsigned char>(s[at]))) ++at;
  return at;
}
// Steps back over continuation bytes to a first byte; at 0 it stays at 0.
size_t PrevChar(const std::string& s, size_t at) {
  if (at == 0) return 0;
  --at;
  while (at > 0 && IsContinuation(static_cast<unsigned char>(s[at]))) --at;
  return at;
}

InputField* KeyTarget() { return Engine::Exists() && Engine::Get().covered() ? nullptr : gFocused; }

// A press anywhere but on the focused field (or inside it) ends its edit.
void EndEditOnPressElsewhere() {
  // The static initializer runs once, so repeated focusing adds a single handler. That handler
  // reads gFocused at each press and so serves whichever field is focused then.
  static const bool hooked = [] {
    InputRouter::Presses().Add(&gFocused, [](GameObject* hit) {
      if (!gFocused) return;
      // Walks up from the object hit, so a press on a child of the field keeps the edit going. A
      // press that hits nothing skips the loop and ends it.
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
  switch (key) {
    case Key::Backspace: f->Backspace(); break;
    case Key::Enter: f->Submit(); break;
    case Key::Delete: f->Delete(); break;
    case Key::Left: f->MoveCaret(-1); break;
    case Key::Right: f->MoveCaret(1); break;
    case Key::Home: f->MoveCaretToStart(); break;
    case Key::End: f->MoveCaretToEnd(); break;
    case Key::SelectAll: f->SelectAll(); break;
  }
  return true;
}

InputField* InputField::Focused() { return gFocused; }

void InputField::ClearFocus() {
  if (gFocused) gFocused->Submit();
}

void InputField::Focus() {
  if (!interactable || !isActiveAndEnabled() || gFocused == this) return;
  // The previous field reports its end of edit while it is still being replaced, before this one
  // takes the keyboard.
  if (gFocused) gFocused->Submit();
  EndEditOnPressElsewhere();
  gFocused = this;
  // An empty text has nothing to select, so typing then takes the caret route.
  selected_ = !text.empty();
  caret_ = text.size();
  focusedAt_ = Time::realtimeSinceStartup();
}

// Counts first bytes and cuts just before the one that would exceed the limit, so no character is
// split. With limit 2, "aéb" (4 bytes) stops at byte 3 and gives "aé".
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
  caret_ = text.size();
  Refresh();
}

void InputField::SetText(const std::string& value) {
  selected_ = false;
  std::string cut = CutToLimit(value, characterLimit);
  // Taken before the move below, after which the content of `cut` can't be relied on.
  caret_ = cut.size();
  // Compared after cutting: a value that differs only beyond the limit raises no change event,
  // though the caret still goes to the end.
  if (cut == text) {
    Refresh();
    return;
  }
  text = std::move(cut);
  Changed();
}

void InputField::AppendText(const std::string& utf8) {
  std::string clean;
  // The cast matters: where char is signed, bytes from 0x80 up would compare as negative and every
  // non-ASCII character would be dropped.
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c;  // one line: no control characters
  if (clean.empty()) return;
  if (selected_) {  // typed over a selection, the text is replaced
    SetText(clean);
    return;
  }
  // At the caret, as much of it as the limit leaves room for.
  if (characterLimit > 0) {
    const size_t have = CharCount(text), limit = static_cast<size_t>(characterLimit);
    // With limit 5 and 3 characters present, "abcd" is cut to "ab".
    clean = CutToLimit(clean, static_cast<int32_t>(have >= limit ? 0 : limit - have));
    // A full field passes 0 above, which CutToLimit takes as no limit, so the text is emptied here
    // instead.
    if (have >= limit) clean.clear();
    if (clean.empty()) return;
  }
  ClampCaret();
  text.insert(caret_, clean);
  caret_ += clean.size();
  Changed();
}

void InputField::Backspace() {
  if (selected_) {
    SetText("");
    return;
  }
  ClampCaret();
  if (caret_ == 0) return;
  // Removes a whole character: in "aé" with the caret at byte 3, `from` is 1 and two bytes go.
  const size_t from = PrevChar(text, caret_);
  text.erase(from, caret_ - from);
  caret_ = from;
  Changed();
}

void InputField::Delete() {
  if (selected_) {
    SetText("");
    return;
  }
  ClampCaret();
  if (caret_ >= text.size()) return;
  // The caret keeps its byte position, which is now the start of the following character or the
  // end.
  text.erase(caret_, NextChar(text, caret_) - caret_);
  Changed();
}

void InputField::MoveCaret(int chars) {
  if (selected_) {  // an arrow ends the selection at its side
    selected_ = false;
    caret_ = chars < 0 ? 0 : text.size();
    return;
  }
  ClampCaret();
  for (; chars < 0; ++chars) caret_ = PrevChar(text, caret_);
  for (; chars > 0; --chars) caret_ = NextChar(text, caret_);
}

void InputField::ClampCaret() {
  // The text may have been set from outside (scene data, the runner's `set`): keep the caret inside it, at
  // the start of a character.
  caret_ = std::min(caret_, text.size());
  while (caret_ > 0 && caret_ < text.size() && IsContinuation(static_cast<unsigned char>(text[caret_]))) --caret_;
}

void InputField::MoveCaretToStart() {
  selected_ = false;
  caret_ = 0;
}

void InputField::MoveCaretToEnd() {
  selected_ = false;
  caret_ = text.size();
}

void InputField::SelectAll() {
  selected_ = !text.empty();
  caret_ = text.size();
}

void InputField::Submit() {
  if (gFocused == this) gFocused = nullptr;  // before the handlers, which may focus another field
  selected_ = false;
  // A copy, so both sets of listeners get the same value even if a handler changes `text`.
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
  // Enter is pressed only once the text has been taken.
  if (!KeyText(utf8) || !KeyPress(Key::Enter)) {
    error = "a full-screen overlay covers the input field";
    return false;
  }
  return true;
}

void InputField::OnPointerClick(const PointerData&) { Focus(); }

void InputField::OnDisable() {
  // Focus is dropped without onEndEdit, unlike Submit.
  if (gFocused == this) gFocused = nullptr;
}

void InputField::OnDestroy() {
  // Without this the shared pointer would outlive the field and the next key would go to a dead
  // object.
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
  // The line and caret are computed in the label's space, so they are drawn through its matrix,
  // not the field's.
  const Affine tm = textComponent->gameObject()->WorldMatrix();
  if (selected_) {
    const Line line = TextLine(r);
    r.DrawSolid(tm, {line.x0 - 4, line.y0, line.w + 8, line.h}, selectionColor);
    return;
  }
  // The caret blinks: half a second lit, half a second dark.
  const double since = Time::realtimeSinceStartup() - focusedAt_;
  // At 1.2 s the remainder is 0.2 and the caret is lit; at 1.7 s it is 0.7 and dark.
  if (std::fmod(since, 1.0) < 0.5) r.DrawSolid(tm, CaretRect(r), focusColor);
}

namespace {
TextStyle StyleOf(const Text& t) {
  TextStyle style;
  style.font = t.font;
  style.sizePx = t.fontSize;
  style.align = t.alignment;
  style.bold = t.bold;
  return style;
}
// Where a line `w` wide starts in a label's rectangle, as the label lays it out.
float LineStart(const Rect& box, TextAlign align, float w) {
  // For a box from -100, 200 wide, and a line of 60: left starts at -100, right at 40, centred at
  // -30.
  return align == TextAlign::Left ? box.x : align == TextAlign::Right ? box.x + box.w - w : box.x + (box.w - w) / 2;
}
}  // namespace

InputField::Line InputField::TextLine(Renderer& r) const {
  const TextStyle style = StyleOf(*textComponent);
  const Rect tr = Graphic::LocalRect(textComponent->gameObject());
  Line line;
  line.w = text.empty() ? 0 : r.MeasureText(text, style).x;
  line.x0 = LineStart(tr, style.align, line.w);
  line.h = float(style.sizePx) * 1.1f;
  line.y0 = tr.y + (tr.h - line.h) / 2;
  return line;
}

Rect InputField::CaretRect(Renderer& r) const {
  constexpr float kWidth = 4, kGap = 2;
  const Line line = TextLine(r);
  // Drawing doesn't clamp the caret itself, so a text shortened from outside is guarded against
  // here; substr would otherwise throw.
  const std::string_view before = std::string_view(text).substr(0, std::min(caret_, text.size()));
  float x = line.x0 + (before.empty() ? 0 : r.MeasureText(before, StyleOf(*textComponent)).x) + kGap;
  const GameObject* p = placeholder ? placeholder->gameObject() : nullptr;
  if (text.empty() && p && placeholder->enabled() && !placeholder->text.empty() &&
      p->Parent() == textComponent->gameObject()->Parent()) {
    // Just before the placeholder's first letter (the two labels are siblings): never through its words.
    const float pw = r.MeasureText(placeholder->text, StyleOf(*placeholder)).x;
    // Adding the difference of the siblings' positions turns the placeholder's local x into the
    // text label's.
    const float start = LineStart(Graphic::LocalRect(p), placeholder->alignment, pw) + p->localPosition.x -
                        textComponent->gameObject()->localPosition.x;
    // With the placeholder starting at -80, the caret goes no further right than -92, leaving 8
    // clear after its width of 4.
    x = std::min(x, start - kGap - kWidth - 6);
  }
  return {x, line.y0, kWidth, line.h};
}

void InputField::Changed() {
  // Labels first, so handlers already find the new text shown.
  Refresh();
  std::string value = text;
  onValueChanged.Invoke(value);
  onValueChangedCalls.Invoke(gameObject(), value);
}

void InputField::Refresh() {
  // Runs each Update, so a `text` assigned directly still reaches the label; the comparisons skip
  // the calls when nothing differs.
  if (textComponent && textComponent->text != text) textComponent->SetText(text);
  if (placeholder && placeholder->enabled() != text.empty()) placeholder->SetEnabled(text.empty());
}

}  // namespace sd
