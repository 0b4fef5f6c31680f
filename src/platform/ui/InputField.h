// A one-line text entry. A tap focuses it; the backend feeds typed text to the focused field
// (AppendText / Backspace / Submit). Its text shows in `textComponent`; `placeholder` shows while empty.
// While focused it shows a focus mark round its rectangle and a blinking caret. Focusing selects what is
// there (drawn highlighted), so typing replaces it and Backspace clears it; after that, typing goes in at the
// caret and Backspace / Delete take off the character before / after it. Left and Right move the caret a
// character, Home and End to either end (on a selection they end it at its start / end); Select all (Ctrl+A)
// selects the whole text again. Beyond `characterLimit` nothing more goes in. While the field is empty the
// caret stands just before the placeholder, never across it. A press anywhere else ends the edit, as Enter
// does.
// Typed keys reach a field one way only, through KeyText / KeyPress: the desktop's keyboard events and the
// headless runner's `type` both go through them, so the two never behave differently.
#pragma once

#include <string>
#include <string_view>

#include "platform/data/Bindings.h"
#include "platform/engine/Event.h"
#include "platform/engine/Input.h"
#include "platform/ui/Text.h"

namespace sd {

class InputField : public Component, public PointerHandler {
 public:
  std::string text;
  Text* placeholder = nullptr;
  Text* textComponent = nullptr;
  int32_t characterLimit = 0;  // 0 = no limit; counted in characters, not bytes
  bool interactable = true;
  Color focusColor{0.76f, 0.09f, 0.36f, 1};         // the focus mark and the caret
  Color selectionColor{0.35f, 0.55f, 1.0f, 0.45f};  // behind selected text
  StringCallList onValueChangedCalls;  // scene-data bindings ("onValueChanged")
  StringCallList onEndEditCalls;       // ("onEndEdit")

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  // The field that has the keyboard, if any.
  static InputField* Focused();
  static void ClearFocus();  // ends the edit of the focused field
  bool isFocused() const { return Focused() == this; }
  // Takes the keyboard and selects the whole text (already focused: nothing changes).
  void Focus();
  bool allSelected() const { return selected_; }
  // The caret, in bytes from the start of the text (always at a character's start).
  size_t caret() const { return caret_; }

  // Sets the text (cut to the limit) and reports the change.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);
  void AppendText(const std::string& utf8);
  void Backspace();
  void Delete();
  // Moves the caret: by `chars` characters (negative: left), or to either end.
  void MoveCaret(int chars);
  void MoveCaretToStart();
  void MoveCaretToEnd();
  void SelectAll();
  // Ends the edit: onEndEdit with the text, focus released.
  void Submit();
  // What the headless runner's `type` does: focus (as a tap does), then the text and Enter through the
  // keyboard's route. False (with why) when the field cannot take input.
  bool TypeText(const std::string& utf8, std::string& error);

  // The keyboard: typed text and the two editing keys go to the focused field, and to none while a
  // full-screen overlay (an ad) covers the game. False when no field took them.
  enum class Key { Backspace, Enter, Delete, Left, Right, Home, End, SelectAll };
  static bool KeyText(std::string_view utf8);
  static bool KeyPress(Key key);

  void Awake() override { Refresh(); }
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerClick(const PointerData&) override;
  void Update() override { Refresh(); }
  void Draw(Renderer& r) override;

 private:
  bool selected_ = false;
  size_t caret_ = 0;
  double focusedAt_ = 0;  // real time of the focus: the caret's blink starts lit
  void Changed();
  void ClampCaret();
  // The text's line in the label's local space, as the label lays it out; where the caret stands there.
  struct Line {
    float x0 = 0, w = 0, y0 = 0, h = 0;
  };
  Line TextLine(Renderer& r) const;
  Rect CaretRect(Renderer& r) const;
  void Refresh();
  static std::string CutToLimit(const std::string& s, int32_t limit);
};

}  // namespace sd
