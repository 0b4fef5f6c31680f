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

TEST_F(InputFieldTest, HidingTheFocusedFieldReleasesTheKeyboard) {
  field->Focus();
  ASSERT_TRUE(field->isFocused());
  obj->SetActive(false);
  EXPECT_EQ(InputField::Focused(), nullptr);
}

}  // namespace
}  // namespace sd
