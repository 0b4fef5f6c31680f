#include "platform/ui/InputField.h"

#include "platform/ui/Image.h"
#include "platform/ui/UiTestSupport.h"

namespace sd {
namespace {

class InputFieldTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    log = AddWith<uitest::CallLog>("Log");
    obj = Box("Name", {0, 0}, {500, 100});
    obj->AddComponent<Image>();
    label = Box("Text", {0, 0}, {500, 100}, obj)->AddComponent<Text>();
    hint = Box("Placeholder", {0, 0}, {500, 100}, obj)->AddComponent<Text>();
    field = obj->AddComponent<InputField>();
    field->textComponent = label;
    field->placeholder = hint;
    field->characterLimit = 5;
    field->onValueChanged.Add(this, [this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.Add(this, [this](const std::string& s) { ends.push_back(s); });
    SetField(field, "onEndEdit", Json::parse(R"([ {"target": "/Log", "op": "Name"} ])"));
    Step();
  }
  uitest::CallLog* log = nullptr;
  GameObject* obj = nullptr;
  Text *label = nullptr, *hint = nullptr;
  InputField* field = nullptr;
  std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TapFocusesTypingIsLimitedInCharactersSubmitEnds) {
  EXPECT_TRUE(hint->enabled());
  EXPECT_EQ(InputField::Focused(), nullptr);
  backend.Tap(At(0, 0));
  Step();
  ASSERT_EQ(InputField::Focused(), field);

  field->AppendText("Zo\xC3\xAB\n");  // "Zoë" and a newline, which a one-line field drops
  EXPECT_EQ(field->text, "Zo\xC3\xAB");
  EXPECT_EQ(label->text, field->text);
  EXPECT_FALSE(hint->enabled());
  field->AppendText("abcdef");
  EXPECT_EQ(field->text, "Zo\xC3\xAB" "ab") << "five characters, not five bytes";
  field->Backspace();
  field->Backspace();
  field->Backspace();
  EXPECT_EQ(field->text, "Zo") << "backspace removes a whole character";
  EXPECT_EQ(changes.size(), 5u);

  field->Submit();
  EXPECT_EQ(ends, (std::vector<std::string>{"Zo"}));
  EXPECT_EQ(log->calls, (std::vector<std::string>{"Name Zo"}));
  EXPECT_EQ(InputField::Focused(), nullptr);
}

TEST_F(InputFieldTest, TypeTextAndItsRefusals) {
  std::string error;
  ASSERT_TRUE(field->TypeText("Ann", error)) << error;
  EXPECT_EQ(ends, (std::vector<std::string>{"Ann"}));
  field->SetText("");
  EXPECT_TRUE(hint->enabled());
  field->interactable = false;
  EXPECT_FALSE(field->TypeText("x", error));
  EXPECT_EQ(error, "the input field is not interactable");
  field->interactable = true;
  obj->SetActive(false);
  EXPECT_FALSE(field->TypeText("x", error));
  EXPECT_EQ(error, "the input field is not active");
}

// A preset name is selected when the field takes the keyboard, so typing replaces it (a player never has to
// delete it letter by letter); Backspace clears a selection, and at the limit further typing changes nothing.
TEST_F(InputFieldTest, FocusSelectsThePresetTextSoTypingOrBackspaceReplacesIt) {
  field->SetText("Anna");
  field->Focus();
  EXPECT_TRUE(field->allSelected());
  field->AppendText("Bo");
  EXPECT_EQ(field->text, "Bo");
  EXPECT_FALSE(field->allSelected());
  field->AppendText("b");
  EXPECT_EQ(field->text, "Bob") << "after the first key, typing adds";
  field->Submit();

  field->Focus();
  field->Backspace();
  EXPECT_EQ(field->text, "");
  EXPECT_TRUE(hint->enabled());
  field->AppendText("abcde");
  changes.clear();
  field->AppendText("f");
  EXPECT_EQ(field->text, "abcde");
  EXPECT_TRUE(changes.empty()) << "a key past the limit is no change";
  field->Backspace();
  field->AppendText("z");
  EXPECT_EQ(field->text, "abcdz");

  field->Submit();
  backend.Tap(At(0, 0));  // a tap focuses it again and selects once more
  Step();
  EXPECT_TRUE(field->allSelected());
  backend.Tap(At(0, 0));  // a second tap while focused keeps the selection as it is
  Step();
  EXPECT_TRUE(field->allSelected());
}

// Focused, the field draws a frame round itself and either the selection behind the text or a blinking caret
// after it; unfocused, nothing of its own.
TEST_F(InputFieldTest, FocusMarkSelectionAndBlinkingCaret) {
  using Kind = test::RecordingRenderer::Call::Kind;
  backend.drawEnabled = true;
  auto same = [](Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  auto solids = [&] {  // the field's own marks (its background image draws too)
    std::vector<Rect> out;
    for (auto& c : backend.recorder.calls)
      if (c.kind == Kind::Solid && (same(c.color, field->focusColor) || same(c.color, field->selectionColor)))
        out.push_back(c.localRect);
    return out;
  };
  field->SetText("Ann");
  Step();
  EXPECT_TRUE(solids().empty());
  field->Focus();
  Step();
  auto s = solids();
  ASSERT_EQ(s.size(), 5u);  // four sides of the mark, then the selection
  const Rect sel = s[4];
  EXPECT_GT(sel.w, 20);
  EXPECT_LT(sel.w, 250) << "as wide as the text, not the field";
  EXPECT_NEAR(sel.x + sel.w / 2, 0, 1) << "under the centred text";
  field->AppendText("Annabel");
  Step();
  s = solids();
  ASSERT_EQ(s.size(), 5u);  // the mark, and the caret
  EXPECT_LT(s[4].w, 10);
  EXPECT_GT(s[4].x, sel.x + sel.w - 10) << "after the longer text's end";
  RunFor(0.5);
  EXPECT_EQ(solids().size(), 4u) << "the caret's dark half second";
  RunFor(0.5);
  EXPECT_EQ(solids().size(), 5u);
  field->Submit();
  Step();
  EXPECT_TRUE(solids().empty());
}

// The caret's keys edit in the middle of the name, a whole character at a time, within the limit.
TEST_F(InputFieldTest, CaretKeysMoveAndEditInsideTheText) {
  using Key = InputField::Key;
  auto press = [](Key k) { ASSERT_TRUE(InputField::KeyPress(k)); };
  field->SetText("Anna");
  field->Focus();
  press(Key::Left);  // ends the selection at its start
  EXPECT_FALSE(field->allSelected());
  EXPECT_EQ(field->caret(), 0u);
  press(Key::Right);
  press(Key::Right);
  InputField::KeyText("x");
  EXPECT_EQ(field->text, "Anxna");
  InputField::KeyText("y");
  EXPECT_EQ(field->text, "Anxna") << "at the limit nothing goes in, wherever the caret is";
  press(Key::Home);
  press(Key::Delete);
  EXPECT_EQ(field->text, "nxna");
  press(Key::End);
  press(Key::Backspace);
  EXPECT_EQ(field->text, "nxn");
  press(Key::Left);
  press(Key::Backspace);
  EXPECT_EQ(field->text, "nn");
  EXPECT_EQ(field->caret(), 1u);
  press(Key::SelectAll);
  EXPECT_TRUE(field->allSelected());
  InputField::KeyText("Bo");
  EXPECT_EQ(field->text, "Bo");

  field->SetText("Zo\xC3\xAB");  // "Zoë": the caret steps over both bytes of the ë
  press(Key::Left);
  EXPECT_EQ(field->caret(), 2u);
  press(Key::Delete);
  EXPECT_EQ(field->text, "Zo");
  press(Key::Right);
  press(Key::Right);
  EXPECT_EQ(field->caret(), 2u) << "the end holds";
  field->text = "A";  // set from outside, past the caret: the keys stay inside the text
  press(Key::Backspace);
  EXPECT_EQ(field->text, "");
  field->Submit();
  EXPECT_FALSE(InputField::KeyPress(Key::Left)) << "no field has the keyboard";
}

// While the field is empty its placeholder shows; the caret stands before the placeholder's first letter.
TEST_F(InputFieldTest, TheCaretStandsBeforeThePlaceholderNotThroughIt) {
  using Kind = test::RecordingRenderer::Call::Kind;
  backend.drawEnabled = true;
  hint->text = "Type your name";
  field->Focus();
  Step();
  std::vector<Rect> caret;
  for (auto& c : backend.recorder.calls)
    if (c.kind == Kind::Solid && c.localRect.w < 10 && c.localRect.h < 100) caret.push_back(c.localRect);
  ASSERT_EQ(caret.size(), 1u);
  TextStyle ps;
  ps.sizePx = hint->fontSize;
  const float placeholderStart = -backend.recorder.MeasureText(hint->text, ps).x / 2;
  EXPECT_LT(caret[0].x + caret[0].w, placeholderStart);
  EXPECT_GT(caret[0].x, -250) << "inside the field";
}

// A tap elsewhere (on another element or on nothing) ends the edit as Enter would, so keys typed after picking
// something else do not land in the name; a tap inside the field keeps it.
TEST_F(InputFieldTest, APressElsewhereEndsTheEdit) {
  Box("Other", {0, 400}, {200, 100})->AddComponent<Image>();
  const Vec2 spots[] = {At(0, 400), At(0, -700)};
  for (Vec2 spot : spots) {
    ends.clear();
    field->SetText("Ann");
    backend.Tap(At(0, 0));
    Step();
    backend.Tap(At(200, 0));  // still on the field, over its label
    Step();
    ASSERT_TRUE(field->isFocused());
    backend.Tap(spot);
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Ann"}));
    EXPECT_FALSE(InputField::KeyText("x")) << "after the edit ended, no field takes keys";
    EXPECT_EQ(field->text, "Ann");
  }
}

TEST_F(InputFieldTest, HidingTheFocusedFieldReleasesTheKeyboard) {
  field->Focus();
  ASSERT_TRUE(field->isFocused());
  obj->SetActive(false);
  EXPECT_EQ(InputField::Focused(), nullptr);
}

}  // namespace
}  // namespace sd
