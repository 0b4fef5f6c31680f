// A one-line text entry. A tap focuses it; the backend feeds typed text to the focused field
// (AppendText / Backspace / Submit). Its text shows in `textComponent`; `placeholder` shows while empty.
#pragma once

#include <string>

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
  StringCallList onValueChangedCalls;  // scene-data bindings ("onValueChanged")
  StringCallList onEndEditCalls;       // ("onEndEdit")

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  // The field that has the keyboard, if any.
  static InputField* Focused();
  static void ClearFocus();  // ends the edit of the focused field
  bool isFocused() const { return Focused() == this; }
  void Focus();

  // Sets the text (cut to the limit) and reports the change.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);
  void AppendText(const std::string& utf8);
  void Backspace();
  // Ends the edit: onEndEdit with the text, focus released.
  void Submit();
  // What the headless runner's `type` does: focus, type the text, submit. False (with why) when the
  // field cannot take input.
  bool TypeText(const std::string& utf8, std::string& error);

  void Awake() override { Refresh(); }
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerClick(const PointerData&) override;
  void Update() override { Refresh(); }

 private:
  void Changed();
  void Refresh();
  static std::string CutToLimit(const std::string& s, int32_t limit);
};

}  // namespace sd
